// The player's car models (see CarModelMgr.h).
#include "progression/carmodels/CarModelMgr.h"

#include <glm/glm.hpp>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "foundation/Context.h"
#include "foundation/GameTool.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "foundation/ResourceMgr.h"
#include "garage/model/GarageLinks.h"
#include "progression/carmodels/CarModel.h"
#include "progression/carmodels/UICarModel.h"
#include "services/AdSdks.h"
#include "services/ServerMgr.h"

namespace {

const std::vector<CarModelCfg>& Rows() {
    return ConfigMgr::GetInstance().GetCarModelList();
}

// A reference into the player data: a record written through it changes the player's own set.
CarModelRecords& Records() {
    return PlayerDataHolder::Get().CarModelDataDic();
}

// The scene object `name` at the top of the world, made when missing.
eng::GameObject* Root(const char* name) {
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return nullptr;
    if (eng::GameObject* go = rt->FindRoot(name)) return go;
    return eng::GameObject::Create(name);
}

// Unlike Root this makes nothing, so cameras and lights missing from the scene stay null and the
// callers pass over them.
eng::GameObject* FindInWorld(const char* name) {
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? rt->FindRoot(name) : nullptr;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// A figure camera (or light) in front of a root's figure, looking at its middle along the root's
// +z (the figure, turned by 180 degrees, faces it), upright in the root's frame. `distance` and
// `height` are in the root's units.
void PlaceBefore(eng::GameObject* go, const eng::GameObject* root, float height, float distance) {
    if (!go || !root) return;
    const eng::Transform& r = root->GetTransform();
    // The point goes through the root's transform, so its scale counts too: 8 units before a root
    // scaled by 1.5 are 12 in the world.
    go->GetTransform().SetPosition(r.TransformPoint({0, height, -distance}));
    go->GetTransform().SetRotation(r.Rotation());
}

}  // namespace

CarModelMgr& CarModelMgr::Instance() {
    CarModelMgr& mgr = Context::Of<CarModelMgr>();
    if (!mgr.m_init) {
        // Set before InitRoots runs, because that sends messages and may build a figure. A call to
        // Instance from there gets this manager back and does not start the set-up again.
        mgr.m_init = true;
        mgr.InitRoots();
    }
    return mgr;
}

// Fills the hooks through which the garage and the ads reach this manager. The lambdas capture
// nothing and ask for Instance when called, so storing them does not itself set up the roots.
void CarModelMgr::Wire() {
    GarageLinks::Slots& links = GarageLinks::Links();
    links.getAttBonus = [](int k) { return Instance().GetAttBonus(CarModelAttType(k)); };
    links.hasAnyModel = [] { return Instance().HasAnyModel(); };
    // The second argument goes unused: CheckUnlock reads the value to compare from the player data
    // itself, so that data must be up to date before the hook is called.
    links.checkUnlock = [](const std::string& name, int) {
        const std::optional<CarModelOpenCondition> c = CarModelRules::ConditionNamed(name);
        if (!c) {
            eng::Log::Warn("car model check of an unknown condition: " + name);
            return;
        }
        Instance().CheckUnlock(*c);
    };
    links.showSceneModel = [] { Instance().ShowSceneModel(); };
    links.playSceneTapAnim = [] { Instance().PlaySceneTapAnim(); };
    links.showModelCameras = [] { Instance().ShowModelCameras(); };
    links.hideModelCameras = [] { Instance().HideModelCameras(); };
    AdSdks::Get().carModelVideoWatched = [] { Instance().OnRewardVideoWatched(); };
    UICarModel::Wire();
}

// Order matters here: the roots get their transforms first, since the cameras and lights are
// placed from them, and the unlock checks come after that because they may put a figure under a
// root.
void CarModelMgr::InitRoots() {
    if (eng::GameObject* root = Root("CarModelRoot")) {
        root->GetTransform().SetPosition({30, 0, 0});
        root->GetTransform().SetLocalEulerAngles(glm::vec3(0));
        m_CarModelRoot = root;
    }
    if (eng::GameObject* root = Root("UICarModelRoot")) {
        eng::Transform& t = root->GetTransform();
        t.SetLocalPosition({-0.046f, 1.401f, -0.74f});
        t.SetLocalEulerAngles({-8.5f, 90, -83});
        t.SetLocalScale(glm::vec3(1.5f));
        m_UICarModelRoot = root;
    }
    m_UICarModelCameraObj = FindInWorld("UICarModelCamera");
    m_UICarCameraObj = FindInWorld("UICarCamera");
    m_UICarModelPanelCameraObj = FindInWorld("UICarModelPanelCamera");
    // The preview camera stays off until ShowPreview turns it on.
    SetActive(m_UICarModelPanelCameraObj, false);
    PlaceBefore(m_UICarModelCameraObj.Get(), m_CarModelRoot.Get(), 0.9f, 8);
    PlaceBefore(m_UICarModelPanelCameraObj.Get(), m_UICarModelRoot.Get(), 0.9f, 8);
    // The figures' point lights stand a little above and before them.
    PlaceBefore(m_UICarCameraObj.Get(), m_CarModelRoot.Get(), 2.0f, 2.5f);
    PlaceBefore(FindInWorld("UICarModelLight"), m_UICarModelRoot.Get(), 2.0f, 2.5f);
    // The preview camera sees a root scaled by 1.5 and a figure that raises its arms: a little
    // more room than the main page picture.
    if (eng::GameObject* cam = m_UICarModelPanelCameraObj.Get())
        if (auto* c = cam->GetComponent<eng::Camera>())
            c->SetOrthographicSize(c->OrthographicSize() * 1.5f * 1.12f);
    CarModelRules::CheckRows(Rows());
    // Goes through the conditions 1 to 7 once, so models whose goals the loaded player state
    // already meets are unlocked at start.
    for (int c = 1; c <= 7; ++c) CheckUnlock(CarModelOpenCondition(c));
    // Does nothing when one of the checks above unlocked a model, as the pages were then built
    // already.
    BuildPages(false);
}

// Records the models whose goal under this condition is met. The result tells whether the rules
// returned a row, not whether a model was newly unlocked; the message at the end follows the same
// test.
bool CarModelMgr::CheckUnlock(CarModelOpenCondition c) {
    PlayerData& p = PlayerDataHolder::Get();
    CarModelRecords& records = Records();
    const std::vector<const CarModelCfg*> reached =
        CarModelRules::Reached(Rows(), int(c), CarModelRules::ComparedValue(p, int(c)), records);
    if (reached.empty()) return false;
    bool unlocked = false;
    for (const CarModelCfg* row : reached) {
        // An existing record is kept as it is; writing it again would reset its fields.
        if (records.count(row->id)) continue;
        records[row->id] = CarModelInfo{row->id, 1, 0};
        eng::Log::Info("car model unlocked: " + std::to_string(row->id));
        // The first model unlocked goes into use when none is. If two unlock in one call, the
        // second finds the id set and leaves it.
        if (p.CarModelUseId <= 0) {
            p.CarModelUseId = row->id;
            ShowSceneModel();
        }
        unlocked = true;
    }
    if (unlocked) {
        // Done once after the loop, and before the message below, so listeners that read the pages
        // find the new models in them.
        BuildPages(true);
        ServerMgr::GetInstance().SyncCarModelDataList();
    }
    MessageMgr::Send(MessageKeys::UpdateOpenCarModel);
    return true;
}

void CarModelMgr::OnRewardVideoWatched() {
    // Without pages there is no slot to count the video for, so nothing is synced or reported
    // either.
    if (m_UICarModelDataList.empty()) return;
    std::vector<bool> unlockedSoFar;
    CarModelRules::CountVideo(Rows(), m_UICarModelDataList, Records(), unlockedSoFar);
    // Sends one message for each true entry, so several unlocks send several.
    for (bool any : unlockedSoFar)
        if (any) MessageMgr::Send(MessageKeys::UpdateOpenCarModel);
    // Synced even when nothing was unlocked, as a counted video can change the records by itself.
    ServerMgr::GetInstance().SyncCarModelDataList();
    if (onVideoCounted) onVideoCounted();
}

float CarModelMgr::GetAttBonus(CarModelAttType k) const {
    return CarModelRules::AttBonus(Rows(), Records(), int(k));
}

bool CarModelMgr::HasAnyModel() const {
    return CarModelRules::HasAny(Records());
}

// Keeps the pages until a caller asks for a refresh; a change to the records does not show in them
// before that.
void CarModelMgr::BuildPages(bool refresh) {
    if (m_pagesBuilt && !refresh) return;
    int adopt = 0;
    m_UICarModelDataList = CarModelRules::BuildPages(Rows(), Records(), adopt);
    m_pagesBuilt = true;
    // A non-zero id is the model the rules propose for use. It is taken up after the new list is
    // stored, since showing the figure belongs to a finished state.
    if (adopt) Adopt(adopt);
}

void CarModelMgr::Adopt(int id) {
    PlayerData& p = PlayerDataHolder::Get();
    // A model already in use has precedence over the proposed one.
    if (p.CarModelUseId > 0) return;
    p.CarModelUseId = id;
    ShowSceneModel();
}

// Searches the built pages, not the records, and returns a copy: changing it does not change the
// page. Empty slots are passed over, so their placeholder id cannot match.
std::optional<CarModelSlot> CarModelMgr::FindSlot(int id) const {
    for (const auto& page : m_UICarModelDataList)
        for (const CarModelSlot& slot : page)
            if (slot.state != CarModelSlot::Empty && slot.info.ID == id) return slot;
    return std::nullopt;
}

// Loads the figure of a model and stands it under the root. The returned component lives on the
// figure, so the caller removes the figure by destroying the component's owner. Null means no row,
// no root or no prefab, each logged.
CarModel* CarModelMgr::MakeFigure(int id, eng::GameObject* root) {
    const CarModelCfg* row = CarModelRules::Row(Rows(), id);
    if (!row || !root) {
        eng::Log::Warn("car model " + std::to_string(id) + ": no row or no root for its figure");
        return nullptr;
    }
    eng::GameObject* figure = ResourceMgr::LoadCharacter(row->model);
    if (!figure) {
        eng::Log::Error("car model " + std::to_string(id) + ": no figure \"Prefab/Character/" + row->model +
                        "\"");
        return nullptr;
    }
    figure->SetParent(root, false);
    // Only the figure cameras see it (the layer "UICar" on every part).
    int layer = eng::Layers::NameToLayer("UICar");
    // The layer is registered on first need; if that fails too, the figure keeps the layers it was
    // loaded with.
    if (layer < 0) layer = eng::Layers::Register("UICar");
    if (layer >= 0) GameTool::SetLayerRecursive(figure, layer);
    figure->GetTransform().SetLocalPosition(glm::vec3(0));
    // The half turn makes the figure face the camera, which PlaceBefore puts on the root's -z
    // side.
    figure->GetTransform().SetLocalEulerAngles({0, 180, 0});
    CarModel* model = figure->GetComponent<CarModel>();
    if (!model) model = figure->AddComponent<CarModel>();
    return model;
}

// Brings the scene figure in line with the model in use, so callers set CarModelUseId first and
// then call this. An id of 0 or below removes the figure and shows none.
void CarModelMgr::ShowSceneModel() {
    if (!m_CarModelRoot) m_CarModelRoot = Root("CarModelRoot");
    const int id = PlayerDataHolder::Get().CarModelUseId;
    // The figure of the model already shown stays as it stands (its animation goes on).
    if (m_CurModel && id == m_sceneModelId) return;
    if (m_CurModel) eng::GameObject::Destroy(m_CurModel->Owner());
    // Both fields are cleared before anything below can return, so after a failed load the next
    // call tries again and does not take the old figure for a current one.
    m_CurModel = nullptr;
    m_sceneModelId = 0;
    if (id <= 0) return;
    CarModel* model = MakeFigure(id, m_CarModelRoot.Get());
    if (!model) return;
    m_CurModel = model;
    m_sceneModelId = id;
}

void CarModelMgr::PlaySceneTapAnim() {
    if (m_CurModel) m_CurModel->PlayHuDong();
}

void CarModelMgr::ShowModelCameras() {
    SetActive(m_UICarModelCameraObj, true);
    SetActive(m_UICarCameraObj, true);
}

void CarModelMgr::HideModelCameras() {
    SetActive(m_UICarModelCameraObj, false);
    SetActive(m_UICarCameraObj, false);
}

// Root and camera are switched together, so the hidden preview is neither active nor drawn by its
// camera.
void CarModelMgr::ShowPreview() {
    eng::Log::Info("Show car model");
    SetActive(m_UICarModelRoot, true);
    SetActive(m_UICarModelPanelCameraObj, true);
}

void CarModelMgr::HidePreview() {
    eng::Log::Info("Hide car model");
    SetActive(m_UICarModelRoot, false);
    SetActive(m_UICarModelPanelCameraObj, false);
}

void CarModelMgr::ShowPreviewModel(int id, bool locked) {
    // The preview figure is rebuilt on each call, even for the same id, unlike the scene figure;
    // so a model that has just been unlocked starts afresh, without the lock.
    if (m_CurUIModel) eng::GameObject::Destroy(m_CurUIModel->Owner());
    m_CurUIModel = nullptr;
    if (!m_UICarModelRoot) m_UICarModelRoot = Root("UICarModelRoot");
    CarModel* model = MakeFigure(id, m_UICarModelRoot.Get());
    if (!model) return;
    m_CurUIModel = model;
    // A locked model stands frozen without its shadow; an open one greets with an interaction
    // straight away.
    if (locked)
        model->StopAnimation();
    else
        model->PlayHuDong();
}

void CarModelMgr::PlayPreviewTapAnim() {
    // The lock is tested here because CarModel::PlayHuDong does not test it: an accepted
    // interaction would set a locked figure moving again.
    if (m_CurUIModel && !m_CurUIModel->IsLock()) m_CurUIModel->PlayHuDong();
}

void CarModelMgr::StopPreviewAnim() {
    if (m_CurUIModel) m_CurUIModel->StopAnimation();
}
