/*
 * Clears the game's process-wide state class by class: pages and services first, then the
 * foundation and data managers, the garage and guide, and the resource cache last. Nothing
 * registers itself for this, so a new singleton needs its own line in the list.
 */
#include "foundation/startup/GameReset.h"

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/res/Resources.h"
#include "foundation/MessageMgr.h"
#include "foundation/ObjectPool.h"
#include "foundation/PoolHelper.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "foundation/TouchTool.h"
#include "foundation/startup/LoadingMgr.h"
#include "garage/EarningsMgr.h"
#include "garage/GarageLinks.h"
#include "garage/ItemDrag.h"
#include "garage/ShopMgr.h"
#include "progression/GuideMgr.h"
#include "services/AdsManager.h"
#include "services/ServerMgr.h"
#include "services/StatEvent.h"
#include "services/ThirdPartNotifacation.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

void ResetGameSingletons() {
    UIPageMgr::ResetForTests();
    TipsMgr::ResetForTests();
    MoneyFlyHelper::ResetForTests();
    AdsManager::ResetForTests();
    StatEvent::ResetForTests();
    ThirdPartNotifacation::ResetForTests();
    ServerMgr::ResetForTests();
    LoadingMgr::ResetForTests();
    MessageMgr::ResetForTests();
    TimerMgr::ResetForTests();
    ObjectPool::ResetForTests();
    PoolHelper::ResetForTests();
    // This only forgets the stored reference. The component stays in its runtime, where
    // GetInstance can find it again by searching the scenes.
    TouchTool::ResetForTests();
    ResourceMgr::ResetForTests();
    SoundMgr::ResetForTests();
    SaveTool::ResetForTests();
    PlayerDataHolder::ResetForTests();
    ConfigMgr::ResetForTests();
    TableReader::Clear();
    EarningsMgr::ResetForTests();
    ShopMgr::ResetForTests();
    GarageLinks::ResetForTests();
    GuideMgr::ResetForTests();
    // This static list is emptied directly, not through a reset function as with the managers
    // above.
    ItemDrag::AllListGame.clear();
    eng::Resources::ResetCounters();
    eng::Resources::ClearCache();
}
