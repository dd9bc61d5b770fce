// The game's own source files, for the tests that check what the code names against the
// packaged data: every C++ file of the tree but the tests, the assets and the build folders.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testdata {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::filesystem::path> SourceFiles() {
    namespace fs = std::filesystem;
    const fs::path root(DRIFT_SOURCE_DIR);
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (it->is_directory()) {
            if (name.starts_with(".") || name.starts_with("build") || name == "tests" || name == "assets")
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = p.extension().string();
        if (ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc") files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace testdata
