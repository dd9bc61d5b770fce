// A match race world per test: the game scene's world and race manager over every packaged table,
// the match hint already seen, and stand-in pages that note what the race opens. Helpers start a
// match race at a level with a seeded random source, drive the player car through the turns of
// the track (the drift button timed from the grids, as StageAutoDrive does) and step until the
// cars are done.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "race/car/CarAIControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/world/RacePages.h"
#include "tests/common/StageAutoDrive.h"
#include "tests/race/RaceWorldFixture.h"
#include "ui/UIPage.h"

// A page without a template that writes down every show with its data.
class MatchProbePage : public UIPage {
public:
    using Log = std::vector<std::pair<std::string, std::any>>;
    explicit MatchProbePage(Log* log)
        : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None), m_log(log) {}
    void Active() override {
        UIPage::Active();
        m_log->emplace_back(name, m_data);
    }

private:
    Log* m_log;
};

class MatchRaceTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->LoadTables();
        GameWorld::Build();
        eng::GameObject::Create("RaceMgr")->AddComponent<RaceMgr>();
        game->Step(1);
        for (const char* name : {RacePages::UICountDown, RacePages::UIMacthEndFight, RacePages::UIPlayEffect,
                                 RacePages::UIGuideMatchFight, RacePages::UIResurgence})
            RacePages::Register(name, [this] { return std::make_unique<MatchProbePage>(&pages); });
        PlayerData& pd = PlayerDataHolder::Get();
        pd.iGuideId = GuideId::Complete;
        pd.IsShowGuideMatchFightPanel = true;
        race = RaceMgr::Inst();
    }
    void TearDown() override { game.reset(); }

    // Replaces one "conf" value (the table's first row stays first: a key it lacks reads empty).
    static void SetConf(const std::string& key, const std::string& value) {
        std::string text = "key\tvalue\n";
        const int rows = TableReader::GetRowCount("conf");
        for (int r = 0; r < rows; ++r) {
            const std::string k = TableReader::GetString("conf", r, "key");
            if (k != key) text += k + "\t" + TableReader::GetString("conf", r, "value") + "\n";
        }
        text += key + "\t" + value + "\n";
        TableReader::RemoveTable("conf");
        TableReader::LoadFromText(text, "conf");
        ConfigMgr::ResetForTests();
    }

    // A match race at `level` with the random source seeded; the cars sit through one frame (as
    // in the countdown) and then all start.
    CarControl* Start(int level, std::uint64_t seed) {
        game->Rt().Random().Seed(seed);
        PlayerDataHolder::Get().iMatchMapLevel = level;
        race->StartAINormal();
        game->Step(1);
        RaceCarMgr::Instance().StartPlayAll();
        turns = StageAutoDrive::TurnsOf(*race->RoadGrids());
        nextTurn = 0;
        return RaceCarMgr::Instance().GetCurCar();
    }
    // Gives every AI car of the race `add` more top speed than the player's (the packaged levels
    // keep them a little slower than the player).
    void FasterAICars(float add) {
        for (CarAIControl* a : AICars()) a->SetAiAddSpeed(add);
        RaceCarMgr::Instance().SetPlayerMaxSpeed(RaceCarMgr::Instance().PlayerCarMaxSpeed());
    }
    // The AI cars of the race, in spawn order.
    std::vector<CarAIControl*> AICars() {
        std::vector<CarAIControl*> out;
        for (auto& c : RaceCarMgr::Instance().CurRaceCarList())
            if (auto* ai = dynamic_cast<CarAIControl*>(c.Get())) out.push_back(ai);
        return out;
    }
    // Presses or releases for the player car when it reaches the next turn's start.
    void SteerPlayer() {
        CarControl* car = RaceCarMgr::Instance().GetCurCar();
        if (!car || nextTurn >= turns.size()) return;
        const StageAutoDrive::Turn& t = turns[nextTurn];
        const float r = car->CurMoveSpeed() * car->DriftControl;
        const glm::vec3 at = car->position();
        if ((t.press ? at.z : at.x) - r > t.across) return;
        if (t.press)
            RaceCarMgr::Instance().OnPress();
        else
            RaceCarMgr::Instance().OnRelease();
        ++nextTurn;
    }
    int Shown(const std::string& name) const {
        int n = 0;
        for (const auto& p : pages) n += p.first == name ? 1 : 0;
        return n;
    }

    std::unique_ptr<GameHarness> game;
    RaceMgr* race = nullptr;
    MatchProbePage::Log pages;
    std::vector<StageAutoDrive::Turn> turns;
    std::size_t nextTurn = 0;
};
