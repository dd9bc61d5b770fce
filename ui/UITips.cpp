// The tip popup.
#include "ui/UITips.h"

#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/TimerMgr.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

// Shows a short message that closes itself: Refresh writes the text and starts a slide, whose
// completion starts a timer that closes the page. TipsMgr's IsPlayTween is true from Refresh until
// that timer fires, about 0.3 + 1.0 = 1.3 s later.
UITips::UITips() : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UITips";
}

UITips::~UITips() {
    if (m_FinishTween) m_FinishTween.Kill();
}

void UITips::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_BgGameTrans = go->Find("bg");
    m_ContentText = FindWidget<eng::Text>("bg/TitleText");
}

void UITips::Refresh() {
    // The pointer form of any_cast gives null when the data is empty or of another type, and the
    // previous text then stays.
    const auto* d = std::any_cast<TipsData>(&m_data);
    if (m_ContentText && d) m_ContentText->SetText(CommonTool::GetLocalText(d->key, d->args));
    TipsMgr::Instance().IsPlayTween = true;
    // A new tip during a slide restarts it from 230.
    if (m_FinishTween) m_FinishTween.Kill();
    eng::Ref<eng::GameObject> bg = m_BgGameTrans;
    m_FinishTween = eng::Tween::Float(230, 357, 0.3f,
                                      [bg](float h) {
                                          // The lambda holds its own Ref, not the page, and tests
                                          // it on every step.
                                          if (bg) bg->GetTransform().SetLocalPosition({0, h, 0});
                                      })
                        .SetEase(eng::Ease::InSine)
                        .OnComplete([]() {
                            if (TimerMgr* t = TimerMgr::Instance())
                                t->AddTimer(kDelayHideKey, 1.0f, []() {
                                    TipsMgr::Instance().IsPlayTween = false;
                                    UIPageMgr::ClosePage<UITips>();
                                });
                        });
}
