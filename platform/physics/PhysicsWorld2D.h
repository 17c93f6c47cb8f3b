#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneSystem.h"

class b2World;

namespace sluice {

struct BodyState2D;
class CircleMover2D;
class Collider2D;
class Rigidbody2D;
class Scene;
struct FixtureOwner;

// The 2D physics of one scene (Box2D underneath). Bodies and colliders register themselves; the
// world builds them before the next step, steps with the engine's fixed step, moves the nodes of
// dynamic bodies and then delivers the contact and trigger events queued during the step to the
// components of both nodes: OnTriggerEnter2D / OnTriggerExit2D for triggers, OnCollisionEnter2D
// once when two colliders start touching.
class PhysicsWorld2D : public SceneSystem {
  public:
    // Solver settings; the defaults are the ones the benchmarks were tuned with (a pool of
    // particles of radius 0.15 pouring through dug sand at 60 steps a second).
    struct Settings {
        int velocityIterations = 4;
        int positionIterations = 2;
        int subSteps = 1;  // Box2D steps per fixed step
        // Box2D's own time of impact against static and kinematic bodies; it doubles the cost
        // of a pile of particles resting on sand, so it is off.
        bool continuous = false;
        // Instead, a body made of one circle that moved far in a step has its centre's path
        // checked against static and kinematic colliders and is stopped where it would touch.
        bool sweepCircles = true;
        bool sleeping = true;
    };

    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D() override;

    Vec2 GetGravity() const;
    void SetGravity(Vec2 gravity);  // default (0, -9.81)
    const Settings& GetSettings() const { return settings; }
    void SetSettings(const Settings& s);

    // Builds the bodies and colliders made since the last step now.
    void Flush();
    // Colliders whose shapes contain the world point (triggers included).
    std::vector<Collider2D*> OverlapPoint(Vec2 point);
    int BodyCount() const;
    int StepCount() const { return steps; }

    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    int Order() const override { return -100; }

    // For the platform kits (terrain, liquid, benchmarks).
    b2World& Native();
    // A kit's fixtures must be forgotten before their owner goes.
    void Forget(FixtureOwner& owner);
    // Two built colliders that started touching outside Box2D (a kit's own contact): both
    // hear of it after the step, as of any other contact.
    void ReportCollision(Collider2D& a, Collider2D& b);
    void ReportCollision(FixtureOwner& a, FixtureOwner& b);
    // A kit's circle entered or left a trigger (either may be the trigger).
    void ReportTrigger(FixtureOwner& a, FixtureOwner& b, bool entered);
    // Moves the bodies set to be moved by a kit against every fixture of the world.
    CircleMover2D& Circles();

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void BuildBody(BodyState2D& body);
    void ApplyConstraints(BodyState2D& body);
    void Reenable(BodyState2D& body);
    void BuildCollider(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void SyncBeforeStep(float dt);
    void SyncAfterStep();
    void UpdateSweep(BodyState2D& body);
    void SweepCircles();

    Scene& scene;
    Settings settings;
    std::unique_ptr<Impl> impl;
    int steps = 0;
};

}  // namespace sluice
