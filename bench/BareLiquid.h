#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/liquid/LiquidSolver.h"

namespace sluice::bench {

// The game's physics as it was before its particles left Box2D, without the engine around it: a
// copy of a world's bodies stepped by Box2D with the particles kept apart by their group, and the
// game's liquid solver run on those particles before each step. The anchor the scene's frame is
// measured against.
class BareLiquid {
  public:
    explicit BareLiquid(const b2World& source);

    // One fixed step as the game takes it: the solver once, then Box2D subSteps times.
    void Step(float dt, int subSteps, int velocityIterations, int positionIterations);
    int Particles() const { return static_cast<int>(bodies.size()); }
    b2World& World() { return *world; }

  private:
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> bodies;  // the particles
    std::vector<float> radii;
    LiquidSolver solver;
    std::vector<LiquidSolver::Particle> particles;
    std::vector<LiquidSolver::Touch> touches;
};

}  // namespace sluice::bench
