// UIMask: the full-screen input mask on the top layer, with the "load" image turning while the
// game waits for a reply.
#pragma once
#include "foundation/Context.h"
#include "ui/UIPage.h"

namespace eng {
class Image;
}

class UIMask : public UIPage {
public:
    static constexpr const char* kPageName = "UIMask";
    static constexpr const char* kTimerKey = "MaskLoading";
    static constexpr float kPeriod = 0.05f;

    static UIMask* inst() { return InstanceOf<UIMask>::Get(); }

    UIMask();
    ~UIMask() override;
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    eng::Ref<eng::Image> m_LoadImg;
    glm::vec3 pos{0, 0, -10};

private:
    int m_generation = 0;  // shows so far; a timer of an older show stops itself
};
