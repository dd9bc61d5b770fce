// Scripted input: one event per line, "TIME ACTION ...", times in seconds from the start of the
// run, coordinates in the reference resolution (720 x 1280, y down). Blank lines and lines
// starting with '#' are skipped. A path with spaces in a drag or a wait is written in double
// quotes.
//
//   0.5 tap 360 640          0.5 tap UIRoot/NormalRoot/btnShop     0.5 tap */btns/btnShop
//   1 down 100 200           1.1 move 120 200                      1.2 up 120 200
//   2 drag */slot1 */slot2 0.5                                     3 focus off | 3 focus on
//   4 pause | 4 resume       5 clock +3600                         6 screenshot shot.png
//   7 quit                   0 wait */btns/btnShop 20
//   8 type Racer_01          8.1 backspace                         8.2 enter
//   9 key F2 down            9.1 key F2 up                         9.2 key Left down
//
// `type TEXT` types the rest of the line (UTF-8, inner blanks kept; in double quotes to keep
// blanks at its ends) into the selected text field; `backspace` and `enter` are those keys.
// `key NAME down|up` presses or lets go a key of the keyboard by its name (eng::KeyName: "A",
// "7", "F2", "Up", "Escape", ...; any letter case); a down and an up due before the same frame
// still count as a press and a release in that frame.
// `wait PATH SECONDS` holds the script until the object at PATH is active, at most SECONDS; the
// times of the later events then count from when the wait ended (see ScriptPlayer).
//
// This file holds no SDL code: the headless test harness parses and plays the same scripts.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Keyboard.h"

namespace eng::frontend {

struct ScriptEvent {
    enum class Action {
        TapPoint,
        TapPath,
        Down,
        Move,
        Up,
        Drag,
        Focus,
        Pause,
        Resume,
        Clock,
        Screenshot,
        Quit,
        Wait,
        Type,
        Backspace,
        Enter,
        Key
    };

    double time = 0;
    Action action = Action::TapPoint;
    glm::vec2 point{0.0f};       // reference resolution
    std::string path;            // TapPath, Drag (from), Wait
    std::string path2;           // Drag (to)
    double seconds = 0;          // Drag duration, Clock advance, Wait limit
    bool on = true;              // Focus; Key (down)
    eng::Key key = eng::Key::A;  // Key
    std::string file;            // Screenshot
    std::string text;            // Type
    int line = 0;
};

class InputScript {
public:
    // Parses a whole script. On the first bad line returns nothing and sets `error` to
    // "FILE:LINE: what is wrong" (the name is only used in messages).
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    static std::optional<InputScript> Load(const std::string& file, std::string& error);

    const std::vector<ScriptEvent>& Events() const { return m_events; }
    // When the last event is over (a drag's end counts), at the latest: every wait taken to its
    // limit.
    double EndTime() const;

private:
    std::vector<ScriptEvent> m_events;
};

}  // namespace eng::frontend
