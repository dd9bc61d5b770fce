// EndlessRaceMode: the race mode of the endless race on an EndlessMapCreator road. It wires the
// builder to the race: the run length and the top speed go through the race car manager, a laid
// group's pickups through the pickup manager, a region's look through the weather (faded in, with
// the car headlights at night) and the ground colour through the mode. The road is extended and
// trimmed every frame the race runs; one revive per run is offered once the car has driven
// "cfg_EndlessStartReiviveLength".
#pragma once

#include <glm/vec4.hpp>

#include "race/modes/RaceMode.h"
#include "race/track/EndlessMapCreator.h"

class EndlessRaceMode : public RaceMode {
public:
    explicit EndlessRaceMode(GridBuffer* gridBuffer = nullptr);

    // The base, then straight into the countdown (no hint page).
    bool StartMode() override;
    void UpdateMode() override;
    // Whether a death may be offered a revive: the car has driven the revive length and the run's
    // revive is left. Asking uses the revive up.
    bool CanRevive() override;
    // The base; the first region's top speed; a fresh start gets its revive back; a cached ground
    // colour goes to the plane made now.
    void OnRaceStart(bool isRestart) override;
    // Without a plane the colour is cached; with one it takes the colour.
    void SetGroundColor(const glm::vec4& color) override;

    EndlessMapCreator& Endless() { return static_cast<EndlessMapCreator&>(*mapCreator); }
    int ReviveCount() const { return m_nCurReiviveCount; }
    const glm::vec4& ColorCache() const { return colorCache; }

private:
    int m_nCurReiviveCount = 1;
    glm::vec4 colorCache{-1.0f, -1.0f, -1.0f, 1.0f};  // red below 0: none
};
