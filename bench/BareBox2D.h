#pragma once

#include <box2d/box2d.h>

#include <memory>

namespace sluice::bench {

// Box2D on its own, for comparison with the engine's frames.
struct BareBox2D {
    // A copy of every body and fixture of a world, as they are now (no joints, no listener).
    // pairEverything: fixtures that the world kept apart by group (the liquid's particles, which
    // meet through the liquid solver) collide in the copy, as plain Box2D circles would.
    static std::unique_ptr<b2World> Clone(const b2World& source, bool pairEverything = false);
    // Box2D's classic pyramid of unit boxes on a ground edge: rows (rows + 1) / 2 boxes.
    static std::unique_ptr<b2World> Pyramid(int rows);
};

}  // namespace sluice::bench
