#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Shows the no-internet popup when the device reports no reachable network as the loading
// screen comes up. It does not look again: the popup's button reloads the loading scene.
class InternetCheck : public Component {
  public:
    Node* NoInternetPopup = nullptr;

    void OnEnable() override;
    static void Declare(Fields<InternetCheck>& f);

    // Whether the engine's device reports a reachable network (none known: reachable).
    static bool IsReachable(Engine& engine);
};

}  // namespace sluice
