// An on/off widget: a click flips it (within a group, turning one on turns the others off; the
// group may forbid switching the last one off). The graphic (check mark) shows while on.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    // Sets the value, informs the group and invokes onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* g);

    uint32_t HandledEvents() const override { return Selectable::HandledEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool m_isOn = true;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
};

}  // namespace eng
