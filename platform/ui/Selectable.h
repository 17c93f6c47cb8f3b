#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/TextInput.h"
#include "platform/ui/PointerHandler.h"

namespace sluice {

class Graphic;

// The base of widgets that take presses: the interactable switch and the colour tint of the
// target graphic (normal, pressed, disabled). A widget that is not interactable still catches
// the pointer but does nothing.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // default: the graphic on the same node
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.8f, 0.8f, 0.84f, 1};
    Color disabledColor{0.72f, 0.72f, 0.76f, 0.6f};

    void SetInteractable(bool on) { interactable = on; }
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return pressed; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // Widgets that keep the focus after a press (text fields).
    virtual bool TakesFocus() const { return false; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnKeys(const std::vector<TextInput::Key>&) {}

    void LateUpdate() override;
    void OnDisable() override;
    static void Declare(Fields<Selectable>& f);

  protected:
    Graphic* Target() const;
    void ApplyTint();
    bool pressed = false;
};

}  // namespace sluice
