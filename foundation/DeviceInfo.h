// DeviceInfo: a snapshot of the device the game runs on and the performance grade derived from
// it (1 low, 2 medium, 3 high), which scales race difficulty.
#pragma once

#include "engine/core/Services.h"

class DeviceInfo {
public:
    int graphicsMemorySize = 0;   // MB (the engine reports no graphics memory: 0)
    int graphicsShaderLevel = 0;  // 20 = level 2.0
    int processorCount = 0;
    int processorFrequency = 0;  // MHz
    int systemMemorySize = 0;    // MB

    static DeviceInfo FromFacts(const eng::DeviceFacts& facts);

    // The snapshot of the current runtime's device, taken on first access.
    static DeviceInfo& Instance();
    // Takes a new snapshot of the current runtime's device.
    static void Capture();
    static void ResetForTests();

    // 1 when the shader level is below 20, or 3 cores or fewer, or below 1500 MHz, or below
    // 4000 MB; else 3 with at least 5001 MB, above 2000 MHz and at least 7 cores; else 2.
    int GetPerfGrade() const;
};
