// UISettings: the settings page (template "UIPrefab/UISettings", Fixed layer, scale pop, fading
// background), opened by the side menu through the garage's page link by its name. Two switches
// (sound and vibration) flip the player's settings bits at once and slide their knobs; the page
// shows the game's version and the player's name and id (the login reply's when there is one,
// else the saved ones) and opens the rename page or copies the id to the clipboard. The names
// come from the server, so they are drawn without rich text.
#pragma once

#include "foundation/MessageMgr.h"
#include "ui/UIPage.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class UISettings : public UIPage {
public:
    static constexpr const char* kPageName = "UISettings";
    static constexpr float kKnobX = 36.0f;        // the knob's local x: -36 on, +36 off
    static constexpr float kSlideSeconds = 0.2f;  // one slide of a knob

    // Registers the settings, rename and rating pages for the garage's page link.
    static void Wire();

    UISettings();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnSoundClick();
    void OnShakeClick();
    void OnRenameClick();
    void OnCopyClick();
    // The name and id texts: the login reply's when there is one, else the player state's.
    void RefreshNameAndId();

    eng::Ref<eng::Image> m_SoundImage, m_ShakeImage;
    eng::Ref<eng::Text> m_SoundTxt, m_ShakeTxt, m_VersionText, m_UserNameText, m_UserIDText, m_RenameText,
        m_CopyText, m_UserNameTitleText;
    eng::Tween tweenSound, tweenShake;

private:
    // Knob, text and sprite of one switch as the bit says.
    static void ShowSwitch(eng::Image* knob, eng::Text* label, bool on);
    // Flips a switch's knob towards its new state from wherever it is now.
    void Slide(eng::Tween& tween, const eng::Ref<eng::Image>& knob, const eng::Ref<eng::Text>& label,
               bool on);

    Subscription m_nameRefresh;  // "RefreshPlayerNameText", while shown
};
