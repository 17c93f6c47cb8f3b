#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"

namespace sluice {

class Collider2D;
class PhysicsWorld2D;
class Rigidbody2D;
struct FixtureOwner;

// Moves many small circles (the liquid's particles) against a 2D world's fixtures without
// giving them to Box2D: Box2D's broad-phase would pair every circle with its neighbours only for
// the filter to throw the pairs away, and time every circle as an island of its own. The circles
// are bucketed into cells; each cell asks the broad-phase once for the fixtures near it, and each
// circle is solved against those as a speculative contact (it stops where it would touch, it
// pushes dynamic bodies, it never passes a surface in one step). Touches and trigger overlaps
// are reported through the world's events, as Box2D's contacts are.
class CircleMover2D {
  public:
    struct Circle {
        Rigidbody2D* body = nullptr;     // moved by a kit (SetMovedByKit), built, dynamic
        Collider2D* collider = nullptr;  // its one circle
        Vec2 velocity;                   // to move with, before this step's gravity and drag
        bool push = false;               // a real push: wakes a sleeping circle
    };

    explicit CircleMover2D(PhysicsWorld2D& world);
    ~CircleMover2D();

    // One step of dt for every circle in play; a circle left out since the last step (switched
    // off, held, gone) leaves the triggers it was in.
    void Move(std::vector<Circle>& circles, float dt);
    // The world forgot a fixture owner: nothing of it is kept.
    void Forget(const FixtureOwner& owner);
    // A body's records go with it.
    void Release(int slot);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sluice
