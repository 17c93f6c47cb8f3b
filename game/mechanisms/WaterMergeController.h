#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Sits on a grey-water spawner: grey water is held in place until live water or lava touches
// it, then it wakes and becomes live water (bind the spawner's onParticleCollision to
// OnParticleCollision_). The first waking asks the level manager to count the water again.
class WaterMergeController : public Component {
  public:
    Color waterColor{0.20f, 0.55f, 0.95f, 0.92f};  // a woken particle's colour
    bool isActive = false;                         // the recount has been started

    void OnParticleCollision_(Node& thisObject, Node& otherObject);
    static void Declare(Fields<WaterMergeController>& f);
};

}  // namespace sluice
