// UILoading: the loading page. It loads every configuration table (one that fails counts as a
// step unless it is required, which stops the start-up), then the sound clips, the effect
// templates and the road textures, one step per report, filling its bar; after the last
// texture (or on the load time-out, whichever comes first) it loads the game scene "Scene01",
// once. The bar's maximum has one step more than the steps counted, so it never shows 100%.
#pragma once
#include "foundation/MessageMgr.h"
#include "ui/UIPage.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

class UILoading : public UIPage {
public:
    static constexpr const char* kPageName = "UILoading";
    static constexpr const char* kGameScene = "Scene01";

    UILoading();
    ~UILoading() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    eng::Ref<eng::Slider> m_Slider;
    eng::Ref<eng::Text> m_AlertText;
    eng::Ref<eng::Text> m_ValueText;
    eng::Ref<eng::Image> m_TitleImage;
    eng::Ref<eng::Text> m_VersionText;
    int m_CurCount = 0;
    int m_MaxCount = 0;
    int TableCount = 0;
    int SoundCount = 10;
    int EffectCount = 27;
    int TextureCount = 20;

    // Steps of the chain (each preload reports once per loaded row).
    void OnTableLoaded();
    void OnSoundLoaded();
    void OnEffectLoaded();
    void OnTextureLoaded();
    void LoadScene();
    void OnSceneLoaded();

private:
    void UpdateProgress();

    Subscription m_timeOut;  // the load time-out, heard while the page lives
};
