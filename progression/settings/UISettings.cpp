// The settings page (see UISettings.h).
#include "progression/settings/UISettings.h"

#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/SoundMgr.h"
#include "garage/model/GaragePages.h"
#include "progression/settings/UIApprais.h"
#include "progression/settings/UIRename.h"
#include "services/AdsManager.h"
#include "services/ClipboardHelper.h"
#include "services/ServerMgr.h"
#include "ui/EventTriggerListener.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {

constexpr const char* kSoundKnob = "Content/PlaySound/Background/Checkmark";
constexpr const char* kShakeKnob = "Content/ShakeLabel/Shake/Background/Checkmark";

// On is the negative side: true gives -36, false gives +36.
float KnobX(bool on) {
    return on ? -UISettings::kKnobX : UISettings::kKnobX;
}

}  // namespace

void UISettings::Wire() {
    GaragePages::Register<UISettings>();
    GaragePages::Register<UIRename>();
    GaragePages::Register<UIApprais>();
}

UISettings::UISettings() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UISettings";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UISettings::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    BindButton("Content/ClosBtn", [](const std::string&) { UIPageMgr::ClosePage<UISettings>(); });
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "Settings");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/SoundLabel"), "sound");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/ShakeLabel"), "shake");
    m_RenameText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/alterBtn/Text"));
    m_CopyText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/copyBtn/Text"));
    m_UserNameTitleText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/nameLabel"));
    m_VersionText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/versions"));
    GameTool::SetLocalText(m_RenameText.Get(), "rename");
    GameTool::SetLocalText(m_CopyText.Get(), "copy");
    GameTool::SetLocalText(m_UserNameTitleText.Get(), "PlayerName");
    // With no current runtime the version text is filled with an empty version.
    eng::Runtime* rt = eng::Runtime::Current();
    GameTool::SetLocalText(m_VersionText.Get(), "versions", {rt ? rt->Device().appVersion : std::string()});

    m_SoundImage = eng::Ref<eng::Image>(FindWidget<eng::Image>(kSoundKnob));
    m_ShakeImage = eng::Ref<eng::Image>(FindWidget<eng::Image>(kShakeKnob));
    // The label is a child of the knob, so it travels with the knob and needs no slide of its own.
    m_SoundTxt = eng::Ref<eng::Text>(FindWidget<eng::Text>(std::string(kSoundKnob) + "/SoundLabel"));
    m_ShakeTxt = eng::Ref<eng::Text>(FindWidget<eng::Text>(std::string(kShakeKnob) + "/ShakeLabel"));
    // The knob is bound as an image, not as a button, so its tap comes through an
    // EventTriggerListener.
    if (m_SoundImage)
        EventTriggerListener::Get(&m_SoundImage->GetGameObject())->onClick = [this](eng::GameObject*) {
            OnSoundClick();
        };
    if (m_ShakeImage)
        EventTriggerListener::Get(&m_ShakeImage->GetGameObject())->onClick = [this](eng::GameObject*) {
            OnShakeClick();
        };

    // The name and id come from the server: drawn as they are, never as rich text.
    m_UserNameText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/nameValue"));
    m_UserIDText = eng::Ref<eng::Text>(FindWidget<eng::Text>("Content/IdValue"));
    if (m_UserNameText) m_UserNameText->SetRichText(false);
    if (m_UserIDText) m_UserIDText->SetRichText(false);
    BindButton("Content/alterBtn", [this](const std::string&) { OnRenameClick(); });
    BindButton("Content/copyBtn", [this](const std::string&) { OnCopyClick(); });
}

// Puts a switch straight into its resting state. Only x is changed, so the knob keeps its y and z;
// a missing knob or label is skipped without affecting the other.
void UISettings::ShowSwitch(eng::Image* knob, eng::Text* label, bool on) {
    if (knob) {
        eng::Transform& t = knob->GetGameObject().GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.x = KnobX(on);
        t.SetLocalPosition(p);
        knob->SetSprite(on ? "UIAtlas/Common/settings_open" : "UIAtlas/Common/settings_close");
    }
    if (label) label->SetText(on ? "ON" : "OFF");
}

void UISettings::Refresh() {
    const PlayerData& p = PlayerDataHolder::Get();
    // Slides are stopped before the knobs are placed, or one still running would move its knob
    // away again.
    tweenSound.Kill();
    tweenShake.Kill();
    ShowSwitch(m_SoundImage.Get(), m_SoundTxt.Get(), p.PlaySound());
    ShowSwitch(m_ShakeImage.Get(), m_ShakeTxt.Get(), p.IsShake());
    RefreshNameAndId();
}

void UISettings::RefreshNameAndId() {
    const PlayerData& p = PlayerDataHolder::Get();
    const auto& login = ServerMgr::GetInstance().LoginData;
    // A successful rename writes the new name to both sources, so whichever is read here gives the
    // current one.
    if (m_UserNameText) m_UserNameText->SetText(login ? login->result.playerName : p.sPlayerName);
    if (m_UserIDText) m_UserIDText->SetText(login ? login->result.contextID : p.sPlayerID);
}

// The page listens only while it is shown, so a rename that succeeds meanwhile redraws the name;
// Refresh covers changes made before the show.
void UISettings::Active() {
    UIPage::Active();
    m_nameRefresh = MessageMgr::Listen(MessageKeys::RefreshPlayerNameText, [this, life = Life()] {
        if (!life.expired()) RefreshNameAndId();
    });
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

void UISettings::Hide() {
    UIPage::Hide();
    // Assigning an empty subscription ends the listening begun in Active. The banner asked for
    // there is hidden here as well, so the two methods must stay paired.
    m_nameRefresh = Subscription();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

// Only the knob moves at first; the sprite and the ON/OFF text follow from ShowSwitch when the
// slide completes. A slide takes the full 0.2 s whatever the distance: a switch turned back at x =
// 0, halfway from +36 to -36, returns to +36 at half the speed.
void UISettings::Slide(eng::Tween& tween, const eng::Ref<eng::Image>& knob, const eng::Ref<eng::Text>& label,
                       bool on) {
    tween.Kill();
    if (!knob) return;
    eng::GameObject* go = &knob->GetGameObject();
    glm::vec3 to = go->GetTransform().LocalPosition();
    to.x = KnobX(on);
    // From wherever the knob is: a second tap during a slide turns it back from there.
    tween = eng::Tween::LocalMove(go, to, kSlideSeconds);
    // The callback holds the knob and label refs rather than the page, and ShowSwitch is static,
    // so the end of a slide does not depend on the page.
    tween.SetEase(eng::Ease::Linear).OnComplete([knob, label, on] {
        ShowSwitch(knob.Get(), label.Get(), on);
    });
}

// The bit is flipped first and read back for the slide, so the knob heads for the stored state.
// The tap sound is asked for while the old setting still stands.
void UISettings::OnSoundClick() {
    SoundMgr::Instance().Play(SoundType::umenucl01);
    PlayerData& p = PlayerDataHolder::Get();
    p.SetPlaySound(!p.PlaySound());
    Slide(tweenSound, m_SoundImage, m_SoundTxt, p.PlaySound());
}

void UISettings::OnShakeClick() {
    SoundMgr::Instance().Play(SoundType::umenucl01);
    PlayerData& p = PlayerDataHolder::Get();
    p.SetIsShake(!p.IsShake());
    Slide(tweenShake, m_ShakeImage, m_ShakeTxt, p.IsShake());
}

void UISettings::OnRenameClick() {
    UIPageMgr::ShowPage<UIRename>();
}

// Copies only the login reply's id; without a login reply there is neither a copy nor a tip.
void UISettings::OnCopyClick() {
    const auto& login = ServerMgr::GetInstance().LoginData;
    if (!login) return;
    ClipboardHelper::CopyText(login->result.contextID);
    TipsMgr::Instance().ShowTips("TipsCopy");
}
