// The main page's race buttons: a race that starts closes the main page; a locked mode or a
// missing ticket keeps the page and starts nothing.
#include "GarageFixture.h"
#include "garage/main/RaceButtons.h"

namespace {

// Taps the stage, endless and match buttons and checks whether the main page closes, with
// recording callbacks placed in the link slots that start a race. Each callback notes which race
// was asked for and, while raceStarts is true, marks a race as playing. The tests then compare
// that record with whether the page still shows.
class RaceButtonsTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        GarageLinks::Slots& links = GarageLinks::Links();
        links.startNormal = [this] { Start("stage"); };
        links.startEndless = [this] { Start("endless"); };
        links.startAINormal = [this] { Start("match"); };
    }
    // Records the call even when raceStarts is false, so a test can tell a start that ran no race
    // from a tap that never reached its slot.
    void Start(const char* race) {
        started.push_back(race);
        if (raceStarts) GarageLinks::SetRacePlaying(true);
    }
    std::vector<std::string> started;
    bool raceStarts = true;
};

TEST_F(RaceButtonsTest, EachOpenRaceStartsAndClosesTheMainPage) {
    struct Case {
        const char* race;
        void (*click)();
    };
    Player().SetIMapLevel(10);
    Player().iCurEndlessNum = 2;
    for (const Case& c :
         {Case{"stage", &RaceButtons::ClickFight}, Case{"endless", &RaceButtons::ClickEndless},
          Case{"match", &RaceButtons::ClickMatch}}) {
        SCOPED_TRACE(c.race);
        UIGameMain* page = ShowMain();
        ASSERT_TRUE(page->IsShowing());
        // The cases share one fixture, so the record and the playing flag left by the previous
        // race are cleared before the next tap.
        started.clear();
        GarageLinks::SetRacePlaying(false);
        c.click();
        Step();
        EXPECT_EQ(started, std::vector<std::string>{c.race});
        EXPECT_FALSE(page->IsShowing());
    }
}

TEST_F(RaceButtonsTest, AStartThatRunsNoRaceKeepsTheMainPage) {
    raceStarts = false;  // as the modes that are not there yet
    Player().SetIMapLevel(10);
    Player().iCurEndlessNum = 2;
    UIGameMain* page = ShowMain();
    RaceButtons::ClickEndless();
    RaceButtons::ClickMatch();
    Step();
    EXPECT_EQ(started, (std::vector<std::string>{"endless", "match"}));
    EXPECT_TRUE(page->IsShowing());
}

TEST_F(RaceButtonsTest, ALockedModeOrNoTicketKeepsTheMainPage) {
    UIGameMain* page = ShowMain();
    Player().SetIMapLevel(1);  // before "endlessOpen" and "matchOpen"
    RaceButtons::ClickEndless();
    RaceButtons::ClickMatch();
    Player().SetIMapLevel(10);
    // Level 10 opens the mode, so only the ticket count of 0 stops this tap.
    Player().iCurEndlessNum = 0;
    RaceButtons::ClickEndless();
    Step();
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(page->IsShowing());
    EXPECT_EQ(GarageLinks::CountPage("UIGetTicket"), 1);
}

}  // namespace
