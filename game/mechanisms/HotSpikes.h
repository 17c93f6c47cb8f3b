#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class TweenAnimation;
class ParticleEffect;

// A hot spike boils away the water that touches it, with smoke; tag its object "HotSpike". As a
// slab (IsScaleDownSlab) it leaves the water alone and shrinks instead.
class HotSpikes : public Component {
  public:
    bool IsScaleDownSlab = false;
    TweenAnimation* ScaleAnim = nullptr;  // the slab's shrink
    ParticleEffect* SmokeParticles = nullptr;

    void Update() override;
    void OnCollisionEnter2D(Node& other) override;
    static void Declare(Fields<HotSpikes>& f);

  private:
    Vec3 builtScale{1, 1, 1};
};

}  // namespace sluice
