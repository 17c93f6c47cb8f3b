#pragma once

#include "platform/engine/Component.h"

namespace sluice {

// Where the water that turned a wheel lands: its touch opens the wheel's doors.
class DoorOpen : public Component {
  public:
    void OnCollisionEnter2D(Node& other) override;
};

}  // namespace sluice
