// The scene fog (creation only so far).
#include "race/FogMgr.h"

#include <memory>

namespace {
std::unique_ptr<FogMgr> g_fog;
}

FogMgr& FogMgr::Instance() {
    if (!g_fog) g_fog = std::make_unique<FogMgr>();
    return *g_fog;
}

void FogMgr::ResetForTests() {
    g_fog.reset();
}
