// The progress page's texts (see RaceProgress.h).
#include "race/modes/RaceProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void RaceProgress::Reset() {
    // No real percent or distance is -1, so the first tick writes its text even at 0.
    nProgressCache = -1;
    nProgressMileCache = -1;
    lastProgress = 0;
    addProgress = 0;
    bIsNewRecordTextShow = false;
}

RaceProgress::Shown RaceProgress::OnTick(const Tick& t) {
    Shown s;
    if (t.endless) {
        // Cuts to whole metres: 120.9 gives 120, so the text changes once per metre. Against a
        // best of 120.5 the record appears at 121.
        const int d = int(t.runDistance);
        if (d == nProgressMileCache) return s;
        nProgressMileCache = d;
        s.text = std::to_string(d) + "m";
        if (!bIsNewRecordTextShow && float(d) > t.bestDistance) {
            bIsNewRecordTextShow = true;
            s.showRecord = true;
        }
        return s;
    }
    if (t.finished) {
        ++addProgress;
        // From a last percent of 97 the ticks give 98, 99, 100 and then stay at 100.
        s.text = std::to_string(std::min(100, lastProgress + addProgress)) + "%";
        return s;
    }
    addProgress = 0;
    if (t.percent == nProgressCache) return s;
    // Remembered as the point where the count-up after the finish begins.
    lastProgress = nProgressCache = t.percent;
    s.text = std::to_string(t.percent) + "%";
    return s;
}

std::string RaceProgress::SpeedText(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2fkm/h", double(value));
    return buf;
}
