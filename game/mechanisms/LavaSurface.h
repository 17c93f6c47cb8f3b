#pragma once

#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/liquid/LiquidSurface.h"
#include "platform/render/RenderList.h"

namespace sluice {

class LiquidSpawner;

// Lava's own look, on a lava spawner's node: a glowing orange-red surface with a white-hot rim
// over a soft additive halo, drawn apart from the water's shared surface.
class LavaSurface : public Drawable {
  public:
    float glowReach = 4.0f;  // how far the halo reaches, in particle radii
    float glowAlpha = 0.35f;

    void Awake() override;
    void Draw(RenderList& list) override;
    static void Declare(Fields<LavaSurface>& f);

  private:
    LiquidSpawner* spawner = nullptr;
    LiquidSurface body;
    LiquidSurface glow;
    std::vector<LiquidSurface::Disc> discs;
};

}  // namespace sluice
