#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsEventSink.h"

namespace sluice {

class PhysicsWorld3D;
struct Body3D;

// Bit flags of Rigidbody3D::constraints (the common game-engine values, so content reads alike).
enum RigidbodyConstraints3D : int {
    kFreeze3DNone = 0,
    kFreeze3DPositionX = 2,
    kFreeze3DPositionY = 4,
    kFreeze3DPositionZ = 8,
    kFreeze3DRotationX = 16,
    kFreeze3DRotationY = 32,
    kFreeze3DRotationZ = 64,
    kFreeze3DPosition = 14,
    kFreeze3DRotation = 112,
    kFreeze3DAll = 126,
};

// A 3D rigid body on its node (Bullet underneath). A dynamic body moves its node; a kinematic
// one follows it. The 3D colliders of this node and of children without a body of their own are
// its shapes. A Rigidbody2D on the same node is its stand-in in the 2D world: kept kinematic and
// following the body, so liquid and sand meet it, until the body leaves the plane it started in
// by more than planeReach. Fields are read when the body is built (before the next step).
class Rigidbody3D : public Component, public PhysicsEventSink {
  public:
    ~Rigidbody3D() override;
    static void Declare(Fields<Rigidbody3D>& f);

    float mass = 1;
    float drag = 0;  // 1/s
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = kFreeze3DNone;  // RigidbodyConstraints3D flags
    float planeReach = 0.5f;          // world units of z; see above

    // A force in newtons at the centre of mass, for the next physics step only.
    void AddForce(Vec3 force);
    void AddTorque(Vec3 torque);  // newton metres, for the next step only
    Vec3 GetVelocity() const;     // world units per second
    void SetVelocity(Vec3 velocity);
    Vec3 GetAngularVelocity() const;  // degrees per second about each axis
    int GetConstraints() const { return constraints; }
    void SetConstraints(int flags);
    void ClearConstraints() { SetConstraints(kFreeze3DNone); }
    void SetKinematic(bool kinematic);
    Vec3 GetPosition() const;
    bool IsAwake() const;
    bool IsBuilt() const { return state != nullptr; }

    bool WantsPhysicsEvents() const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld3D;
    PhysicsWorld3D* world = nullptr;
    Body3D* state = nullptr;  // owned by the world
};

}  // namespace sluice
