// The device snapshot and its performance grade (see DeviceInfo.h).
#include "foundation/DeviceInfo.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "foundation/Context.h"

// Copies the engine's device facts into a snapshot kept in the game context and grades it. Capture
// stores a new snapshot, and Instance calls it when the context holds none, so later grades rest
// on stored values, not on fresh readings.
DeviceInfo DeviceInfo::FromFacts(const eng::DeviceFacts& facts) {
    DeviceInfo d;
    d.graphicsShaderLevel = facts.shaderLevel;
    d.processorCount = facts.processorCount;
    d.processorFrequency = facts.processorFrequencyMhz;
    d.systemMemorySize = facts.memoryMb;
    return d;
}

void DeviceInfo::Capture() {
    eng::Runtime* rt = eng::Runtime::Current();
    Context::Require().Set(std::make_shared<DeviceInfo>(FromFacts(rt ? rt->Device() : eng::DeviceFacts{})));
}

DeviceInfo& DeviceInfo::Instance() {
    if (!Context::FindOf<DeviceInfo>()) Capture();
    return *Context::FindOf<DeviceInfo>();
}

void DeviceInfo::ResetForTests() {
    if (Context* c = Context::Current()) c->Drop<DeviceInfo>();
}

int DeviceInfo::GetPerfGrade() const {
    // One weak value is enough for grade 1, so a snapshot still at its zero defaults grades 1.
    if (graphicsShaderLevel < 20 || processorCount <= 3 || processorFrequency < 1500 ||
        systemMemorySize < 4000)
        return 1;
    // All three must hold: 8 cores at 2400 MHz with 5000 MB still give 2.
    if (systemMemorySize >= 5001 && processorFrequency > 2000 && processorCount >= 7) return 3;
    return 2;
}
