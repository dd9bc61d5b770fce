/*
 * Reads a text script into a list of timed events, stopping at the first bad line. Load fetches
 * the file and passes its text to Parse, which trims each line, splits it into words, checks the
 * time and then fills in the fields its action uses. Word counts and numbers are checked here,
 * while object paths are taken as written. The events stay in file order, which is also time
 * order, and EndTime relies on that when it adds up the waits.
 */
#include "frontend/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng::frontend {

namespace {

std::string Trim(const std::string& s) {
    // Carriage returns are stripped as well, so a script with CR LF line ends parses like one with
    // plain line feeds.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Words separated by blanks; "double quoted" words may hold blanks. False on an open quote.
bool Split(const std::string& s, std::vector<std::string>& out) {
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        std::string word;
        if (s[i] == '"') {
            size_t close = s.find('"', i + 1);
            if (close == std::string::npos) return false;
            word = s.substr(i + 1, close - i - 1);
            i = close + 1;
            if (i < s.size() && s[i] != ' ' && s[i] != '\t') return false;
        } else {
            size_t end = s.find_first_of(" \t", i);
            if (end == std::string::npos) end = s.size();
            word = s.substr(i, end - i);
            i = end;
        }
        out.push_back(std::move(word));
    }
    return true;
}

// Accepts a string only if all of it is one finite number: "1.5s" stops short of the end, and
// "inf" fails the last test. A leading plus is skipped by hand because from_chars does not take
// one, so "+3600" gives 3600. On false, v may still have been overwritten.
bool Number(const std::string& s, double& v) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line's real
        // number in the file.
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")";
            return std::nullopt;
        };
        std::vector<std::string> w;
        if (!Split(line, w)) return fail("unclosed quote");
        ScriptEvent e;
        e.line = lineNo;
        if (!Number(w[0], e.time) || e.time < 0) return fail("the line must start with a time in seconds");
        // Equal times pass, so several events can be due at once and keep their file order.
        if (e.time < lastTime) return fail("the time goes back: events must be in time order");
        if (w.size() < 2) return fail("an action must follow the time");
        const std::string& act = w[1];
        // Relies on the size check above: with fewer than two words the unsigned subtraction would
        // wrap around.
        const size_t args = w.size() - 2;
        // The text after the action word, for actions that take a path or a file name.
        std::string rest;
        {
            // Taken from the line and not from the words, so inner blanks survive: two blanks
            // between two typed words stay two. The search starts at the first blank, behind the
            // time. One pair of outer quotes is dropped after trimming, which is how typed text
            // can keep blanks at its ends.
            size_t p = line.find(act, line.find_first_of(" \t"));
            rest = Trim(line.substr(p + act.size()));
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
                rest = rest.substr(1, rest.size() - 2);
        }
        auto point = [&](size_t at) {
            double x, y;
            if (args != 2 || !Number(w[at], x) || !Number(w[at + 1], y)) return false;
            e.point = {float(x), float(y)};
            return true;
        };
        if (act == "tap") {
            if (args == 0) return fail("tap needs X Y or an object path");
            double x;
            // The first word alone decides: "tap 360" is taken as a point lacking its Y and fails,
            // and is not looked up as an object named 360.
            if (Number(w[2], x)) {  // a number starts a point, never a path
                e.action = ScriptEvent::Action::TapPoint;
                if (!point(2)) return fail("tap needs X Y or an object path");
            } else {
                e.action = ScriptEvent::Action::TapPath;
                e.path = rest;
            }
        } else if (act == "down" || act == "move" || act == "up") {
            e.action = act == "down"   ? ScriptEvent::Action::Down
                       : act == "move" ? ScriptEvent::Action::Move
                                       : ScriptEvent::Action::Up;
            if (!point(2)) return fail(act + " needs X Y");
        } else if (act == "drag") {
            e.action = ScriptEvent::Action::Drag;
            // A duration of 0 is allowed.
            if (args != 3 || w[2].empty() || w[3].empty() || !Number(w[4], e.seconds) || e.seconds < 0)
                return fail("drag needs FROM-PATH TO-PATH SECONDS");
            e.path = w[2];
            e.path2 = w[3];
        } else if (act == "focus") {
            e.action = ScriptEvent::Action::Focus;
            if (args != 1 || (w[2] != "on" && w[2] != "off")) return fail("focus needs on or off");
            e.on = w[2] == "on";
        } else if (act == "key") {
            e.action = ScriptEvent::Action::Key;
            if (args != 2 || (w[3] != "down" && w[3] != "up")) return fail("key needs NAME down or NAME up");
            const std::optional<eng::Key> key = eng::KeyFromName(w[2]);
            if (!key) return fail("no key is named \"" + w[2] + "\"");
            e.key = *key;
            e.on = w[3] == "down";
        } else if (act == "type") {
            e.action = ScriptEvent::Action::Type;
            if (args == 0 || rest.empty()) return fail("type needs the text to type");
            e.text = rest;
        } else if (act == "backspace" || act == "enter") {
            e.action = act == "enter" ? ScriptEvent::Action::Enter : ScriptEvent::Action::Backspace;
            if (args != 0) return fail(act + " takes nothing after it");
        } else if (act == "pause" || act == "resume" || act == "quit") {
            e.action = act == "pause"    ? ScriptEvent::Action::Pause
                       : act == "resume" ? ScriptEvent::Action::Resume
                                         : ScriptEvent::Action::Quit;
            if (args != 0) return fail(act + " takes nothing after it");
        } else if (act == "clock") {
            e.action = ScriptEvent::Action::Clock;
            if (args != 1 || w[2].empty() || w[2][0] == '-' || !Number(w[2], e.seconds))
                return fail("clock needs +SECONDS (the clock only moves forward)");
        } else if (act == "wait") {
            e.action = ScriptEvent::Action::Wait;
            if (args != 2 || w[2].empty() || w[3].empty() || w[3][0] == '-' || !Number(w[3], e.seconds))
                return fail("wait needs PATH SECONDS");
            e.path = w[2];
        } else if (act == "screenshot") {
            e.action = ScriptEvent::Action::Screenshot;
            if (args == 0 || rest.empty()) return fail("screenshot needs a file name");
            e.file = rest;
        } else {
            return fail("unknown action \"" + act + "\"");
        }
        lastTime = e.time;
        script.m_events.push_back(std::move(e));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
    // Read as binary, so the bytes reach Parse unchanged. An empty file gives a script without
    // events, not an error.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot read the input script";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file, error);
}

double InputScript::EndTime() const {
    double end = 0;
    double shift = 0;  // what the waits so far may add
    // The largest end is kept because a long drag can outlast later events: a drag at 2 for 3
    // seconds ends at 5, after a tap at 4. A wait at 0 for 20 seconds ends at 20 and shifts what
    // follows, so a tap at 0.5 counts as 20.5.
    for (const auto& e : m_events) {
        const bool lasts = e.action == ScriptEvent::Action::Drag || e.action == ScriptEvent::Action::Wait;
        end = std::max(end, e.time + shift + (lasts ? e.seconds : 0.0));
        // Added after the wait's own end is computed, or its seconds would count twice there.
        if (e.action == ScriptEvent::Action::Wait) shift += e.seconds;
    }
    return end;
}

}  // namespace eng::frontend
