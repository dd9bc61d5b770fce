// NormalRaceMode: the race mode of stage and match races on a StageMapCreator track. It opens the
// tutorial's stage hint or the first match hint before the countdown, sets the adaptive top
// speed and answers the revive offer from the configured table of level ranges and progress.
#pragma once

#include <string_view>
#include <vector>

#include "race/modes/RaceMode.h"
#include "race/track/MapNormalSpeed.h"
#include "race/track/StageMapCreator.h"

class NormalRaceMode : public RaceMode {
public:
    struct ReviveRate {
        int minMapLevel = 0;
        int maxMapLevel = 0;
        int rate = 0;
    };

    explicit NormalRaceMode(GridBuffer* gridBuffer = nullptr);

    bool StartMode() override;
    void OnRaceStart(bool isRestart) override;
    bool CanRevive() override;
    // The plane spans the track: centred halfway to the finish, as wide as the way there.
    void CreateSceneBottom() override;
    // The plane takes the level's ground colour (the argument is not used).
    void SetGroundColor(const glm::vec4& color) override;

    // The revive table of "can_revive_percentage".
    void LoadReviveData();
    // Entries "min,max,rate" separated by ";"; entries with fewer than three integers are skipped.
    static std::vector<ReviveRate> ParseReviveData(std::string_view text);
    // The offer for a stage level at a progress percent: the first entry whose range holds the
    // level decides (progress >= rate); no entry: no offer.
    static bool CanReviveAt(const std::vector<ReviveRate>& table, int mapLevel, int progressPercent);

    MapNormalSpeed& GetMapNormalSpeed() { return m_MapNormalSpeed; }
    StageMapCreator& Stage() { return static_cast<StageMapCreator&>(*mapCreator); }
    const std::vector<ReviveRate>& ReviveData() const { return m_ReiviveData; }

private:
    // The whole-number percent of the track the player car has done.
    static int ProgressPercent();

    MapNormalSpeed m_MapNormalSpeed;
    std::vector<ReviveRate> m_ReiviveData;
};
