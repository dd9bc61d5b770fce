// RaceProgress: what the race's progress page shows, without its widgets. Each tick it is told
// the race's kind and state and answers the progress text to write, or nothing when the text
// stays as it is: in endless races the whole metres driven and, once per showing, whether the
// new-record text appears; in stage and match races the track's percent, and after the finish a
// count-up by one per tick from the last percent shown to 100.
#pragma once

#include <optional>
#include <string>

class RaceProgress {
public:
    struct Tick {
        bool endless = false;
        bool finished = false;   // the player car crossed the finish line
        int percent = 0;         // the track's percent done (stage and match races)
        float runDistance = 0;   // metres driven (endless races)
        float bestDistance = 0;  // the player's best endless distance
    };
    struct Shown {
        std::optional<std::string> text;  // the new progress text, when it changes
        bool showRecord = false;          // the new-record text appears now
    };

    // A new showing: nothing shown yet, the record text hidden.
    void Reset();
    Shown OnTick(const Tick& t);

    bool RecordShown() const { return bIsNewRecordTextShow; }

    // A speed with two decimals and "km/h".
    static std::string SpeedText(float value);
    // An adaptive speed in km/h: speed x 3600 / 500, as SpeedText.
    static std::string AdaptiveSpeedText(float speed) { return SpeedText(speed * 3600.0f / 500.0f); }

    int nProgressCache = -1;
    int nProgressMileCache = -1;
    int lastProgress = 0;
    int addProgress = 0;
    bool bIsNewRecordTextShow = false;
};
