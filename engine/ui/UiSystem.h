// The UI of one runtime (`runtime.Module<eng::UiSystem>()`): the canvases, the layout pass,
// pointer and text input turned into widget events, and the draw list the back end draws.
//
// Pointer input is queued by the back end (screen pixels, y down) and handled in the Input
// phase of the next frame: each finger has one PointerEventData for its whole press. A press
// goes to the nearest handler of down above the object hit; a release whose nearest click
// handler is the one above the pressed object clicks it; moving farther than the drag
// threshold from the press begins a drag of the nearest drag handler (the pressed object then
// gets its up, and the press no longer clicks).
#pragma once

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class Runtime;
class Canvas;
class RectTransform;
class PointerHandler;
class Graphic;

class UiSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;  // screen pixels

    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current runtime's UI (null when there is no runtime).
    static UiSystem* Current();

    // Pointer input from the back end, screen pixels (y down), handled next Input phase.
    void PointerDown(int fingerId, glm::vec2 screenPos);
    void PointerMove(int fingerId, glm::vec2 screenPos);
    void PointerUp(int fingerId, glm::vec2 screenPos);
    // The pointer left the window (mouse) or a touch ended: hover exits are sent.
    void PointerLeave(int fingerId);
    // Raw press and release edges of every finger as they are reported (also over widgets),
    // for screen-wide touch tools. Returns an id for removal.
    int AddPointerEdgeListener(std::function<void(int fingerId, bool down)> listener);
    void RemovePointerEdgeListener(int id);
    // Text input for the selected input field.
    void TypeText(const std::string& utf8);
    void KeyBackspace();
    void KeySubmit();
    // Handles the queued input now (also done by the Input phase).
    void ProcessInput();

    // False while an EventSystem component exists but none is active and enabled.
    bool InputEnabled() const;
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float px) { m_dragThreshold = px; }

    // Screen size in pixels (the runtime's device screen).
    void SetScreenSize(int w, int h);
    int ScreenWidth() const;
    int ScreenHeight() const;
    // The reference resolution scripted input is written in (720 x 1280 unless changed).
    glm::vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(glm::vec2 r) { m_referenceResolution = r; }
    // Reference coordinates (x right, y down, 0..720 x 0..1280) to screen pixels and back: the
    // reference frame is stretched over the whole screen.
    glm::vec2 ReferenceToScreen(glm::vec2 ref) const;
    glm::vec2 ScreenToReference(glm::vec2 screen) const;

    // Runs the layout pass (layout groups, anchors, depths and clipping) for every canvas.
    void UpdateLayout();
    // Fills `out` from every active canvas in sorting order, widgets in hierarchy order.
    void BuildDrawList(DrawList2D& out);
    // The same, and `sources` gets the graphic that emitted each command, by command index (for
    // checks of what is drawn where, such as texts overflowing their boxes).
    void BuildDrawList(DrawList2D& out, std::vector<const Graphic*>& sources);
    // The axis-aligned screen rect (pixels, y down) of a widget; false when it has no rect
    // transform or no canvas above it.
    bool ScreenRectOf(const GameObject* go, Rect2D& out);
    Rect2D ScreenRectOf(const GameObject* go);
    // Every hit at the screen position across canvases, top-most first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPos);

    // The event object of a finger (null when that finger has never pressed or moved).
    std::shared_ptr<PointerEventData> Pointer(int fingerId) const;
    GameObject* Selected() const { return m_selected.Get(); }
    void SetSelected(GameObject* go);

    // Canvases as the layout pass sees them: sort groups in drawing order.
    std::vector<Canvas*> SortedCanvases() const;

    // Delivery helpers (also for game code that forwards events).
    // The object itself or its nearest ancestor with a handler of `kind` (null: none).
    static GameObject* FindHandler(GameObject* go, uint32_t kind);
    // Calls every handler of `kind` on `go`; false when it has none.
    static bool Execute(GameObject* go, uint32_t kind, PointerEventData& e);
    // Executes on the nearest handler above `go`; returns it.
    static GameObject* ExecuteHierarchy(GameObject* go, uint32_t kind, PointerEventData& e);

private:
    // Listeners by id (0: removed while the listeners were being called, erased after the call).
    std::vector<std::pair<int, std::function<void(int, bool)>>> m_edgeListeners;
    std::vector<std::pair<int, std::function<void(int, bool)>>> m_edgeListenersAdded;  // during a call
    int m_nextEdgeListener = 1;
    bool m_notifyingEdge = false;
    void NotifyEdge(int fingerId, bool down);
    friend class Canvas;
    friend class EventSystem;
    struct Input {
        enum class Kind { Down, Move, Up, Leave, Text, Backspace, Submit } kind;
        int finger = 0;
        glm::vec2 pos{0.0f};
        std::string text;
    };
    void BuildDrawList(DrawList2D& out, std::vector<const Graphic*>* sources);
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    PointerEventData& PointerFor(int finger);
    void Handle(const Input& in);
    void Raycast(PointerEventData& e);
    void UpdateHover(PointerEventData& e, GameObject* newEnter);
    void HandleDown(PointerEventData& e);
    void HandleMove(PointerEventData& e);
    void HandleUp(PointerEventData& e);
    void ResetPointers();

    Runtime& m_runtime;
    int m_systemId = 0;
    std::vector<Canvas*> m_canvases;
    void SortCanvases(std::vector<Canvas*>& out) const;
    std::map<Canvas*, std::vector<class Graphic*>> m_drawOrder;  // per sort group, from the last layout
    std::map<Canvas*, int> m_layoutDepth;                        // next depth per sort group
    std::vector<Canvas*> m_layoutRoots;                          // scratch of the layout pass
    std::vector<Canvas*> m_drawCanvases;                         // scratch of BuildDrawList
    int m_nextCanvasRegistration = 0;
    std::deque<Input> m_queue;
    std::map<int, std::shared_ptr<PointerEventData>> m_pointers;
    Ref<GameObject> m_selected;
    float m_dragThreshold = kDefaultDragThreshold;
    glm::vec2 m_referenceResolution{720.0f, 1280.0f};
    int m_eventSystems = 0;
    int m_activeEventSystems = 0;
    bool m_wasEnabled = true;
};

// Registers every UI component type for templates.
void RegisterUiComponents();

}  // namespace eng
