// UICarModel: the car-model page (template "UIPrefab/UICarModel", Fixed layer, scale pop, fading
// background), opened by the main page's model button through the page link by its name. It
// lists the models in pages of six cells on a snapping pager with page dots, shows the chosen
// model as the preview figure (drawn by the preview camera into "Content/RawModelImage"), its
// bonus lines and, for a locked model, how to unlock it. Choosing an unlocked model uses it at
// once; a locked video model takes a rewarded video from its cell's button, which then rests for
// "Car_Model_video_time" seconds. The rules of what a cell and the texts show are
// CarModelPageRules'; the unlocks and the video count are CarModelMgr's.
#pragma once

#include <vector>

#include "foundation/MessageMgr.h"
#include "progression/carmodels/CarModelItem.h"
#include "progression/carmodels/CarModelPageRules.h"
#include "ui/UIPage.h"

class UICenterOnChild;
namespace eng {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace eng

class UICarModel : public UIPage {
public:
    static constexpr const char* kPageName = "UICarModel";
    static constexpr const char* kTimerKey = "StartCarModelCoolDown";

    static void Wire();

    UICarModel();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    void RefreshGroups();
    void SelectModelInUse();
    void OnChoose(CarModelItem* cell);
    void OnVideoClick();
    // The rewarded video's answer; a success waits for the ad road's count of the video.
    void OnVideoAnswer(bool ok);
    // After the count: the chosen cell's slot read again, the groups, the cool-down, the texts.
    void OnVideoResult(bool success);
    void OnDragEnd();
    void ShowUnlockText();
    void ShowPageDots();

    eng::Ref<eng::GameObject> m_AttDescObj, m_AttDescObjRoot, m_PageGroupRoot, m_PageImage, m_LockModelImage,
        m_Items, m_ItemsRoot, m_UICarModelLight;
    std::vector<eng::Ref<eng::Text>> m_AttDescTxtList;
    std::vector<eng::Ref<eng::Image>> m_PageImageList;
    eng::Ref<UICenterOnChild> centerOnChild;
    eng::Ref<eng::Button> m_CloseBtn;
    eng::Ref<eng::Text> m_OpenDescTxt;
    eng::Ref<eng::RawImage> rawModelImage;
    std::vector<CarModelItemGroup> m_CarModelItemsList;
    int m_LastIndex = 0;
    int m_CurChooseModelId = -1;
    eng::Ref<CarModelItem> m_CurChooseItem;
    bool m_IsInit = false;
    int m_VideoBtnIntervalMaxTime = 2;
    CarModelCoolDown coolDown;

private:
    void UseModel(int id);
    void ShowAttributes(const CarModelCfg& row);
    void StartCoolDown();
    void OnCoolDownTick();
    void PlacePager();
    bool m_videoPending = false;
    eng::Ref<eng::GameObject> m_fillers[2];  // a successful video waits for the manager's count
    SubscriptionSet m_bus;
};
