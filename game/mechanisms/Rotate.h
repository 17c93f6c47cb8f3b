#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

// A prop that spins about the vertical axis at 100 degrees a second of game time.
class Rotate : public Component {
  public:
    Vec3 angle;  // its orientation as Euler degrees, taken from the node on its first frame

    void Start() override;
    void Update() override;
    static void Declare(Fields<Rotate>& f);
};

}  // namespace sluice
