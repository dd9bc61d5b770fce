// The rename page (see UIRename.h).
#include "progression/settings/UIRename.h"

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "progression/settings/RenameRules.h"
#include "services/LogSafeText.h"
#include "services/ServerMgr.h"
#include "services/ThirdPartNotifacation.h"
#include "ui/UIMask.h"
#include "ui/UIPageMgr.h"

namespace {

// An error code is shown as the server sent it, up to this many bytes (at a whole character).
constexpr std::size_t kMaxCodeBytes = 24;

// Cuts without splitting a UTF-8 character: while the byte at the cut is a continuation byte
// (10xxxxxx), the cut moves back towards the character's first byte. With one ASCII letter
// followed by 3-byte characters, byte 24 lies inside the character that starts at 22, so 22 bytes
// are kept and "..." is added. A code of 24 bytes or fewer comes back whole.
std::string ShortCode(const std::string& code) {
    if (code.size() <= kMaxCodeBytes) return code;
    std::size_t cut = kMaxCodeBytes;
    while (cut > 0 && (static_cast<unsigned char>(code[cut]) & 0xC0) == 0x80) --cut;
    return code.substr(0, cut) + "...";
}

// The mask may not exist or may already be closed, so both are tested first.
void CloseMask() {
    if (UIMask* mask = UIMask::inst(); mask && mask->isActived) UIPageMgr::ClosePage<UIMask>();
}

}  // namespace

UIRename::UIRename() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIRename";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIRename::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/ClosBtn", [](const std::string&) { UIPageMgr::ClosePage<UIRename>(); });
    yesBtn =
        eng::Ref<eng::Button>(BindButton("Content/yesBtn", [this](const std::string&) { OnConfirmClick(); }));
    inputField = eng::Ref<eng::InputField>(FindWidget<eng::InputField>("Content/InputField_name"));
    ErrorDescText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/Errordesc"));
    // The error line may quote the server's code: plain text only.
    if (ErrorDescText) ErrorDescText->SetRichText(false);
    // What the player types is drawn literally too, so tags in a name do not format the field.
    if (inputField && inputField->TextComponent()) inputField->TextComponent()->SetRichText(false);
    yesBtnText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/yesBtn/Text"));
    titleText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/TitleLabel"));
    discriptionText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/desc"));
    HintText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/InputField_name/Placeholder"));
    GameTool::SetLocalText(yesBtnText.Get(), "Confirm");
    GameTool::SetLocalText(titleText.Get(), "renameTitle");
    GameTool::SetLocalText(discriptionText.Get(), "renameDesc");
    GameTool::SetLocalText(HintText.Get(), "renameHint");
}

// Clears the error of an earlier show. isPending is left alone, so a request still out goes on
// blocking a second one when the page is shown again.
void UIRename::Refresh() {
    HideError();
}

void UIRename::ShowError(const std::string& text) {
    if (!ErrorDescText) return;
    ErrorDescText->SetText(text);
    ErrorDescText->GetGameObject().SetActive(true);
}

void UIRename::HideError() {
    if (ErrorDescText) ErrorDescText->GetGameObject().SetActive(false);
}

// Only fills the error line; OnConfirmClick makes it visible. A name of "a", "b" and one ideograph
// counts 1 + 1 + 2 = 4 units and passes, while "abc" counts 3 and fails.
bool UIRename::CheckName(const std::string& text) {
    const std::string key = RenameRules::CheckName(text);
    if (key.empty()) return true;
    if (ErrorDescText) ErrorDescText->SetText(CommonTool::GetLocalText(key));
    return false;
}

void UIRename::OnConfirmClick() {
    if (isPending) return;
    // Without an input field the name is empty, 0 units, and fails the check.
    const std::string name = inputField ? inputField->GetText() : std::string();
    if (!CheckName(name)) {
        if (ErrorDescText) ErrorDescText->GetGameObject().SetActive(true);
        return;
    }
    isPending = true;
    // Whichever of the reply and the error comes first ends the request; the name is the one
    // sent, whatever the field holds by then.
    auto ended = std::make_shared<bool>(false);
    // The callbacks test this token before they touch the page through "this", which may be gone
    // when the answer arrives.
    auto life = Life();
    ThirdPartNotifacation::SendRename(
        name,
        [this, life, ended, name](const std::string& reply) {
            if (*ended || life.expired()) return;
            *ended = true;
            OnRenameReply(name, reply);
        },
        [this, life, ended](const std::string& error) {
            if (*ended || life.expired()) return;
            *ended = true;
            OnRenameError(error);
        });
    UIPageMgr::ShowPage<UIMask>();
    HideError();
}

// isPending and the mask are released before the verdict is looked at, so that every outcome,
// NoState included, lets the player try again.
void UIRename::OnRenameReply(const std::string& name, const std::string& reply) {
    isPending = false;
    eng::Log::Info("收到改名返回:" + LogSafeJson(reply));
    CloseMask();
    const RenameRules::Verdict verdict = RenameRules::ReadReply(reply);
    switch (verdict.kind) {
        case RenameRules::Verdict::Kind::NoState:
            return;
        case RenameRules::Verdict::Kind::Success: {
            HideError();
            // Both copies of the name are stored before the message goes out: UISettings redraws
            // on it and prefers the login reply's name, so with only the player state changed it
            // would show the old one.
            if (auto& login = ServerMgr::GetInstance().LoginData) login->result.playerName = name;
            PlayerDataHolder::Get().sPlayerName = name;
            MessageMgr::Send(MessageKeys::RefreshPlayerNameText);
            UIPageMgr::ClosePage<UIRename>();
            return;
        }
        case RenameRules::Verdict::Kind::TooFrequent:
            ShowError(CommonTool::GetLocalText("TipsOperatingFrequency"));
            return;
        case RenameRules::Verdict::Kind::Banned:
            ShowError(CommonTool::GetLocalText("TipsBannedWord"));
            return;
        case RenameRules::Verdict::Kind::ErrorCode:
            ShowError("Error Code:" + ShortCode(verdict.code));
            return;
    }
}

// Ends the request as a reply does, but the page stays open with the error shown and both stored
// names unchanged.
void UIRename::OnRenameError(const std::string& error) {
    isPending = false;
    ShowError(CommonTool::GetLocalText("renameError"));
    CloseMask();
    eng::Log::Info("玩家昵称修改失败  error=" + error);
}
