/*
 * Turns a click into one of two events: onClick if interactable, onDisabledClick if merely active
 * and enabled, otherwise none.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Fields.h"

namespace sluice {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        onClick.Invoke();
    else if (IsActiveAndEnabled())
        onDisabledClick.Invoke();
}

void Button::Declare(Fields<Button>& f) {
    f.Inherit<Selectable>()
        .Field("onClick", &Button::onClick)
        .Field("onDisabledClick", &Button::onDisabledClick);
}

}  // namespace sluice
