#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneSystem.h"

namespace sluice {

class Collider3D;
class Rigidbody3D;
class Scene;

// The 3D physics of one scene (Bullet underneath), made when the first 3D body or collider
// wakes. Steps with the engine's fixed step just before the 2D world, so the 2D stand-ins of
// 3D bodies follow this step's poses. Contacts are read from Bullet's manifolds after the step
// and delivered after every world has stepped: OnCollisionEnter once when two colliders start
// touching, OnTriggerEnter when either is a trigger, to the components of the collider's node
// and of its body's node.
class PhysicsWorld3D : public SceneSystem {
  public:
    explicit PhysicsWorld3D(Scene& scene);
    ~PhysicsWorld3D() override;

    Vec3 GetGravity() const;
    void SetGravity(Vec3 gravity);  // default (0, -9.81, 0)

    // Builds the bodies and colliders made or changed since the last step now.
    void Flush();
    // Colliders whose shapes reach into the ball (triggers, static and sleeping ones included).
    std::vector<Collider3D*> OverlapSphere(Vec3 centre, float radius);
    int BodyCount() const;  // collision objects: bodies, static colliders, triggers
    int StepCount() const { return steps; }

    void FixedStep(float dt) override;
    void AfterFixedStep() override;
    int Order() const override { return -110; }

  private:
    friend class Rigidbody3D;
    friend class Collider3D;
    struct Impl;

    void Add(Rigidbody3D& body);
    void Remove(Rigidbody3D& body);
    void SetEnabled(Rigidbody3D& body, bool on);
    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);
    void Detach(Collider3D& collider);

    Scene& scene;
    std::unique_ptr<Impl> impl;
    int steps = 0;
};

}  // namespace sluice
