#include "physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Fields.h"
#include "engine/Scene.h"
#include "physics/PhysicsWorld2D.h"

namespace sluice {

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Declare(Fields<Rigidbody2D>& f) {
    f.Field("bodyType", &Rigidbody2D::bodyType);
    f.Field("gravityScale", &Rigidbody2D::gravityScale);
    f.Field("linearDrag", &Rigidbody2D::linearDrag);
    f.Field("angularDrag", &Rigidbody2D::angularDrag);
    f.Field("constraints", &Rigidbody2D::constraints);
    f.Field("simulated", &Rigidbody2D::simulated);
    f.Field("bullet", &Rigidbody2D::bullet);
    f.Field("sleepingAllowed", &Rigidbody2D::sleepingAllowed);
    f.Method("ClearConstraints", &Rigidbody2D::ClearConstraints);
}

void Rigidbody2D::Awake() {
    if (!world) GetScene().GetSystem<PhysicsWorld2D>().Add(*this);
}

void Rigidbody2D::OnEnable() {
    if (!body) return;
    body->SetEnabled(simulated);
    // Wherever the node went while it was off, the body starts from there.
    writtenParent = nullptr;
    if (bodyType != BodyType2D::Dynamic) return;
    Vec3 p = GetNode().GetPosition();
    body->SetTransform({p.x, p.y}, GetNode().GetRotation().ZAngle() * kDeg2Rad);
    writtenAngle = body->GetAngle();
    worldZ = p.z;
    writtenLocalPosition = GetNode().localPosition;
    writtenLocalRotation = GetNode().localRotation;
    writtenParent = GetNode().GetParent();
    if (constraintJoint) ApplyConstraints();
}

void Rigidbody2D::OnDisable() {
    if (body) body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (world) world->Remove(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (type == bodyType) return;
    bodyType = type;
    if (!body) return;
    b2BodyType t = type == BodyType2D::Dynamic     ? b2_dynamicBody
                   : type == BodyType2D::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
    if (type != BodyType2D::Dynamic) {
        // Held in place: whatever it was doing stops.
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    driven = false;
    body->SetType(t);
    ApplyConstraints();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
}

Vec2 Rigidbody2D::GetVelocity() const {
    if (!body) return pendingVelocity;
    if (driven) return heldVelocity;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!body) {
        pendingVelocity = velocity;
        return;
    }
    if (driven) heldVelocity = velocity;
    body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::GetAngularVelocity() const {
    if (!body) return pendingAngularVelocity;
    return (driven ? heldAngularVelocity : body->GetAngularVelocity()) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body) {
        pendingAngularVelocity = degreesPerSecond;
        return;
    }
    if (constraints & kFreezeRotation) return;  // Box2D would turn it all the same
    if (driven) heldAngularVelocity = degreesPerSecond * kDeg2Rad;
    body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (world) world->Flush();
    if (body) body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (world) world->Flush();
    if (body) body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::SetConstraints(int flags) {
    constraints = flags;
    if (!body) return;
    body->SetFixedRotation((flags & kFreezeRotation) != 0);
    ApplyConstraints();
    body->SetAwake(true);
}

void Rigidbody2D::ApplyConstraints() {
    if (world && body) world->ApplyConstraints(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (body) {
        body->SetGravityScale(scale);
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    if (body) body->SetEnabled(on && IsActiveAndEnabled());
}

Vec2 Rigidbody2D::GetPosition() const {
    if (!body) return GetNode().GetPosition().XY();
    return {body->GetPosition().x, body->GetPosition().y};
}

float Rigidbody2D::GetRotation() const {
    if (!body) return GetNode().GetRotation().ZAngle();
    return body->GetAngle() * kRad2Deg;
}

float Rigidbody2D::GetMass() const {
    return body ? body->GetMass() : 0;
}

bool Rigidbody2D::IsAwake() const {
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body) body->SetAwake(true);
}

}  // namespace sluice
