#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/ui/Selectable.h"

namespace sluice {

// A press-and-release button. onClick runs when a press that began on it ends on it while it
// is interactable; bind it in content or AddListener in code. onDisabledClick runs for the same
// press while it is not, so a greyed-out button can say why.
class Button : public Selectable {
  public:
    Event onClick;
    Event onDisabledClick;

    void OnPointerClick(const PointerEventData& e) override;
    static void Declare(Fields<Button>& f);
};

}  // namespace sluice
