// Replaces a file's whole content so that at every moment either the old or the new complete
// content is on disk: every file the game writes goes through here.
#pragma once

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
StoreResult AtomicReplace(const std::filesystem::path& path, std::string_view bytes);

namespace store_test {
// Makes the given step of every following AtomicReplace fail (StoreStep::None: no failure).
void FailAt(StoreStep step);
}  // namespace store_test

}  // namespace eng
