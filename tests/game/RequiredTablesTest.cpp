// The real boot on packaged data with one required table broken: the start-up stops within a
// few frames with the table and the reason in the log, asks the frame loop to quit and never
// loads the game scene (no wait for the load time-out); an optional table broken the same way is
// logged and the game still reaches its main page.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "game/GameInit.h"
#include "game/LoadingMgr.h"
#include "garage/UIGameMain.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TableEdit.h"
#include "tests/common/TempDataFolder.h"

namespace {

// The packaged assets with some files replaced or taken away.
class EditedAssets : public eng::ResourceStore {
public:
    explicit EditedAssets(std::string root) : m_base(std::move(root)) {}
    // The text of `path` + `ext`, or no file at all (nullopt).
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

private:
    eng::FileStore m_base;
    std::map<std::string, std::optional<std::string>> m_files;
};

class RequiredTablesTest : public ::testing::Test {
protected:
    // The packaged assets, to be edited.
    static std::shared_ptr<EditedAssets> Assets() {
        return std::make_shared<EditedAssets>(eng::Resources::DefaultAssetRoot());
    }
    static std::string Packaged(const EditedAssets& assets, const std::string& table) {
        return assets.Base().Read("Data/" + table, ".txt").value_or("");
    }
    TempDataFolder m_data;
};

TEST_F(RequiredTablesTest, ABrokenRequiredTableStopsTheStartUpAtOnce) {
    struct Case {
        const char* name;
        const char* table;
        int row;  // the cell broken, or row -1: the file is missing
        const char* column;
        const char* value;
        const char* reason;  // what the log says after the table's name
    };
    const Case cases[] = {
        {"a car's speed is no number", "car", 0, "speed", "fast",
         R"(table "car" row 0 column "speed": "fast" is not a float number)"},
        {"no settings at all", "conf", -1, "", "", R"(table "conf" is missing or empty (Data/conf))"},
        {"a setting is no number", "conf", 3, "value", "soon",
         R"(table "conf" row 3 column "value": "soon" is not an int32 integer (setting "open_airDrop_level"))"},
        {"a level's garage size is no number", "UserLevelData", 3, "max_plane", "four",
         R"(table "UserLevelData" row 3 column "max_plane": "four" is not an int32 integer)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game;
        auto assets = Assets();
        const std::string path = std::string("Data/") + c.table + ".txt";
        if (c.row < 0)
            assets->Replace(path, std::nullopt);
        else
            assets->Replace(path, testdata::WithCell(Packaged(*assets, c.table), c.row, c.column, c.value));
        eng::Resources::SetStore(assets);
        eng::LogCapture log;
        game.Boot();
        // The tables load 0.01 s apart after the switch request: a second is plenty.
        ASSERT_TRUE(game.StepUntil([&] { return game.Rt().QuitRequested(); }, 1.0));
        const std::string why =
            std::string("the required table \"") + c.table + "\" did not load: " + c.reason;
        EXPECT_EQ(game.Game().StartupError(), why);
        EXPECT_EQ(log.Count("start-up stopped: " + why), 1u);
        EXPECT_EQ(log.Count(std::string("table load failed: ") + c.reason), 1u);
        // Frames that still come (a window closing) neither load the game scene nor fire the
        // load time-out.
        game.StepSeconds(LoadingMgr::kMaxTimeOut + 1);
        EXPECT_EQ(GameInit::g_Init(), nullptr);
        EXPECT_EQ(UIGameMain::Instance(), nullptr);
        EXPECT_FALSE(log.Contains("m_CurTimeOut"));
    }
}

TEST_F(RequiredTablesTest, ABrokenOptionalTableIsLoggedAndTheGameStillStarts) {
    GameHarness game;
    auto assets = Assets();
    assets->Replace("Data/item.txt", testdata::WithCell(Packaged(*assets, "item"), 1, "price", "cheap"));
    assets->Replace("Data/hint.txt", std::nullopt);
    eng::Resources::SetStore(assets);
    eng::LogCapture log;
    // Well before the load time-out.
    ASSERT_TRUE(game.BootToMainPage({}, LoadingMgr::kMaxTimeOut - 5));
    EXPECT_TRUE(log.Contains(R"(table load failed: table "item" row 1 column "price": "cheap")"));
    EXPECT_TRUE(log.Contains(R"(table load failed: table "hint" is missing or empty (Data/hint))"));
    EXPECT_FALSE(log.Contains("m_CurTimeOut"));
    EXPECT_EQ(game.Game().StartupError(), "");
    EXPECT_FALSE(game.Rt().QuitRequested());
}

}  // namespace
