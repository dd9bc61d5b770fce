// The packaged assets with some files replaced or taken away, for the tests that start the game
// on edited data: every other file is read from the asset folder as it stands.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/res/Resources.h"

class EditedAssets : public eng::ResourceStore {
public:
    explicit EditedAssets(std::string root = eng::Resources::DefaultAssetRoot()) : m_base(std::move(root)) {}
    // The text of `pathWithExt` ("Data/car.txt"), or no file at all (nullopt).
    void Replace(const std::string& pathWithExt, std::optional<std::string> bytes) {
        m_files[pathWithExt] = std::move(bytes);
    }
    std::optional<std::string> Read(const std::string& path, const std::string& ext) const override {
        if (auto it = m_files.find(path + ext); it != m_files.end()) return it->second;
        return m_base.Read(path, ext);
    }
    std::string FileFor(const std::string& path, const std::string& ext) const override {
        return m_base.FileFor(path, ext);
    }
    const eng::FileStore& Base() const { return m_base; }
    // The packaged text of the table `name` ("car"); empty when there is none.
    std::string PackagedTable(const std::string& name) const {
        return m_base.Read("Data/" + name, ".txt").value_or("");
    }

private:
    eng::FileStore m_base;
    std::map<std::string, std::optional<std::string>> m_files;
};
