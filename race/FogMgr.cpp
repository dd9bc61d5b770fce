// The scene fog (creation only so far).
#include "race/FogMgr.h"

#include <memory>

#include "foundation/Singleton.h"

FogMgr& FogMgr::Instance() {
    return Context::Of<FogMgr>();
}

void FogMgr::ResetForTests() {
    Singleton<FogMgr>::Reset();
}
