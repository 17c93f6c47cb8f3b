#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Button;

// The game scene's privacy-options button. The consent controller lives on the services object,
// out of this scene's reach, so the button lends itself to it while the scene lives: the
// controller then keeps it interactive exactly when the SDK wants the entry point.
class PrivacyOptionsButton : public Component {
  public:
    Button* button = nullptr;  // default: the button on this object

    void OpenPrivacyOptions();

    void Start() override;
    void OnDestroy() override;
    static void Declare(Fields<PrivacyOptionsButton>& f);
};

}  // namespace sluice
