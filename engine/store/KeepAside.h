// Keeps a file that cannot be used out of the way without losing it: renamed beside itself with
// the time it was set aside, the last few such files kept and the oldest removed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

struct AsideResult {
    bool ok = true;
    std::filesystem::path kept;  // where the file now is, when ok
    std::string error;           // what failed and why, when !ok
};

// Renames `file` to "<file><suffix>-<stamp>" ("_2", "_3"... appended while that name is taken),
// then removes the oldest of the files so kept until `keep` of them are left (at least the one
// just kept). `stamp` must order by time as text and hold no "_" ("YYYYMMDD-HHMMSS"); a file
// kept as plain "<file><suffix>" (without a stamp) counts as the oldest. A failure to remove an
// old one is logged; a failure to rename is returned and leaves `file` where it was.
AsideResult KeepAside(const std::filesystem::path& file, std::string_view suffix, std::string_view stamp,
                      std::size_t keep);

}  // namespace eng
