// An editable line of text. A tap selects it for typing; typed text (from the back end's text
// input) is appended up to the character limit (counted in UTF-8 characters, 0 = no limit),
// backspace removes one character, submit or selecting something else ends the edit. The
// placeholder shows while the text is empty.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class InputField : public Selectable {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_text; }
    // Sets the text (cut to the limit); invokes onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int n);
    Text* TextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* t) {
        m_textComponent = t;
        ShowText();
    }
    Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* g) {
        m_placeholder = g;
        ShowText();
    }
    bool IsFocused() const { return m_focused; }

    // Editing, as the event system feeds it while the field is selected.
    void ActivateInputField();
    void DeactivateInputField();
    void AppendText(const std::string& utf8);
    void Backspace();
    void Submit();

    uint32_t HandledEvents() const override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;
    void OnCreated() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

    // UTF-8 helpers.
    static int CharacterCount(const std::string& s);
    static std::string Truncate(const std::string& s, int maxCharacters);

private:
    void ShowText();
    void Change(std::string text, bool notify);

    std::string m_text;
    int m_characterLimit = 0;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    bool m_focused = false;
};

}  // namespace eng
