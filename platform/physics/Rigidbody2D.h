#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsEventSink.h"

class b2Body;

namespace sluice {

struct BodyState2D;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
constexpr bool IsEnumerator(BodyType2D t) {
    return t >= BodyType2D::Dynamic && t <= BodyType2D::Static;
}

// Bit flags of Rigidbody2D::constraints.
enum RigidbodyConstraints2D : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A 2D rigid body on its node. Dynamic bodies move their node (world x, y and the rotation about
// z); kinematic and static bodies follow their node. The colliders of this node and of children
// without a body of their own are its shapes. The fields are read when the body is built (before
// the next physics step); after that, use the setters. Angles in degrees.
class Rigidbody2D : public Component, public PhysicsEventSink {
  public:
    ~Rigidbody2D() override;
    static void Declare(Fields<Rigidbody2D>& f);

    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1;
    float linearDrag = 0;  // 1/s
    float angularDrag = 0.05f;
    int constraints = kConstraintsNone;  // RigidbodyConstraints2D flags
    bool simulated = true;               // off: out of play, as if its node were switched off
    bool bullet = false;  // Box2D's time of impact against moving bodies too (when continuous)
    bool sleepingAllowed = true;

    BodyType2D GetBodyType() const { return bodyType; }
    void SetBodyType(BodyType2D type);
    bool IsKinematic() const { return bodyType == BodyType2D::Kinematic; }
    // True: kinematic (held, moved only by its node). False: dynamic.
    void SetKinematic(bool kinematic);

    Vec2 GetVelocity() const;  // world units per second
    void SetVelocity(Vec2 velocity);
    float GetAngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force);      // newtons, at the centre of mass, for the next step
    void AddImpulse(Vec2 impulse);  // changes the velocity at once

    int GetConstraints() const { return constraints; }
    void SetConstraints(int flags);
    void ClearConstraints() { SetConstraints(kConstraintsNone); }

    float GetGravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    bool IsSimulated() const { return simulated; }
    void SetSimulated(bool on);

    Vec2 GetPosition() const;  // world x, y of the body (its node's before it is built)
    float GetRotation() const;
    float GetMass() const;  // from the colliders' densities; 0 before the body is built
    bool IsAwake() const;
    void WakeUp();
    // For a kit that moves the body itself (the liquid's particles, through CircleMover2D):
    // Box2D keeps its state but never steps it, and it pairs with nothing in the broad-phase.
    void SetMovedByKit(bool on);
    bool IsMovedByKit() const { return movedByKit; }

    bool WantsPhysicsEvents() const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld2D;
    friend class CircleMover2D;
    b2Body* Body() const;
    void ApplyConstraints();

    BodyState2D* state = nullptr;  // the world's, while this body is registered with one
    // What the game asked for before the body was built.
    Vec2 pendingVelocity;
    float pendingAngularVelocity = 0;
    bool movedByKit = false;
};

}  // namespace sluice
