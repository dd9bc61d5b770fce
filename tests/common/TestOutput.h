// Where tests keep the pictures they write for a person to look at: one folder per subject
// under the build tree's test output folder ("<build>/test-output/<name>"). The names are
// fixed, so each run writes over the last one's pictures and test runs leave nothing in /tmp.
#pragma once

#include <filesystem>
#include <string>

inline std::filesystem::path TestOutputDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(DRIFT_TEST_OUTPUT_DIR) / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// The committed demonstration scripts keep their pictures in a folder of /tmp for a person's
// run: `text` with every `folder` replaced by the test output folder `name`.
inline std::string WithTestOutputDir(std::string text, const std::string& folder, const std::string& name) {
    const std::string dir = TestOutputDir(name).string();
    for (std::size_t at = text.find(folder); at != std::string::npos;
         at = text.find(folder, at + dir.size())) {
        text.replace(at, folder.size(), dir);
    }
    return text;
}
