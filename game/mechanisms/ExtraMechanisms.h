#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Rigidbody2D;

// A gear held in place until water reaches it; then it falls, never faster than maxSpeed.
class ExtraMechanisms : public Component {
  public:
    bool GearFall = false;      // this piece is a falling gear
    Rigidbody2D* rb = nullptr;  // the gear's body, held by its constraints
    float maxSpeed = 0;         // world units per second

    // Clamps the gear's speed to maxSpeed, keeping its direction.
    void LimitSpeed();

    void OnTriggerEnter2D(Node& other) override;
    void FixedUpdate() override;
    static void Declare(Fields<ExtraMechanisms>& f);
};

}  // namespace sluice
