/*
 * Creates, places and retires the cars of a race and passes race-wide orders on to them. m_CurCar
 * is the car being followed and driven, CarAIList keeps the AI cars for reuse between races, and
 * m_CurRaceCarList is the field of a match, which IsPlayerFirst sorts in place. In a match
 * CreatePlayerCar sets up the player first and then spawns the AI cars around it. Orders to the AI
 * cars skip the free ones, which wait in CarAIList without taking part.
 */
#include "race/car/RaceCarMgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/CommonTool.h"
#include "foundation/DeviceInfo.h"
#include "foundation/NumberText.h"
#include "foundation/ResourceMgr.h"
#include "race/car/CarRaceQuery.h"
#include "race/car/RaceCarEffects.h"
#include "race/world/CameraMgr.h"
#include "race/world/RaceLayers.h"

namespace {
using CarRaceQuery::Match;

// The race car's box: the car templates' body, 1.8 wide, 4 long, from the wheels' ground up to
// the roof, its bottom on the car's origin.
const glm::vec3 kCarBoxSize{1.8f, 1.0f, 4.0f};
const glm::vec3 kCarBoxCenter{0.0f, 0.5f, 0.0f};
}  // namespace

namespace {
constexpr const char* kAICaDeltaDis = "AICaDeltaDis";
constexpr const char* kAICarNum = "AICarNum";
constexpr int kDefaultAICarNum = 3;
}  // namespace

// The gap between AI cars is read once, so a later change of the setting does not reach this
// manager.
RaceCarMgr::RaceCarMgr() : fAiDeltaLength(ConfKey::GetFloat(kAICaDeltaDis)) {}

eng::GameObject* RaceCarMgr::CarRoot() {
    if (!m_CarRoot) m_CarRoot = eng::GameObject::Create(kCarRootName);
    return m_CarRoot.Get();
}

// Adds only what is missing: a car that brings its own body or box keeps it with its own size.
void RaceCarMgr::AddRaceBody(eng::GameObject* car) {
    car->SetLayer(RaceLayers::kRaceCar);
    if (!car->GetComponent<eng::Rigidbody>()) car->AddComponent<eng::Rigidbody>();
    if (!car->GetComponent<eng::BoxCollider>()) {
        auto* box = car->AddComponent<eng::BoxCollider>();
        box->SetSize(kCarBoxSize);
        box->SetCenter(kCarBoxCenter);
    }
}

CarControl* RaceCarMgr::MakeRaceCar(eng::GameObject* car, bool isPlayer) {
    if (!car) return nullptr;
    AddRaceBody(car);
    (void)isPlayer;
    CarControl* control = car->GetComponent<CarControl>();
    // A prefab may already carry its control; a second one on the same object would drive the car
    // twice.
    return control ? control : car->AddComponent<CarControl>();
}

void RaceCarMgr::CreatePlayerCar(bool isRestart) {
    float runDis = 0;
    if (CarControl* old = m_CurCar.Get()) {
        if (isRestart) {
            // The distance has to be read before the old car is destroyed; the new car gets it
            // through ResetRunDis below. Without a restart, or without an old car, the count
            // begins at 0.
            runDis = old->fDisCache();
            // Sends the last race's AI cars out of the race first, so that SpawnAICars can pick
            // them up again below.
            ClearAICars();
        }
        old->RecycleHeadInfo();
        eng::GameObject::Destroy(&old->GetGameObject());
        m_CurCar.Reset();
        // Replacing a car takes up the player's current choice. With no car to replace, an id from
        // an earlier race is kept, and only a negative one, meaning none yet, is filled in.
        m_LastUseCarId = PlayerDataHolder::Get().iCurUsedCarId;
    } else if (m_LastUseCarId < 0) {
        m_LastUseCarId = PlayerDataHolder::Get().iCurUsedCarId;
    }
    const CarCfg desc = ConfigMgr::GetInstance().GetCar(m_LastUseCarId);
    eng::GameObject* go = Match() ? ResourceMgr::LoadNewCar(desc.model) : ResourceMgr::LoadCar(desc.model);
    CarControl* car = MakeRaceCar(go, true);
    // When the model does not load, m_CurCar stays empty, and the other methods treat that as
    // having no car.
    if (!car) return;
    m_CurCar = car;
    // Must come before SpawnAICars, which lays out the grid from the player's position and
    // heading.
    PlaceCar(car->GetTransform(), isRestart, true);
    car->GetTransform().SetLocalScale(glm::vec3(desc.mapScale));
    car->Init(desc);
    car->ResetRunDis(runDis);
    if (CameraMgr* cam = CameraMgr::Inst()) cam->SetTarget(car);
    if (Match()) {
        m_CurRaceCarList.clear();
        m_CurRaceCarList.push_back(car);
        car->InitPlayerMark();
        m_TestCarNum = GetAICarNum();
        SpawnAICars();
    }
}

// Picks the entry for the performance grade: with "2,3,5", grade 2 gives 3, grade 0 counts as 1
// and gives 2, and grade 9 counts as 3 and gives 5. A setting without exactly three parts gives
// the default of 3, while an entry that is no number gives 0.
int RaceCarMgr::AICarNumFor(std::string_view setting, int grade) {
    const std::vector<std::string> parts = CommonTool::SplitToStringArray(setting, ',');
    if (parts.size() != 3) return kDefaultAICarNum;
    const int at = std::clamp(grade, 1, 3) - 1;
    return NumberText::ParseInt32(parts[size_t(at)]).value_or(0);
}

int RaceCarMgr::GetAICarNum() const {
    return AICarNumFor(ConfKey::GetString(kAICarNum), DeviceInfo::Instance().GetPerfGrade());
}

// Pairs of cars go to opposite corners, one step further out per pair. With d = 4, cars 0 and 1
// stand at (4, 0, 4) and (-4, 0, -4), cars 2 and 3 at (8, 0, 8) and (-8, 0, -8). The offsets run
// along the world axes and do not turn with the player's car.
glm::vec3 RaceCarMgr::AIStartOffset(int i, float d) {
    const float g = d * float((i - i % 2 + 2) / 2);
    return i % 2 == 0 ? glm::vec3(g, 0, g) : glm::vec3(-g, 0, -g);
}

void RaceCarMgr::SpawnAICars() {
    CarControl* player = m_CurCar.Get();
    if (!player) return;
    const glm::vec3 p = player->GetTransform().Position();
    const glm::vec3 f = player->GetTransform().Forward();
    const int carId = m_LastUseCarId;
    for (int i = 0; i < m_TestCarNum; ++i) {
        const CarAILevelCfg level = ConfigMgr::GetInstance().GetCarAILevel(i + 1);
        if (level.RandomDict.empty())
            eng::Log::Warn("[Race] AI level " + std::to_string(i + 1) + " has no level offsets: offset 0");
        else if (level.WeightSum() == 0)
            eng::Log::Warn("[Race] AI level " + std::to_string(i + 1) + " weighs nothing: its first offset");
        // The AI's car is the player's car id shifted by a random level offset; CreateAICar clamps
        // the sum to the valid ids.
        CarAIControl* ai =
            CreateAICar(carId + level.PickRandomLevel(), p + AIStartOffset(i, fAiDeltaLength), f);
        // A car that failed to load is left out, and its place on the grid stays empty.
        if (!ai) continue;
        ai->SetAiAddSpeed(level.Aispeed);
        m_CurRaceCarList.push_back(ai);
    }
}

// Reuses a free AI car with the same id or loads a new one; null only when the model does not
// load. Both ways end with the car placed, initialised and in the Wait state, so a caller need not
// know which it got.
CarAIControl* RaceCarMgr::CreateAICar(int carId, const glm::vec3& position, const glm::vec3& forward) {
    const int id = std::clamp(carId, 0, ConfKey::GetInt(ConfKey::MaxCarLevel));
    // Cars destroyed meanwhile are dropped first, because the search below uses the references
    // without checking them.
    std::erase_if(CarAIList, [](const eng::Ref<CarAIControl>& c) { return !c; });
    CarAIControl* car = nullptr;
    for (auto& ai : CarAIList)
        if (ai->isInvailAI() && ai->CurDesc().ID == id) {
            car = ai.Get();
            break;
        }
    if (car) {
        // A copy, so that Clear cannot alter the record that Init is given afterwards.
        const CarCfg desc = car->CurDesc();
        car->GetTransform().SetLocalScale(glm::vec3(desc.mapScale));
        car->GetTransform().SetPosition(position);
        car->GetTransform().SetRotation(eng::LookRotation(forward));
        // A reused car starts at rest, as a new one does: nothing of its last race's fall or
        // tumble carries over.
        if (auto* body = car->GetComponent<eng::Rigidbody>()) {
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
        car->Clear();
        car->Init(desc);
    } else {
        const CarCfg desc = ConfigMgr::GetInstance().GetCar(id);
        eng::GameObject* go = ResourceMgr::LoadNewCar(desc.model);
        if (!go) return nullptr;
        go->SetParent(CarRoot(), false);
        AddRaceBody(go);
        go->GetTransform().SetLocalScale(glm::vec3(desc.mapScale));
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetRotation(eng::LookRotation(forward));
        car = go->AddComponent<CarAIControl>();
        go->AddComponent<RaceCarEffects>();  // Init builds its effects
        car->Init(desc);
        CarAIList.push_back(car);
    }
    car->SetAIState(AIState::Wait);
    return car;
}

// Puts the existing car back without building a new one. Since isInit is false, PlaceCar moves it
// only on a restart of an endless race; otherwise it stays where it is and just faces down the
// track again.
void RaceCarMgr::ResetPlayerCar(bool isRestart) {
    CarControl* car = m_CurCar.Get();
    if (!car) return;
    car->Clear();
    PlaceCar(car->GetTransform(), isRestart, false);
    car->GetGameObject().SetActive(true);
}

// An endless restart continues at the continue point, even for a newly made car; otherwise only a
// new car goes to the start.
void RaceCarMgr::PlaceCar(eng::Transform& car, bool isRestart, bool isInit) {
    car.Owner()->SetParent(CarRoot(), false);
    if (isRestart && CarRaceQuery::Endless())
        car.SetPosition(CarRaceQuery::ContinuePos());
    else if (isInit)
        car.SetPosition(CarRaceQuery::StartPos());
    // Half a turn makes the car face -Z, the same heading CreateTestCar passes as (0, 0, -1).
    car.SetLocalEulerAngles({0, 180, 0});
}

void RaceCarMgr::CreateTestCar(int carId) {
    // The new car first: the one that drove the last level is still in its finish (this runs
    // from there) and must not be the one reused.
    CarAIControl* car = CreateAICar(carId, CarRaceQuery::StartPos(), {0, 0, -1});
    if (!car) return;
    car->SetAiAddSpeed(0);  // a reused match car keeps its level's extra speed otherwise
    // Reuse may hand back the current car itself, which must then not be retired.
    if (CarControl* old = m_CurCar.Get(); old && old != car) {
        // The last level's test car goes back to the free AI cars; a player car (a race before
        // the test switch) goes away.
        if (old->isAI()) {
            old->LeaveRace();
        } else {
            old->RecycleHeadInfo();
            eng::GameObject::Destroy(&old->GetGameObject());
        }
    }
    m_CurCar = car;
    if (CameraMgr* cam = CameraMgr::Inst()) cam->SetTarget(car);
}

// The speed is kept even when there is no car yet. Each racing AI car gets its own extra on top:
// at speed 30, one with an extra of 2 is limited to 32.
void RaceCarMgr::SetPlayerMaxSpeed(float speed) {
    playerCarMaxSpeed = speed;
    CarControl* car = m_CurCar.Get();
    if (!car) return;
    car->SetMaxMoveSpeed(speed);
    for (auto& ai : CarAIList)
        if (CarControl* a = ai.Get(); a && !a->IsFreeAI()) a->SetMaxMoveSpeed(speed + a->AiAddSpeed());
}

void RaceCarMgr::StartPlayAll() {
    if (CarControl* car = m_CurCar.Get()) car->StartPlay();
    for (auto& ai : CarAIList)
        if (CarControl* a = ai.Get(); a && !a->IsFreeAI()) a->StartPlay();
}

void RaceCarMgr::OnPress() {
    if (CarControl* car = m_CurCar.Get()) car->OnDown();
}

void RaceCarMgr::OnRelease() {
    if (CarControl* car = m_CurCar.Get()) car->OnUp();
}

void RaceCarMgr::ClearAICars() {
    for (auto& ai : CarAIList)
        if (CarControl* a = ai.Get(); a && !a->IsFreeAI()) a->LeaveRace();
}

void RaceCarMgr::PauseAICars() {
    for (auto& ai : CarAIList)
        if (CarControl* a = ai.Get(); a && !a->IsFreeAI()) a->Pause();
}

void RaceCarMgr::ResumeAICars() {
    for (auto& ai : CarAIList)
        if (CarControl* a = ai.Get(); a && !a->IsFreeAI()) a->Resume();
}

void RaceCarMgr::EnableCarLights(bool on) {
    if (CarControl* car = m_CurCar.Get()) car->EnableLight(on);
    for (auto& ai : CarAIList)
        if (CarControl* a = ai.Get(); a && !a->IsFreeAI()) a->EnableLight(on);
}

float RaceCarMgr::GetRunDistance() const {
    const CarControl* car = m_CurCar.Get();
    return car ? car->fDisCache() : 0.0f;
}

float RaceCarMgr::GetRunLength() const {
    const CarControl* car = m_CurCar.Get();
    if (!car || !CarRaceQuery::Playing()) return 0;
    return car->curRunLength() - CarRaceQuery::StartLength();
}

int RaceCarMgr::GetProgressPercent() const {
    const CarControl* car = m_CurCar.Get();
    if (!car) return 0;
    const float total = CarRaceQuery::TotalLength();
    // A track without length has no progress to show.
    if (total <= 0) return 0;
    // The stretch of FinishLength counts as already done at the start. With start 50, finish 20,
    // total 400 and a run length of 230, done is 200 and the result 50.
    const float done = car->curRunLength() - CarRaceQuery::StartLength() + CarRaceQuery::FinishLength();
    // Rounding down keeps 99.9 at 99, so 100 shows only once the full length is covered; driving
    // on beyond it stays at 100.
    return std::min(100, int(std::floor(done / total * 100)));
}

// Finished cars come before the rest, the shortest time first. Among the others the one that has
// driven longer leads, since the time stops when a car dies. Finished times 40 and 42 and
// unfinished times 50 and 30 rank as 40, 42, 50, 30. A car without a race time counts as
// unfinished with time 0.
bool RaceCarMgr::CompareRaceRank(const CarControl& a, const CarControl& b) {
    const CarRaceTime* ta = a.CurCarRaceTime();
    const CarRaceTime* tb = b.CurCarRaceTime();
    const bool fa = ta && ta->IsFinished(), fb = tb && tb->IsFinished();
    const float ma = ta ? ta->m_FinishTime : 0, mb = tb ? tb->m_FinishTime : 0;
    if (fa != fb) return fa;
    if (fa) return ma < mb;
    return ma > mb;
}

bool RaceCarMgr::IsPlayerFirst() {
    // The comparison dereferences both cars, so references to destroyed ones have to go before the
    // sort.
    std::erase_if(m_CurRaceCarList, [](const eng::Ref<CarControl>& c) { return !c; });
    if (m_CurRaceCarList.empty()) return false;
    // Stable, so cars with equal times keep their order from one call to the next.
    std::stable_sort(
        m_CurRaceCarList.begin(), m_CurRaceCarList.end(),
        [](const eng::Ref<CarControl>& a, const eng::Ref<CarControl>& b) { return CompareRaceRank(*a, *b); });
    const CarControl* first = m_CurRaceCarList.front().Get();
    // Leading is not enough: the answer is true only once the player's car has finished.
    return !first->isAI() && first->CurCarRaceTime() && first->CurCarRaceTime()->IsFinished();
}

void RaceCarMgr::SetPlayerPose(const glm::vec3& position, const glm::vec3& direction) {
    CarControl* car = m_CurCar.Get();
    // A zero direction gives no heading to turn to, so the whole call is ignored and the position
    // stays as well.
    if (direction == glm::vec3(0.0f) || !car) return;
    car->GetTransform().SetPosition(position);
    car->GetTransform().SetRotation(eng::LookRotation(direction));
}
