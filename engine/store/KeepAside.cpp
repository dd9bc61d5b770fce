// Files kept aside by time stamp (see KeepAside.h).
#include "engine/store/KeepAside.h"

#include <algorithm>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/log/Log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// The plain stamped name and then _2 to _1000 are tried, 1000 names in all, so a crowded folder
// ends in an error and not in an endless search.
constexpr int kMaxTakenNames = 1000;

// One file kept aside, in age order: the unstamped one first, then by stamp and number.
struct Kept {
    bool stamped = false;
    std::string stamp;
    // A name without "_<n>" is the first of its stamp, so it sorts before _2. Compared as a
    // number, 10 comes after 9.
    long number = 1;
    fs::path path;

    bool operator<(const Kept& o) const {
        return std::tie(stamped, stamp, number) < std::tie(o.stamped, o.stamp, o.number);
    }
};

// `rest` is what follows "<file><suffix>" in a name: "" or "-<stamp>" or "-<stamp>_<n>".
bool Parse(std::string_view rest, Kept& out) {
    if (rest.empty()) return true;
    if (rest.front() != '-' || rest.size() < 2) return false;
    rest.remove_prefix(1);
    out.stamped = true;
    const size_t under = rest.rfind('_');
    if (under != std::string_view::npos) {
        const std::string_view digits = rest.substr(under + 1);
        // Nine digits at most keep std::stol within a 32-bit long. "-a_12" gives stamp "a" and
        // number 12; "-a_x" is refused, so KeepAside neither counts nor removes such a file.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        out.number = std::stol(std::string(digits));
        rest = rest.substr(0, under);
    }
    out.stamp = std::string(rest);
    return true;
}

}  // namespace

AsideResult KeepAside(const fs::path& file, std::string_view suffix, std::string_view stamp,
                      std::size_t keep) {
    const std::string base = file.filename().string() + std::string(suffix);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;

    fs::path target = folder / (base + "-" + std::string(stamp));
    // symlink_status looks at the link itself, so even a dangling link counts as taken and the
    // rename does not replace it.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
        if (n > kMaxTakenNames) return {false, {}, "no free name to keep " + file.string() + " aside"};
        target = folder / (base + "-" + std::string(stamp) + "_" + std::to_string(n));
    }
    fs::rename(file, target, ec);
    if (ec)
        return {
            false, {}, "cannot keep " + file.string() + " aside as " + target.string() + ": " + ec.message()};

    std::vector<Kept> kept;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // This matches a prefix only; Parse then drops names that go on differently, such as base
        // followed by ".bak".
        if (name.compare(0, base.size(), base) != 0) continue;
        Kept k;
        std::error_code fileEc;
        if (!Parse(std::string_view(name).substr(base.size()), k) || !it->is_regular_file(fileEc)) continue;
        k.path = it->path();
        kept.push_back(std::move(k));
    }
    std::sort(kept.begin(), kept.end());
    // A keep of 0 acts as 1, since the file just renamed is among those listed.
    const std::size_t leave = std::max<std::size_t>(keep, 1);
    std::size_t left = kept.size();
    for (const Kept& k : kept) {
        if (left <= leave) break;
        if (k.path == target) continue;  // the one just kept stays, whatever its stamp says
        std::error_code removeEc;
        if (!fs::remove(k.path, removeEc) && removeEc)
            Log::Warn("store: cannot remove " + k.path.string() + ": " + removeEc.message());
        // Counts down even when the removal failed, so a newer file is not deleted in its place.
        // With five files and a keep of 3, the two oldest other than target go.
        --left;
    }
    return {true, target, {}};
}

}  // namespace eng
