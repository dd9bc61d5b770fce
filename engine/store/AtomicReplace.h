// Replaces a file's whole content so that at every moment either the old or the new complete
// content is on disk: every file the game writes goes through here.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

struct StoreResult {
    bool ok = true;
    std::string error;  // what failed and why, when !ok
};

// The steps of a replacement, in order.
enum class StoreStep {
    None,      // no step (used to switch failure injection off)
    Create,    // create the temporary file beside the target
    Write,     // write the bytes
    Fsync,     // flush the temporary file to the disk
    Close,     // close the temporary file
    Rename,    // put it in the target's place
    FsyncDir,  // flush the folder so the rename itself is durable
};

const char* StoreStepName(StoreStep step);

// Writes `bytes` to a temporary file in the folder of `path`, syncs it, renames it over
// `path` and syncs the folder. When a step up to the rename fails, the old file (if any) is
// untouched, the temporary file is removed and the error is returned. When only the final
// folder sync fails, the new content is already in place but its durability is not confirmed;
// that is reported as a failure as well, so the caller can log it and try again.
// The folder of `path` must exist.
// The first replacement of each `path` in a process also removes the stale temporary files of
// earlier, interrupted replacements of it (see RemoveStaleTemporaries).
StoreResult AtomicReplace(const std::filesystem::path& path, std::string_view bytes);

// How long ago a temporary file must have been written last to count as left by an interrupted
// replacement. A live replacement writes its temporary file and renames it within moments; one
// that stalls longer and loses its file fails its rename and reports it, and the target, which
// only a rename ever changes, keeps its last complete content either way.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// Removes the temporary files of replacements of `path` (".<name>.tmp-*" beside it) last written
// more than `minAge` before now, or as far after it (a clock set back). Returns how many it
// removed; a removal or a failure to remove is logged.
int RemoveStaleTemporaries(const std::filesystem::path& path,
                           std::chrono::seconds minAge = kStaleTemporaryAge);

namespace store_test {
// Makes the given step of every following AtomicReplace fail (StoreStep::None: no failure).
void FailAt(StoreStep step);
}  // namespace store_test

}  // namespace eng
