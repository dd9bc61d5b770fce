/*
 * Holds one line of UTF-8 text and reports its changes and the end of an edit through two events.
 * Setters, typing, backspace and a new limit go through Change, which cuts the text, stops when
 * nothing differs, refreshes the display and may notify. Typing and backspace need focus: a click
 * or a select gives it, while deselect, submit and disabling end it.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

namespace eng {

int InputField::CharacterCount(const std::string& s) {
    int n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string InputField::Truncate(const std::string& s, int maxCharacters) {
    if (maxCharacters <= 0) return s;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Here i is the first byte of the character after the limit, so the cut never splits
            // one: "aéb" with limit 2 stops at i = 3.
            if (n == maxCharacters) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

void InputField::Change(std::string text, bool notify) {
    text = Truncate(text, m_characterLimit);
    if (text == m_text) return;
    m_text = std::move(text);
    ShowText();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::SetText(const std::string& text) {
    Change(text, true);
}
void InputField::SetTextWithoutNotify(const std::string& text) {
    Change(text, false);
}

void InputField::SetCharacterLimit(int n) {
    m_characterLimit = std::max(0, n);
    Change(m_text, true);
}

void InputField::ShowText() {
    if (Text* t = m_textComponent.Get()) t->SetText(m_text);
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    if (IsInteractable()) m_focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a handler that deactivates again returns at the check above.
    m_focused = false;
    onEndEdit.Invoke(m_text);
}

void InputField::AppendText(const std::string& utf8) {
    if (!m_focused || !IsInteractable()) return;
    std::string add;
    for (char c : utf8)
        if (c != '\n' && c != '\r') add += c;  // one line
    if (add.empty()) return;
    if (m_characterLimit > 0) {
        int room = m_characterLimit - CharacterCount(m_text);
        // Needed before Truncate, which takes 0 as no limit and would let everything in.
        if (room <= 0) return;
        add = Truncate(add, room);
    }
    Change(m_text + add, true);
}

void InputField::Backspace() {
    if (!m_focused || !IsInteractable() || m_text.empty()) return;
    // Walks back from the last byte to the first byte of the last character.
    size_t i = m_text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(m_text[i]) & 0xC0) == 0x80) --i;
    Change(m_text.substr(0, i), true);
}

void InputField::Submit() {
    DeactivateInputField();
}

uint32_t InputField::HandledEvents() const {
    return Selectable::HandledEvents() | kPointerClick;
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnSelect(PointerEventData&) {
    ActivateInputField();
}
void InputField::OnDeselect(PointerEventData&) {
    DeactivateInputField();
}

void InputField::OnCreated() {
    Selectable::OnCreated();
    // Cut directly rather than through Change, so no event is sent and ShowText runs even for
    // unchanged text.
    m_text = Truncate(m_text, m_characterLimit);
    ShowText();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    DeactivateInputField();
}

void InputField::Serialize(Archive& ar) {
    Selectable::Serialize(ar);
    ar("text", m_text);
    ar("characterLimit", m_characterLimit);
    ar("textComponent", m_textComponent);
    ar("placeholder", m_placeholder);
}

}  // namespace eng
