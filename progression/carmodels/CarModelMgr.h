// CarModelMgr: the car models of the player (one per context, created on first use). It keeps
// the unlock state in the player state (`CarModelDataDic`, `CarModelUseId`), answers the reward
// code's bonus queries, runs the unlock checks when a watched value changes, counts rewarded
// videos for the video models, builds the model page's pages of 6 slots, and owns the figure in
// use beside the garage ("CarModelRoot"), the page's preview figure ("UICarModelRoot") and the
// cameras that draw them into the main page's and the model page's raw images.
//
// The rules are CarModelRules'; the manager applies them to the live state and the scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "progression/carmodels/CarModelRules.h"

class CarModel;

class CarModelMgr {
public:
    static constexpr int pageShowCount = CarModelRules::pageShowCount;
    // The pictures the figure cameras draw (the main page's and the model page's raw images).
    static constexpr int kSceneTexture = 12, kPreviewTexture = 13;
    static constexpr int kSceneTextureSize[2] = {180, 260}, kPreviewTextureSize[2] = {320, 400};

    // The manager; its first use runs InitRoots.
    static CarModelMgr& Instance();
    // Fills the garage's car-model slots and the ad road's video count.
    static void Wire();

    void InitRoots();
    // Unlocks every model of condition `c` whose value the player has reached; true when some
    // model of the condition is reached or was unlocked before.
    bool CheckUnlock(CarModelOpenCondition c);
    void OnRewardVideoWatched();
    float GetAttBonus(CarModelAttType k) const;
    bool HasAnyModel() const;
    void BuildPages(bool refresh);
    std::optional<CarModelSlot> FindSlot(int id) const;
    const CarModelPages& GetPages() const { return m_UICarModelDataList; }
    int GetCurModelId() const { return m_CurModelID; }

    // Figures.
    void ShowSceneModel();
    void PlaySceneTapAnim();
    void ShowModelCameras();
    void HideModelCameras();
    void ShowPreview();
    void HidePreview();
    void ShowPreviewModel(int id, bool locked);
    void PlayPreviewTapAnim();
    void StopPreviewAnim();

    // Called after every count of a rewarded video (the model page re-reads its slot then).
    std::function<void()> onVideoCounted;

    eng::Ref<eng::GameObject> m_CarModelRoot, m_UICarModelRoot;
    eng::Ref<CarModel> m_CurModel, m_CurUIModel;
    eng::Ref<eng::GameObject> m_UICarModelCameraObj, m_UICarCameraObj, m_UICarModelPanelCameraObj;
    int m_CurModelID = 1;
    int m_sceneModelId = 0;  // the model the scene figure shows (0 none)

private:
    // Instantiates the row's figure under `root`; null (logged) when the row or resource is missing.
    CarModel* MakeFigure(int id, eng::GameObject* root);
    void Adopt(int id);
    CarModelPages m_UICarModelDataList;
    bool m_pagesBuilt = false;
    bool m_init = false;
};
