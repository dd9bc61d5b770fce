// TouchTool: turns a press anywhere on the screen (also on top of buttons) into press, release
// and click callbacks. The input driver (the desktop front-end, scripted input) reports the
// primary pointer's down and up edges through PointerDown / PointerUp; the tool handles them in
// its next frame update: a press calls onPress and counts that frame's time, a release calls
// onRelease and, when the counted time is below 0.3 s, onClick.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class TouchTool : public eng::Component {
public:
    using Callback = std::function<void()>;

    // The tool, added on first access (to the "GameInit" object when there is one, else to an
    // object of its own that survives scene loads).
    static TouchTool* GetInstance();
    static void ResetForTests();

    // Input edges of the primary pointer or a touch, for the current runtime.
    static void PointerDown();
    static void PointerUp();
    // A touch or the primary pointer button is down.
    static bool IsTouching();

    // Replaces all three callbacks (absent ones clear the old).
    void SetDelegete(Callback click, Callback press, Callback release);

    Callback onPress;
    Callback onRelease;
    Callback onClick;
    bool isPress = false;
    float m_fCurTime = 0;
    float m_fClickTime = 0.3f;

    void OnCreated() override;
    void OnDestroyed() override;
    void Update() override;
};
