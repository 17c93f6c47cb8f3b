#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/ui/Selectable.h"

namespace sluice {

class Graphic;
class Text;

// A one-line text entry: a press focuses it, typed keys (desktop keyboard) edit it, Enter or a
// press elsewhere ends the edit. textComponent shows the text with a caret while focused;
// placeholder is shown while it is empty and not focused.
class InputField : public Selectable {
  public:
    std::string text;
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;  // 0: no limit, counted in characters
    Event onValueChanged;
    Event onEndEdit;

    void SetText(const std::string& t);
    bool IsFocused() const { return focused; }

    bool TakesFocus() const override { return IsInteractable(); }
    void OnSelect() override;
    void OnDeselect() override;
    void OnKeys(const std::vector<TextInput::Key>& keys) override;
    void LateUpdate() override;
    static void Declare(Fields<InputField>& f);

  private:
    bool focused = false;
};

}  // namespace sluice
