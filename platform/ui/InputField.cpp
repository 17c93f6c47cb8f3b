/*
 * Edits a line of UTF-8 text from batches of typed keys while focused and mirrors it into the
 * display widgets. OnSelect opens an edit; OnDeselect or a Submit key closes it and fires
 * onEndEdit. Text changes from keys or callers go through SetText, and LateUpdate refreshes the
 * shown text, caret and placeholder.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Text.h"

namespace sluice {

namespace {
constexpr float kCaretBlinkSeconds = 0.5f;

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Removes the last UTF-8 character.
void PopCharacter(std::string& s) {
    // Continuation bytes go first and the lead byte ends the loop, so a three-byte character takes
    // three pops.
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void InputField::SetText(const std::string& t) {
    if (t == text) return;
    text = t;
    onValueChanged.Invoke();
}

void InputField::OnSelect() {
    focused = true;
}

void InputField::OnDeselect() {
    // A Submit has already cleared focused, so the deselection that follows doesn't fire onEndEdit
    // again.
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke();
}

void InputField::OnKeys(const std::vector<TextInput::Key>& keys) {
    if (!focused || !IsInteractable()) return;
    // Works on a copy, so a whole batch fires onValueChanged at most once, and not at all if a
    // typed character is erased again.
    std::string edited = text;
    bool submit = false;
    for (const auto& k : keys) {
        if (k.kind == TextInput::Kind::Backspace) {
            PopCharacter(edited);
        } else if (k.kind == TextInput::Kind::Submit) {
            submit = true;
            break;
        } else {
            for (size_t i = 0; i < k.text.size();) {
                size_t len = 1;
                unsigned char c = static_cast<unsigned char>(k.text[i]);
                if (c >= 0xF0)
                    len = 4;
                else if (c >= 0xE0)
                    len = 3;
                else if (c >= 0xC0)
                    len = 2;
                // Tested before each whole character: pasting five into an empty field limited to
                // three keeps the first three.
                if (characterLimit > 0 &&
                    static_cast<int>(CharacterCount(edited)) >= characterLimit)
                    break;
                edited += k.text.substr(i, len);
                i += len;
            }
        }
    }
    SetText(edited);
    if (submit) {
        focused = false;
        onEndEdit.Invoke();
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (textComponent) {
        // Lit for the first half of each one-second cycle, on unscaled time.
        bool caretOn = focused && std::fmod(GetTime().unscaledTime, 2 * kCaretBlinkSeconds) <
                                      kCaretBlinkSeconds;
        textComponent->SetText(text + (caretOn ? "|" : ""));
    }
    if (placeholder) placeholder->SetEnabled(text.empty() && !focused);
}

void InputField::Declare(Fields<InputField>& f) {
    f.Inherit<Selectable>()
        .Field("text", &InputField::text)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit, Within{0, 10000})
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace sluice
