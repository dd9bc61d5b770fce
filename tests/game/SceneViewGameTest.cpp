// The level preview in the real game, with the debug switch: F2 on the main page builds stage
// level 1 (its grids, finish, pickups, weather and the ground plane in its ground colour), the
// arrows show level 2 and the match level of that number, held A flies the camera, Escape brings
// the main page back with the garage as it was, and a stage race started afterwards builds and
// finishes. The committed demonstration script plays the same from a fresh data folder; without
// the debug switch its keys do nothing. Pictures go to the test output folder "scene_view".
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Keyboard.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "frontend/OffscreenView.h"
#include "game/SceneViewTools.h"
#include "garage/main/UIGameMain.h"
#include "progression/tutorial/UIGuide.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UIEndFight.h"
#include "race/pages/UIFight.h"
#include "race/world/SceneObjCoin.h"
#include "race/world/SceneObjMgr.h"
#include "race/world/WeatherMgr.h"
#include "tests/common/EditedAssets.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SourceTree.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/common/TableEdit.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "ui/UIPageMgr.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScript = "tests/game/scripts/scene_view.txt";
constexpr const char* kScriptShotDir = "/tmp/scene_view";
const std::vector<std::string> kDebug = {"startup.isDebug=true"};

std::string ShotDir() {
    return TestOutputDir("scene_view").string();
}

bool Shows(const UIPage* page) {
    return page && page->gameObject && page->gameObject->ActiveInHierarchy();
}
bool MainPageShown() {
    return Shows(UIGameMain::Instance());
}

SceneViewTools* Tools() {
    eng::GameObject* root = eng::Runtime::Current()->FindRoot("SceneViewTools");
    return root ? root->GetComponent<SceneViewTools>() : nullptr;
}

// A key pressed and let go before one frame.
void TapKey(GameHarness& game, eng::Key key) {
    game.Drive().Input().Key(key, true);
    game.Drive().Input().Key(key, false);
    game.Step();
}

using Picture = std::vector<std::uint32_t>;

// Writes a screenshot and returns its pixels.
Picture Shot(GameHarness& game, const std::string& name) {
    EXPECT_TRUE(game.Drive().Screenshot(ShotDir() + "/" + name + ".png"));
    const eng::PixelFrame f = game.Drive().View().Frame();
    Picture out;
    for (int y = 0; y < f.height; ++y) out.insert(out.end(), f.Row(y), f.Row(y) + f.width);
    return out;
}

std::optional<Picture> ReadPng(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    Picture out;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
        out.insert(out.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return out;
}

// The share of pixels whose colour differs by more than a little in some channel.
double Differing(const Picture& a, const Picture& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int ca = int(a[i] >> shift & 0xFF), cb = int(b[i] >> shift & 0xFF);
            if (std::abs(ca - cb) > 24) {
                ++n;
                break;
            }
        }
    return double(n) / double(a.size());
}

// The grids a level row lays out before its finish.
std::size_t GridsOf(const RoadCfg& row) {
    std::size_t n = 0;
    for (int group : row.blocks) n += ConfigMgr::GetInstance().GetGridGroup(group).blocks.size();
    return n;
}

std::size_t ShownPickups() {
    std::size_t n = 0;
    for (const auto& coin : SceneObjMgr::Instance().List())
        if (coin && coin->GetGameObject().ActiveInHierarchy()) ++n;
    return n;
}

std::size_t ShownRoadPieces() {
    std::size_t n = 0;
    eng::GameObject* root = RaceMgr::Inst()->gridBuffer().GetMapRoot();
    for (int i = 0; root && i < root->ChildCount(); ++i)
        if (root->Child(i)->ActiveSelf()) ++n;
    return n;
}

// The level the preview shows: its grid list laid out with every piece, the finish last, the
// row's weather, the camera at its start pose.
void ExpectLevel(const SceneViewTools& tools, const RoadCfg& row, bool match) {
    const SceneViewMapCreator* creator = tools.MapCreate();
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->LevelCfg().ID, row.ID);
    const MapInfo* map = creator->GetMapInfo();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->mapGrids.size(), GridsOf(row) + 1);
    std::size_t pieces = 0;
    for (const auto& grid : map->mapGrids)
        if (grid->HasPiece() || grid == map->mapGrids.back()) {
            ASSERT_TRUE(grid->roadTrans) << grid->index;
            EXPECT_TRUE(grid->roadTrans->ActiveSelf()) << grid->index;
            ++pieces;
        }
    EXPECT_EQ(ShownRoadPieces(), pieces);  // nothing of the level before
    EXPECT_EQ(WeatherMgr::Instance().CurWeather().ID, row.weatherID);
    EXPECT_EQ(tools.Level().m_isAILevel, match);
    EXPECT_EQ(tools.Level().m_curLevel, std::to_string(row.ID));
    EXPECT_TRUE(tools.isInViewMode);
    EXPECT_FALSE(MainPageShown());
    EXPECT_GT(ShownPickups(), 0u);
    // The ground plane under the track, half-way to the finish, in the level's ground colour.
    eng::GameObject* plane = creator->SceneBottom();
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->ActiveSelf());
    const glm::vec3 finish = map->mapGrids.back()->roadTrans->GetTransform().Position();
    EXPECT_LT(glm::distance(plane->GetTransform().Position(), glm::vec3(finish.x / 2, -8, finish.z / 2)),
              1e-3f);
    const SceneColorCfg c = ConfigMgr::GetInstance().GetSceneColor(row.sceneColor);
    const glm::vec4 colour = plane->GetComponentInChildren<eng::MeshRenderer>()->GetMaterial().color;
    EXPECT_NEAR(colour.g, c.groundG / 255.0f, 1e-5f);
}

class SceneViewGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

TEST_F(SceneViewGameTest, TheKeysBuildStageAndMatchLevelsFlyTheCameraAndEscapeLeavesForARaceThatFinishes) {
    GameHarness game;
    game.SavePlayerPastTutorial([](PlayerData& p) { p.curItemCarId = {3, 2, 2}; });
    ASSERT_TRUE(game.BootToMainPage(kDebug));
    PlayerData& p = PlayerDataHolder::Get();
    const int diamonds = p.iOwnDiamond;
    const std::vector<int> cars(p.curItemCarId.begin(), p.curItemCarId.end());
    ConfigMgr& cfg = ConfigMgr::GetInstance();

    TapKey(game, eng::Key::F2);
    SceneViewTools* tools = Tools();
    ASSERT_NE(tools, nullptr);
    ExpectLevel(*tools, cfg.GetRoad(1), false);
    EXPECT_LT(glm::distance(tools->CameraObject()->GetTransform().Position(), tools->Run_Pos_Offset), 1e-4f);
    const Picture stage1 = Shot(game, "stage_1");

    TapKey(game, eng::Key::Up);  // at level 1: level 1 again
    ExpectLevel(*tools, cfg.GetRoad(1), false);
    TapKey(game, eng::Key::Down);
    ExpectLevel(*tools, cfg.GetRoad(2), false);
    const Picture stage2 = Shot(game, "stage_2");
    TapKey(game, eng::Key::Right);
    ExpectLevel(*tools, cfg.GetMatchRoad(2), true);
    const Picture match2 = Shot(game, "match_2");
    EXPECT_NE(cfg.GetRoad(1).weatherID, cfg.GetRoad(2).weatherID);
    EXPECT_GT(Differing(stage1, stage2), 0.1);
    EXPECT_GT(Differing(stage2, match2), 0.1);
    EXPECT_GT(Differing(stage1, match2), 0.1);

    // A held for a second: 20 units toward -Z; D back; both arrows of a frame: only the first acts.
    const glm::vec3 start = tools->CameraObject()->GetTransform().Position();
    game.Drive().Input().Key(eng::Key::A, true);
    game.StepSeconds(1);
    game.Drive().Input().Key(eng::Key::A, false);
    game.Step();
    const glm::vec3 flown = tools->CameraObject()->GetTransform().Position() - start;
    EXPECT_NEAR(flown.z, -20, 20.0f / 60 + 1e-3f);
    EXPECT_NEAR(flown.x, 0, 1e-4f);
    EXPECT_GT(Differing(match2, Shot(game, "match_2_flown")), 0.1);
    game.Drive().Input().Key(eng::Key::W, true);
    game.StepSeconds(0.5);
    game.Drive().Input().Key(eng::Key::W, false);
    EXPECT_NEAR(tools->CameraObject()->GetTransform().Position().x - start.x, -10, 20.0f / 60 + 1e-3f);
    game.Drive().Input().Key(eng::Key::Left, true);
    game.Drive().Input().Key(eng::Key::Down, true);
    game.Drive().Input().Key(eng::Key::Left, false);
    game.Drive().Input().Key(eng::Key::Down, false);
    game.Step();
    ExpectLevel(*tools, cfg.GetMatchRoad(3), true);  // down acted, left did not

    TapKey(game, eng::Key::Escape);
    game.Step();
    EXPECT_EQ(Tools(), nullptr);
    ASSERT_TRUE(MainPageShown());
    EXPECT_EQ(ShownRoadPieces(), 0u);
    EXPECT_EQ(ShownPickups(), 0u);
    EXPECT_EQ(WeatherMgr::Instance().CurWeather().ID, 0);
    EXPECT_FALSE(eng::RenderSettings::Of(game.Rt()).fog);
    EXPECT_EQ(p.iOwnDiamond, diamonds);
    EXPECT_EQ(std::vector<int>(p.curItemCarId.begin(), p.curItemCarId.end()), cars);
    Shot(game, "main_after");
    TapKey(game, eng::Key::Escape);  // nothing to leave
    EXPECT_TRUE(MainPageShown());

    // A stage race afterwards builds its own track and finishes.
    ASSERT_TRUE(game.Drive().Tap("*/centerNode/btnFight"));
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIFight>()); }, 10));
    TapKey(game, eng::Key::F2);  // not in a race
    EXPECT_EQ(Tools(), nullptr);
    ASSERT_EQ(RaceMgr::Inst()->RoadGrids()->size(), GridsOf(cfg.GetRoad(1)) + 1);
    StageAutoDrive drive(*RaceMgr::Inst()->RoadGrids());
    CarControl* car = RaceCarMgr::Instance().GetCurCar();
    for (int frame = 0; frame < 60 * 120 && car && !car->isFinish() && !car->isDie(); ++frame) {
        drive.Frame(*car, game.Drive());
        game.Step();
        if (frame == 150) Shot(game, "race_after");
        car = RaceCarMgr::Instance().GetCurCar();
    }
    ASSERT_TRUE(car && car->isFinish());
    game.Drive().Up(StageAutoDrive::kPressX, StageAutoDrive::kPressY);
    ASSERT_TRUE(game.StepUntil([] { return Shows(UIPageMgr::Get<UIEndFight>()); }, 10));
    EXPECT_EQ(p.IMapLevel(), 2);
}

TEST_F(SceneViewGameTest, ALevelOfASingleGridGetsNoGroundPlane) {
    GameHarness game;
    auto assets = std::make_shared<EditedAssets>();
    std::string road = assets->PackagedTable("road");
    for (const char* column : {"block2", "block3"}) road = testdata::WithCell(road, 0, column, "");
    assets->Replace("Data/road.txt", road);
    eng::Resources::SetStore(assets);
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage(kDebug));
    ASSERT_EQ(GridsOf(ConfigMgr::GetInstance().GetRoad(1)), 1u);
    TapKey(game, eng::Key::F2);
    SceneViewTools* tools = Tools();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->MapCreate()->GetMapInfo()->mapGrids.size(), 2u);  // the grid and the finish
    EXPECT_EQ(tools->MapCreate()->SceneBottom(), nullptr);
    Shot(game, "single_grid");
    TapKey(game, eng::Key::Down);
    ASSERT_NE(tools->MapCreate()->SceneBottom(), nullptr);
    TapKey(game, eng::Key::Up);
    EXPECT_FALSE(tools->MapCreate()->SceneBottom() && tools->MapCreate()->SceneBottom()->ActiveSelf());
}

// The committed script, from a fresh data folder (the tutorial's first step on the main page).
TEST_F(SceneViewGameTest, TheScriptedPreviewFromAFreshDataFolderShowsThreeLevelsAndComesBack) {
    const std::string script = WithTestOutputDir(testdata::ReadFile(fs::path(DRIFT_SOURCE_DIR) / kScript),
                                                 kScriptShotDir, "scene_view_script");
    ASSERT_FALSE(script.empty());
    const fs::path dir = TestOutputDir("scene_view_script");
    for (const char* name : {"stage_1", "stage_2", "match_2"}) fs::remove(dir / (std::string(name) + ".png"));
    GameHarness game;
    ASSERT_TRUE(game.BootToMainPage(kDebug));
    EXPECT_EQ(game.Drive().PlayScript(script, kScript), 0);
    EXPECT_TRUE(MainPageShown());
    EXPECT_EQ(Tools(), nullptr);
    EXPECT_TRUE(UIGuide::instance() && Shows(UIGuide::instance()));  // the tutorial goes on
    std::vector<Picture> shots;
    for (const char* name : {"stage_1", "stage_2", "match_2"}) {
        auto picture = ReadPng((dir / (std::string(name) + ".png")).string());
        ASSERT_TRUE(picture) << name;
        shots.push_back(std::move(*picture));
    }
    EXPECT_GT(Differing(shots[0], shots[1]), 0.1);
    EXPECT_GT(Differing(shots[1], shots[2]), 0.1);
}

TEST_F(SceneViewGameTest, WithoutTheDebugSwitchTheKeysBuildNothing) {
    const std::string script = WithTestOutputDir(testdata::ReadFile(fs::path(DRIFT_SOURCE_DIR) / kScript),
                                                 kScriptShotDir, "scene_view_off");
    GameHarness game;
    game.SavePlayerPastTutorial();
    ASSERT_TRUE(game.BootToMainPage());
    eng::LogCapture log;
    EXPECT_EQ(game.Drive().PlayScript(script, kScript), 1);  // the wait for the preview
    EXPECT_TRUE(log.Contains("wait: no active object at SceneViewTools"));
    EXPECT_EQ(Tools(), nullptr);
    EXPECT_TRUE(MainPageShown());
    EXPECT_EQ(ShownRoadPieces(), 0u);
}

}  // namespace
