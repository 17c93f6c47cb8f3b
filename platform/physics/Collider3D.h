#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsEventSink.h"

class btCollisionShape;

namespace sluice {

class PhysicsWorld3D;
class Rigidbody3D;
struct Shape3D;

// The common part of the 3D colliders. A collider is a shape of the Rigidbody3D of its node or
// of its nearest ancestor; without one it is static and follows its node. A trigger never
// collides: it only reports OnTriggerEnter. Shapes are in the node's local space (its scale
// applies). Fields are read when the collider is built; call Rebuild() after changing them.
class Collider3D : public Component, public PhysicsEventSink {
  public:
    ~Collider3D() override;
    static void Declare(Fields<Collider3D>& f);

    bool isTrigger = false;
    float friction = 0.5f;
    float bounciness = 0;  // restitution, 0..1
    Vec3 center;           // shape offset in the node's local space

    Rigidbody3D* GetAttachedRigidbody() const;
    void Rebuild();

    bool WantsPhysicsEvents() const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // The shape at the node's world scale, centred on `center`'s point.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

  private:
    friend class PhysicsWorld3D;
    PhysicsWorld3D* world = nullptr;
    Shape3D* state = nullptr;  // owned by the world
};

}  // namespace sluice
