// The tester's cheat panel (see UIDebugContent.h).
#include "game/debug/UIDebugContent.h"

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/MessageMgr.h"
#include "game/debug/DebugDataReset.h"
#include "garage/model/GarageLinks.h"
#include "ui/UIPageMgr.h"

namespace {

// Connects the cheat panel's widgets to DebugPanelRules, which judges and applies the texts, while
// this page keeps the colours, the buttons and the clear-data prompt. OnLoaded takes the limits,
// finds the widgets and binds the listeners; from then on an edit runs through OnFieldChanged,
// which colours the field and switches the apply button. OnApply gathers the texts and hands them
// over with the same limits. Inputs, images and validity flags share one index, the Field value,
// so the path tables must keep the enum's order.
const std::string kContent = "Content (1)/";

// The page's texts by the language keys of their labels.
constexpr struct {
    // Relative to kContent, which is put in front when OnLoaded fills the labels.
    const char* path;
    const char* key;
} kLabels[] = {
    {"TitleLabel", "DebugTitle"},
    {"Text_car", "DebugCar"},
    {"Text_level", "DebugLevel"},
    {"Text_stage", "DebugStage"},
    {"Text_cion", "DebugCoin"},
    {"Text_diamond", "DebugDiamond"},
    {"Text_carNum", "DebugCarNum"},
    {"Text_AdCoin", "DebugAdCoin"},
    {"Text_MultiCarNum", "DebugMatchLevel"},
    {"btns/yesBtn/Text", "DebugApply"},
    {"btns/guideBtn/Text", "DebugSkipGuide"},
    {"btns/clearBtn/Text", "DebugClearData"},
    {"btns/WebViewBtn/Text", "DebugWebView"},
    {"btns/testFight/Text", "DebugTrashGuide"},
    {"CleanDataTips/CleanDataTips/Text", "DebugClearAsk"},
    {"CleanDataTips/CleanDataTips/yesBtn/Text", "Confirm"},
    {"CleanDataTips/CleanDataTips/CancelBtn/Text", "Cancel"},
};

// A disabled button is drawn greyed, so a tester sees at once that it does nothing.
void SetEnabled(eng::Button* button, bool enabled) {
    if (!button) return;
    button->SetInteractable(enabled);
    if (auto* face = button->GetGameObject().GetComponent<eng::Image>())
        face->SetColor(enabled ? glm::vec4(1) : glm::vec4(0.45f, 0.45f, 0.45f, 1));
}

}  // namespace

UIDebugContent::UIDebugContent() : UIPage(UIPageType::Mask, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIDebugContent";
}

void UIDebugContent::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    // Taken once per load and used by both the checks and OnApply, so a value accepted while
    // typing meets the same bounds when it is applied.
    limits = DebugPanelRules::LoadedLimits();
    for (int f = 0; f < DebugPanelRules::kFieldCount; ++f) {
        const auto field = DebugPanelRules::Field(f);
        eng::InputField* input = FindWidget<eng::InputField>(kContent + kInputPaths[size_t(f)]);
        inputs[size_t(f)] = input;
        images[size_t(f)] = FindWidget<eng::Image>(kContent + kImagePaths[size_t(f)]);
        if (input) {
            // What a tester types is shown as typed, never read as tags.
            if (input->TextComponent()) input->TextComponent()->SetRichText(false);
            input->onValueChanged.AddListener(
                [this, field](const std::string& text) { OnFieldChanged(field, text); });
        }
        // Matches the starting state of the rules object, in which all fields count as valid; an
        // empty field is valid too.
        if (images[size_t(f)]) images[size_t(f)]->SetColor(DebugPanelRules::rightColor);
    }
    yesBtn = BindButton(kContent + "btns/yesBtn", [this](const std::string&) { OnApply(); });
    skipGuideBtn = BindButton(kContent + "btns/guideBtn", [this](const std::string&) { OnSkipGuide(); });
    cleanBtn = BindButton(kContent + "btns/clearBtn", [this](const std::string&) { OnClearAsk(); });
    BindButton(kContent + "btns/WebViewBtn", [this](const std::string&) { OnOpenWebView(); });
    BindButton(kContent + "btns/testFight", [this](const std::string&) { OnResetTrashGuide(); });
    BindButton(kContent + "CloseBtn", [this](const std::string&) { Close(); });
    BindButton(kContent + "CleanDataTips/CleanDataTips/yesBtn",
               [this](const std::string&) { OnClearConfirm(); });
    BindButton(kContent + "CleanDataTips/CleanDataTips/CancelBtn",
               [this](const std::string&) { OnClearCancel(); });
    CleanDataTips = FindChild(kContent + "CleanDataTips", true);
    if (CleanDataTips) CleanDataTips->SetActive(false);
    for (const auto& l : kLabels) GameTool::SetLocalText(FindWidget<eng::Text>(kContent + l.path), l.key);
    for (const char* input : kInputPaths)
        GameTool::SetLocalText(FindWidget<eng::Text>(kContent + input + "/Placeholder"), "DebugFieldHint");
}

void UIDebugContent::Refresh() {
    // Judged again at each refresh, since the tutorial may have been finished or skipped after the
    // page was loaded.
    SetEnabled(skipGuideBtn.Get(), PlayerDataHolder::Get().iGuideId != GuideId::Complete);
    if (CleanDataTips) CleanDataTips->SetActive(false);
}

void UIDebugContent::OnFieldChanged(DebugPanelRules::Field field, const std::string& text) {
    const DebugPanelRules::Verdict verdict = DebugPanelRules::Check(field, text, limits);
    eng::InputField* input = inputs[size_t(field)].Get();
    if (verdict.replacement && input) {
        // The bound goes into the field, whose change runs these checks again on it.
        input->SetText(*verdict.replacement);
        // Colour and flag are left to the nested run, which sees the text now in the field. With
        // roadMax 50, a stage of 70 becomes 50, passes without a replacement and gets the right
        // colour.
        return;
    }
    if (eng::Image* img = images[size_t(field)].Get())
        img->SetColor(verdict.valid ? DebugPanelRules::rightColor : DebugPanelRules::wrongColor);
    // SetValid answers for all eight fields together, so correcting one field leaves the button
    // grey while another is still wrong.
    SetEnabled(yesBtn.Get(), rules.SetValid(field, verdict.valid));
}

void UIDebugContent::OnApply() {
    if (!rules.ApplyEnabled()) return;
    DebugPanelRules::Texts texts;
    // A missing input leaves its text empty, and Apply skips empty texts, so that field changes
    // nothing.
    for (int f = 0; f < DebugPanelRules::kFieldCount; ++f)
        if (inputs[size_t(f)]) texts[size_t(f)] = inputs[size_t(f)]->GetText();
    DebugPanelRules::Apply(texts, limits);
    Close();
}

void UIDebugContent::OnSkipGuide() {
    if (PlayerDataHolder::Get().iGuideId == GuideId::Complete) return;
    SetEnabled(skipGuideBtn.Get(), false);
    // The hook can be unset; then a warning is logged and the panel still closes.
    if (GuideHooks::Get().SkipAllGuide)
        GuideHooks::Get().SkipAllGuide();
    else
        eng::Log::Warn("debug panel: the tutorial offers no skip at this step");
    Close();
}

void UIDebugContent::OnResetTrashGuide() {
    // Cleared before the message goes out, so a listener that reads the flag finds it already
    // false.
    PlayerDataHolder::Get().IsCompleteTrashGuide = false;
    MessageMgr::Send(MessageKeys::ResetTrashGuide);
}

void UIDebugContent::OnOpenWebView() {
    Close();
    GarageLinks::OpenPage("UIWebView");
}

void UIDebugContent::OnClearAsk() {
    if (CleanDataTips) CleanDataTips->SetActive(true);
}

void UIDebugContent::OnClearCancel() {
    if (CleanDataTips) CleanDataTips->SetActive(false);
}

void UIDebugContent::OnClearConfirm() {
    // Returns before the game quits, so the panel closes while the server's answer or the time-out
    // is still awaited. When the save could not be set aside, nothing was cleared and the panel
    // closes just the same.
    DebugDataReset::ClearAllData();
    if (CleanDataTips) CleanDataTips->SetActive(false);
    Close();
}

void UIDebugContent::Close() {
    UIPageMgr::ClosePage<UIDebugContent>();
}
