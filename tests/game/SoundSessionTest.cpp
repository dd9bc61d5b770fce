// The packaged clips as files (16-bit mono PCM, normalised without clipping, the engine loop
// without a seam), and the game's sounds heard through the silent mixer's record while the real
// game is played headless: the start-up finds a clip for every "sound" row; in the garage a purchase, a merge
// by dragging, a level-up, a sale on the bin and a page button each play their clip at that moment, and
// nothing plays with the sound switched off; a stage race counts down with beeps, runs the engine loop and,
// when the car flies off, stops it for the loss sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/SoundMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/main/UINewCar.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "tests/common/GameHarness.h"
#include "tests/common/SourceTree.h"
#include "tests/common/TempDataFolder.h"
#include "ui/UIPageMgr.h"

namespace {

using Names = std::vector<std::string>;

// The samples of a 16-bit mono PCM WAV with a plain 44-byte header, and its sample rate.
struct Pcm {
    int rate = 0;
    std::vector<int> samples;
};
Pcm ReadPcm(const std::string& bytes) {
    auto le = [&](size_t o, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(bytes[o + size_t(i)]);
        return v;
    };
    Pcm out;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(36, 4, "data")) return out;
    if (le(20, 2) != 1 || le(22, 2) != 1 || le(34, 2) != 16) return out;  // PCM, mono, 16-bit
    out.rate = int(le(24, 4));
    const size_t n = std::min<size_t>(le(40, 4), bytes.size() - 44) / 2;
    for (size_t i = 0; i < n; ++i) out.samples.push_back(int(int16_t(le(44 + 2 * i, 2))));
    return out;
}

TEST(PackagedSoundsTest, ClipsAreShortNormalisedMonoAndTheEngineLoopHasNoSeam) {
    namespace fs = std::filesystem;
    for (const char* name : {"BuyCar", "Car01", "Drift01", "Lose01", "Merge", "Start01", "umenucl01",
                             "Victory01", "GetAward", "level_up"}) {
        SCOPED_TRACE(name);
        const Pcm pcm = ReadPcm(
            testdata::ReadFile(fs::path(DRIFT_SOURCE_DIR) / "assets/Sound" / (std::string(name) + ".wav")));
        ASSERT_TRUE(pcm.rate == 22050 || pcm.rate == 44100) << "not a 16-bit mono PCM WAV";
        const auto& s = pcm.samples;
        ASSERT_GT(s.size(), 100u);
        const double seconds = double(s.size()) / pcm.rate;
        EXPECT_LT(seconds, std::string(name) == "umenucl01" ? 0.1 : 1.5);
        const size_t n = s.size();
        // The bend at sample i, the samples taken round the end as a loop plays them.
        auto bend = [&](size_t i) { return std::abs(s[(i + n - 1) % n] - 2 * s[i] + s[(i + 1) % n]); };
        int peak = 0, inner = 0;
        for (size_t i = 0; i < n; ++i) {
            peak = std::max(peak, std::abs(s[i]));
            if (i > 0 && i + 1 < n) inner = std::max(inner, bend(i));
        }
        EXPECT_LT(peak, 32767 * 0.95) << "too close to clipping";
        EXPECT_GT(peak, 32767 * 0.5) << "not normalised";
        if (std::string(name) == "Car01") {
            // Looped, the wave runs on from the last sample into the first as smoothly as inside.
            EXPECT_LE(bend(n - 1), inner);
            EXPECT_LE(bend(0), inner);
        } else {
            EXPECT_LT(std::abs(s.front()), 100);  // one-shots start and end at silence
            EXPECT_LT(std::abs(s.back()), 100);
        }
    }
}

class SoundSessionTest : public ::testing::Test {
protected:
    void BootPastTutorial() {
        game.SavePlayerPastTutorial();
        ASSERT_TRUE(game.BootToMainPage());
        game.Step(2);
        game.Sounds().ClearRecord();
    }
    // The names played since the last call.
    Names Heard() {
        Names out = game.Sounds().PlayedNames();
        out.erase(out.begin(), out.begin() + long(seen));
        seen = game.Sounds().Record().size();
        return out;
    }
    static MergeCarMgr& Grid() { return *UIGameMain::Instance()->m_MergeCarMgr; }
    static std::vector<int> SlotsWith(int id) {
        std::vector<int> out;
        for (GunItem* s : Grid().GetItems())
            if (s->HasCar() && s->IsBoxOpen() && s->curgunid == id) out.push_back(s->index);
        return out;
    }
    // Drags the car of slot `from` onto slot `onto` and lets the merge animation end.
    void DragCar(int from, const std::string& onto) {
        ASSERT_TRUE(game.Drive().Drag("*/gunsNode/" + std::to_string(from) + "/gun_Icon", onto, 0.3));
    }
    void MergeTwoOnes() {
        const std::vector<int> ones = SlotsWith(1);
        ASSERT_GE(ones.size(), 2u);
        DragCar(ones[0], "*/gunsNode/" + std::to_string(ones[1]));
        EXPECT_EQ(Heard(), Names{"Merge"});  // at the drop, before the animation
        game.StepSeconds(0.5);
    }

    TempDataFolder folder;
    GameHarness game;
    size_t seen = 0;
};

TEST_F(SoundSessionTest, StartUpFindsAClipForEverySoundRow) {
    eng::LogCapture log;
    ASSERT_TRUE(game.BootToMainPage());
    EXPECT_TRUE(log.Contains("加载完毕。。。"));  // the chain ran to its end, every row looked up
    EXPECT_EQ(log.Count("声音不存在"), 0u);
    const auto& rows = ConfigMgr::GetInstance().GetSoundList();
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& row : rows) {
        auto clip = SoundMgr::ClipOf(row.eType);
        ASSERT_NE(clip, nullptr) << row.Name;
        EXPECT_FALSE(clip->file.empty()) << row.Name;
        EXPECT_GT(clip->length, 0.04f) << row.Name;
        EXPECT_LT(clip->length, 1.5f) << row.Name;
    }
}

TEST_F(SoundSessionTest, GarageActionsPlayTheirSoundsAtTheirMoments) {
    BootPastTutorial();
    PlayerData& p = PlayerDataHolder::Get();

    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy"));
        EXPECT_EQ(Heard(), Names{"BuyCar"}) << "purchase " << i;
    }
    MergeTwoOnes();
    EXPECT_EQ(SlotsWith(2).size(), 1u);
    EXPECT_EQ(Heard(), Names{});  // the merge's end is silent
    // The first car 2 opens the new car popup; its get button clicks as it closes the popup.
    ASSERT_TRUE(UIPageMgr::Get<UINewCar>() && UIPageMgr::Get<UINewCar>()->IsShowing());
    ASSERT_TRUE(game.Drive().Tap("*/UINewCar/Content/group_v/getButton"));
    game.StepSeconds(0.5);
    EXPECT_EQ(Heard(), Names{"umenucl01"});

    // One experience point short of the next level: the next merge raises it.
    const int level = p.iPlayerLv();
    p.iPlayerExp = EarningsMgr::GetUserLevelRow(level).level_up_exp - 1;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy"));
    EXPECT_EQ(Heard(), (Names{"BuyCar", "BuyCar"}));
    MergeTwoOnes();
    EXPECT_EQ(p.iPlayerLv(), level + 1);
    // The level-up page plays the fanfare as it shows; its collect clicks as it closes it.
    EXPECT_EQ(GarageLinks::CountPage("UILevelUp"), 1);
    EXPECT_EQ(Heard(), Names{"level_up"});
    game.StepSeconds(0.4);
    ASSERT_TRUE(game.Drive().Tap("*/UILevelUp/Content/group_v/CloseBtn"));
    game.StepSeconds(0.5);
    EXPECT_EQ(Heard(), Names{"umenucl01"});

    // A car sold on the bin, then a page button.
    DragCar(SlotsWith(2).front(), "*/btns/btnTrash");
    EXPECT_EQ(Heard(), Names{"BuyCar"});
    ASSERT_TRUE(game.Drive().Tap("*/rightTopNode/RankBtn"));
    EXPECT_EQ(Heard(), Names{"umenucl01"});

    // With the sound switched off nothing plays, purchases and clicks alike.
    p.SetPlaySound(false);
    ASSERT_TRUE(game.Drive().Tap("*/btns/btnOneKeyBuy"));
    ASSERT_TRUE(game.Drive().Tap("*/rightTopNode/RankBtn"));
    EXPECT_EQ(Heard(), Names{});
    for (const auto& played : game.Sounds().Record()) EXPECT_FALSE(played.loop) << played.name;
}

TEST_F(SoundSessionTest, AStageRaceBeepsRunsTheEngineLoopAndStopsItAtTheCrash) {
    BootPastTutorial();
    ASSERT_TRUE(game.Drive().Tap("*/centerNode/btnFight"));
    ASSERT_TRUE(game.StepUntil(
        [] {
            CarControl* car = RaceCarMgr::Instance().GetCurCar();
            return car && car->State() == CarState::Move;
        },
        10));
    // The Play button starts the countdown, whose first beep comes before the button's click
    // (a page button plays its click after its action); one beep per number, then the engine.
    const Names start = Heard();
    ASSERT_GE(start.size(), 4u);
    EXPECT_EQ(start[0], "Start01");
    EXPECT_EQ(start[1], "umenucl01");
    EXPECT_EQ(start.back(), "Car01");
    EXPECT_EQ(std::count(start.begin(), start.end(), "Start01"), long(start.size()) - 2);
    const auto& engine = game.Sounds().Record().back();
    EXPECT_TRUE(engine.loop);
    EXPECT_FALSE(engine.stopped);

    // Without presses the car flies off at the first turn.
    ASSERT_TRUE(game.StepUntil([&] { return game.Sounds().Record().size() > seen; }, 20));
    EXPECT_EQ(Heard(), Names{"Lose01"});
    for (const auto& played : game.Sounds().Record())
        if (played.name == "Car01") {
            EXPECT_TRUE(played.stopped);
        }
}

}  // namespace
