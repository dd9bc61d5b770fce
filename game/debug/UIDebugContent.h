// UIDebugContent: the tester's cheat panel (template "UIPrefab/UIDebugContent", Mask layer),
// opened by UIDebug's button. It binds the eight input fields with their colour images, checks
// each on every change (DebugPanelRules: the nearest bound written back into the field, red for a
// text that is not a value, apply enabled only while every field is valid) and forwards its
// buttons: apply, skip the tutorial (enabled exactly while it is not complete, set at each show),
// reset the dustbin hint, open the web activity page, and clear all data after its confirmation.
#pragma once

#include <array>

#include "game/debug/DebugPanelRules.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class InputField;
}  // namespace eng

class UIDebugContent : public UIPage {
public:
    static constexpr const char* kPageName = "UIDebugContent";
    // The field and image of each DebugPanelRules::Field, below "Content (1)/".
    static constexpr std::array<const char*, DebugPanelRules::kFieldCount> kInputPaths = {
        "InputField_car",     "InputField_level",  "InputField_stage",     "InputField_cion",
        "InputField_diamond", "InputField_CarNum", "InputField_AdCoinNum", "InputField_MultiCarNum"};
    static constexpr std::array<const char*, DebugPanelRules::kFieldCount> kImagePaths = {
        "Image_car",     "Image_level",  "Image_stage",  "Image_cion",
        "Image_diamond", "Image_carNum", "Image_AdCoin", "Image_MultiCarNum"};

    UIDebugContent();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    // The checks of one field's text, as on every change.
    void OnFieldChanged(DebugPanelRules::Field field, const std::string& text);
    void OnApply();
    void OnSkipGuide();
    void OnResetTrashGuide();
    void OnOpenWebView();
    void OnClearAsk();
    void OnClearCancel();
    void OnClearConfirm();

    std::array<eng::Ref<eng::InputField>, DebugPanelRules::kFieldCount> inputs;
    std::array<eng::Ref<eng::Image>, DebugPanelRules::kFieldCount> images;
    eng::Ref<eng::Button> yesBtn, skipGuideBtn, cleanBtn;
    eng::Ref<eng::GameObject> CleanDataTips;
    DebugPanelRules rules;
    DebugPanelRules::Limits limits;

private:
    void Close();
};
