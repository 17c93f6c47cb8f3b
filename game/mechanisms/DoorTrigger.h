#pragma once

#include "platform/engine/Component.h"

namespace sluice {

// A block a rolling ball (tagged "Sphere") opens the doors of the scene's DoorController with.
class DoorTrigger : public Component {
  public:
    void OnCollisionEnter(Node& other) override;
};

}  // namespace sluice
