/*
 * Tracks whether a widget is held and colours its target graphic to match. Handlers and LateUpdate
 * both go through ApplyTint, so a direct change of `interactable` or a colour shows by the next
 * LateUpdate.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Fields.h"
#include "platform/ui/Graphic.h"

namespace sluice {

Graphic* Selectable::Target() const {
    return targetGraphic ? targetGraphic : GetNode().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    // Disabled wins over pressed, so a widget switched off while held looks disabled at once.
    if (Graphic* g = Target())
        g->SetStateTint(!interactable ? disabledColor : pressed ? pressedColor : normalColor);
}

// The tint changes at once: presses arrive after LateUpdate, just before the frame is drawn.
void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Forgets the hold, so the widget does not come back looking pressed when enabled again.
    pressed = false;
    if (Graphic* g = Target()) g->SetStateTint(interactable ? normalColor : disabledColor);
}

void Selectable::Declare(Fields<Selectable>& f) {
    f.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace sluice
