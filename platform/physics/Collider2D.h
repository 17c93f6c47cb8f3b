#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsEventSink.h"

class b2Body;
class b2Fixture;

namespace sluice {

class PhysicsWorld2D;
class Rigidbody2D;
class ShapeBuilder;

// The common part of the 2D colliders: material and trigger switch. A collider belongs to the
// Rigidbody2D of its node or of its nearest ancestor; without one it is static and follows its
// node. Shapes are given in the node's local space (its scale applies). Fields are read when the
// collider is built (before the next physics step); call Rebuild() after changing them later.
class Collider2D : public Component, public PhysicsEventSink {
  public:
    ~Collider2D() override;
    static void Declare(Fields<Collider2D>& f);

    bool isTrigger = false;  // reports enter/exit instead of colliding
    float friction = 0.4f;
    float bounciness = 0;  // restitution, 0..1
    float density = 1;     // mass per square world unit
    Vec2 offset;           // shape offset in the node's local space
    // Colliders that share a negative group never touch each other (the liquid kit's
    // particles, which meet each other through the kit's own solver).
    int collisionGroup = 0;

    Rigidbody2D* GetAttachedRigidbody() const { return attached; }
    void Rebuild();
    bool IsBuilt() const { return !fixtures.empty(); }

    bool WantsPhysicsEvents() const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Adds this collider's shapes through the builder.
    virtual void BuildShapes(ShapeBuilder& builder) const = 0;

  private:
    friend class PhysicsWorld2D;
    friend class ShapeBuilder;
    friend class CircleMover2D;

    PhysicsWorld2D* world = nullptr;
    Rigidbody2D* attached = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures;
    FixtureOwner owner;
    bool pending = false;
};

}  // namespace sluice
