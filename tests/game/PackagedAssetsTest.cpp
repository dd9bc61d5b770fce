// The packaged art as the game reads it: the start-up finds every effect and road texture its
// tables name, every object template builds without a complaint, every page picture and table
// icon has a picture file, and the car models carry the children the race looks up by name,
// without a physics body of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/TrailRenderer.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "foundation/ResourceMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

std::string LinesWith(const eng::LogCapture& log, const std::string& text) {
    std::string out;
    for (const auto& l : log.Lines())
        if (l.find(text) != std::string::npos) out += "\n  " + l;
    return out;
}

TEST(PackagedAssetsTest, StartUpFindsEveryEffectAndRoadTexture) {
    TempDataFolder folder;
    GameHarness game;
    eng::LogCapture log;
    ASSERT_TRUE(game.BootToMainPage({"server.mode=\"embedded\""}));
    // The chain ran to its end rather than to the time-out, so every row was looked up.
    EXPECT_TRUE(log.Contains("加载完毕。。。"));
    EXPECT_EQ(log.Count("特效不存在"), 0u) << LinesWith(log, "特效不存在");
    EXPECT_EQ(log.Count("贴图不存在"), 0u) << LinesWith(log, "贴图不存在");

    auto& cfg = ConfigMgr::GetInstance();
    ASSERT_EQ(cfg.GetEffectList().size(), 27u);
    for (const auto& row : cfg.GetEffectList()) EXPECT_TRUE(ResourceMgr::IsEffectKept(row.Name)) << row.Name;
    ASSERT_EQ(cfg.GetSceneColorList().size(), 20u);
    for (const auto& row : cfg.GetSceneColorList()) {
        auto tex = ResourceMgr::LoadRoadTexture(row.texture);
        ASSERT_NE(tex, nullptr) << row.texture;
        EXPECT_GT(tex->width, 0);
        EXPECT_FALSE(tex->file.empty()) << row.texture;
    }
}

// Every template under Prefab/, whoever made it: no unknown component, field of the wrong kind,
// unknown mesh or missing sprite is logged while it is built.
TEST(PackagedAssetsTest, EveryObjectTemplateBuildsWithoutComplaint) {
    GameHarness game;
    const fs::path root = fs::path(DRIFT_SOURCE_DIR) / "assets";
    int built = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Prefab")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        eng::LogCapture log;
        eng::GameObject* go = eng::Resources::Instantiate(path, nullptr);
        EXPECT_NE(go, nullptr) << path;
        EXPECT_TRUE(log.Lines().empty()) << path << ":" << LinesWith(log, "");
        if (go) eng::GameObject::Destroy(go);
        ++built;
    }
    game.Step();
    EXPECT_GT(built, 60);
}

// Every picture a page template names, and every icon the tables name for the pages to show, is
// drawn from a picture file of its own: none is missing and none falls back to a placeholder box.
TEST(PackagedAssetsTest, EveryPagePictureAndTableIconHasAPictureFile) {
    GameHarness game;
    game.LoadTables();
    std::vector<std::string> sprites;
    const fs::path root = fs::path(DRIFT_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::directory_iterator(root / "UIPrefab")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string path = "UIPrefab/" + entry.path().stem().string();
        eng::GameObject* go = eng::Resources::Instantiate(path, nullptr);
        ASSERT_NE(go, nullptr) << path;
        for (eng::Image* image : go->GetComponentsInChildren<eng::Image>(true))
            if (image->GetSprite()) sprites.push_back(image->GetSprite()->path);
        eng::GameObject::Destroy(go);
    }
    auto& cfg = ConfigMgr::GetInstance();
    for (const auto& row : cfg.GetItemList()) sprites.push_back("UIAtlas/Common/" + row.icon);
    for (const auto& row : cfg.GetBoostPriceList()) sprites.push_back("UIAtlas/NewMain/" + row.icon);
    for (const auto& row : cfg.GetFreeBonusList()) sprites.push_back("UIAtlas/Common/" + row.hintImage);
    for (const auto& row : cfg.GetPrizeList()) sprites.push_back("UIAtlas/Common/" + row.icon);
    for (const auto& row : cfg.GetHintList()) sprites.push_back("UIAtlas/Common/" + row.icon);
    EXPECT_GT(sprites.size(), 100u);
    for (const std::string& path : sprites) {
        auto sprite = eng::Resources::LoadSprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_FALSE(sprite->file.empty()) << path << " is drawn as a placeholder box";
    }
    game.Step();
}

// What the race reads from the car models and from the effects it hangs on them.
TEST(PackagedAssetsTest, CarsCarryTheNamedPartsTheRaceLooksUp) {
    GameHarness game;
    game.LoadTables();
    const auto& cars = ConfigMgr::GetInstance().GetCarList();
    ASSERT_EQ(cars.size(), 40u);
    const char* parts[] = {"Wheel_FL",     "Wheel_FR",     "Wheel_BL",     "Wheel_BR",
                           "Wheel_BL_R",   "Wheel_BR_L",   "Light_R",      "Light_L",
                           "Light_R_back", "Light_L_back", "texiaoguadian"};
    for (const auto& car : cars) {
        eng::GameObject* go = ResourceMgr::LoadCar(car.model);
        ASSERT_NE(go, nullptr) << car.model;
        for (const char* part : parts) {
            eng::GameObject* child = go->FindInDescendants(part);
            EXPECT_NE(child, nullptr) << car.model << " has no active " << part;
        }
        // The garage preview shows the same model: the race adds the body and colliders itself.
        EXPECT_EQ(go->GetComponentInChildren<eng::Rigidbody>(true), nullptr) << car.model;
        EXPECT_EQ(go->GetComponentInChildren<eng::BoxCollider>(true), nullptr) << car.model;
        eng::GameObject::Destroy(go);
    }

    eng::GameObject* trail = ResourceMgr::LoadEffect("TrialEffect");
    ASSERT_NE(trail, nullptr);
    EXPECT_NE(trail->GetComponentInChildren<eng::TrailRenderer>(true), nullptr);
    eng::GameObject* lamp = ResourceMgr::LoadEffect("light_night");
    ASSERT_NE(lamp, nullptr);
    for (const char* part : {"Light", "ItemLight", "ItemPos"})
        ASSERT_NE(lamp->FindInDescendants(part, true), nullptr) << part;
    EXPECT_NE(lamp->FindInDescendants("Light", true)->GetComponent<eng::Light>(), nullptr);
    EXPECT_NE(ResourceMgr::LoadHeadInfo("CarHeadInfo"), nullptr);
    game.Step();
}

}  // namespace
