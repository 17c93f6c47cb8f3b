/*
 * Passes a component's settings and calls on to its Box2D body, which the physics world holds in a
 * shared state record. Awake registers the component and OnDestroy removes it; in between, methods
 * reach the body through Body() and must cope with its absence. Velocities set before there is a
 * body are kept in the pending members, and other settings stay in the fields. While the state is
 * marked as driven, the velocity getters answer from the held values instead of Box2D's own.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BodyState2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace sluice {

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Declare(Fields<Rigidbody2D>& f) {
    f.Field("bodyType", &Rigidbody2D::bodyType);
    f.Field("gravityScale", &Rigidbody2D::gravityScale, Within{-100, 100});
    f.Field("linearDrag", &Rigidbody2D::linearDrag, Within{0, 1000});
    f.Field("angularDrag", &Rigidbody2D::angularDrag, Within{0, 1000});
    // 7 is the sum of the three freeze flags, 1 + 2 + 4.
    f.Field("constraints", &Rigidbody2D::constraints, Within{0, 7});
    f.Field("simulated", &Rigidbody2D::simulated);
    f.Field("bullet", &Rigidbody2D::bullet);
    f.Field("sleepingAllowed", &Rigidbody2D::sleepingAllowed);
    f.Method("ClearConstraints", &Rigidbody2D::ClearConstraints);
}

// Null when the component is not registered, and also when its state has no body, so a non-null
// result tells callers that state may be used too.
b2Body* Rigidbody2D::Body() const {
    return state ? state->body : nullptr;
}

void Rigidbody2D::Awake() {
    if (!state) GetScene().GetSystem<PhysicsWorld2D>().Add(*this);
}

void Rigidbody2D::OnEnable() {
    if (state) state->world->Reenable(*state);
}

void Rigidbody2D::OnDisable() {
    // Cleared apart from the body, since a body moved by a kit is already disabled in Box2D and
    // kitLive is what marks it as in play.
    if (state) state->kitLive = false;
    if (b2Body* body = Body()) body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (state) state->world->Remove(*this);
}

// The field changes even without a body. Setting the same type again returns early, so it does not
// stop a moving body.
void Rigidbody2D::SetBodyType(BodyType2D type) {
    if (type == bodyType) return;
    bodyType = type;
    b2Body* body = Body();
    if (!body) return;
    b2BodyType t = type == BodyType2D::Dynamic     ? b2_dynamicBody
                   : type == BodyType2D::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody;
    // Box2D goes on moving a kinematic body at its last velocity, so without this a body taken out
    // of dynamic play would coast.
    if (type != BodyType2D::Dynamic) {
        // Held in place: whatever it was doing stops.
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // From here the velocity getters read Box2D again, not the held values from before the change.
    state->driven = false;
    body->SetType(t);
    ApplyConstraints();
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
}

Vec2 Rigidbody2D::GetVelocity() const {
    b2Body* body = Body();
    if (!body) return pendingVelocity;
    if (state->driven) return state->heldVelocity;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    b2Body* body = Body();
    if (!body) {
        pendingVelocity = velocity;
        return;
    }
    // Both copies are written, so that GetVelocity returns the new value at once while the body is
    // driven.
    if (state->driven) state->heldVelocity = velocity;
    body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::GetAngularVelocity() const {
    b2Body* body = Body();
    if (!body) return pendingAngularVelocity;
    // Held and Box2D values are in radians and need converting; the pending one above is already
    // in degrees.
    return (state->driven ? state->heldAngularVelocity : body->GetAngularVelocity()) * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    b2Body* body = Body();
    if (!body) {
        pendingAngularVelocity = degreesPerSecond;
        return;
    }
    if (constraints & kFreezeRotation) return;  // Box2D would turn it all the same
    if (state->driven) state->heldAngularVelocity = degreesPerSecond * kDeg2Rad;
    body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force) {
    // The body is looked up after the flush, so one built by it gets the force. Without a body the
    // force is dropped, not kept for later as a velocity is. The true wakes a sleeping body, which
    // would otherwise ignore it.
    if (state) state->world->Flush();
    if (b2Body* body = Body()) body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (state) state->world->Flush();
    if (b2Body* body = Body()) body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::SetConstraints(int flags) {
    constraints = flags;
    b2Body* body = Body();
    if (!body) return;
    // Box2D itself can lock only rotation; the whole set of flags is then handed to the world.
    // Flags of 5, for example, freeze x (1) and rotation (4), so rotation is fixed here.
    body->SetFixedRotation((flags & kFreezeRotation) != 0);
    ApplyConstraints();
    body->SetAwake(true);
}

void Rigidbody2D::ApplyConstraints() {
    if (Body()) state->world->ApplyConstraints(*state);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (b2Body* body = Body()) {
        body->SetGravityScale(scale);
        // A sleeping body is not stepped and would hang where it is under the new gravity.
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    // At most one of kitLive and Box2D's enabled flag is on: both need a simulated, active
    // component, and movedByKit chooses between them. SetMovedByKit keeps the same rule, so change
    // the two together.
    if (state) state->kitLive = movedByKit && on && IsActiveAndEnabled();
    if (b2Body* body = Body()) body->SetEnabled(on && IsActiveAndEnabled() && !movedByKit);
}

void Rigidbody2D::SetMovedByKit(bool on) {
    movedByKit = on;
    if (state) state->kitLive = on && simulated && IsActiveAndEnabled();
    if (b2Body* body = Body()) body->SetEnabled(simulated && IsActiveAndEnabled() && !on);
}

Vec2 Rigidbody2D::GetPosition() const {
    b2Body* body = Body();
    // Without a body the node's place stands in; GetRotation does likewise with the node's angle
    // about z.
    if (!body) return GetNode().GetPosition().XY();
    return {body->GetPosition().x, body->GetPosition().y};
}

float Rigidbody2D::GetRotation() const {
    b2Body* body = Body();
    if (!body) return GetNode().GetRotation().ZAngle();
    return body->GetAngle() * kRad2Deg;
}

float Rigidbody2D::GetMass() const {
    b2Body* body = Body();
    return body ? body->GetMass() : 0;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = Body();
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = Body()) body->SetAwake(true);
}

}  // namespace sluice
