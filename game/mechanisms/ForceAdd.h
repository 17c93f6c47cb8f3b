#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

// A one-shot push for a loose 3D body: on its first frame (the level holds it switched off until
// a bomb frees the body) it adds one step's force and torque to its node's Rigidbody3D.
class ForceAdd : public Component {
  public:
    Vec3 forceDirection{0, 0, -10};  // only the direction counts: -z is towards the viewer
    float forceMagnitude = 500;
    Vec3 torqueDirection{0, 0, 0};
    float torqueMagnitude = 0;

    // v divided by its length, or the zero vector when the length is 0.00001 or less.
    static Vec3 Normalise(Vec3 v);

    void Start() override;
    static void Declare(Fields<ForceAdd>& f);
};

}  // namespace sluice
