/*
 * Connects a component to its Bullet body, which belongs to the physics world. Awake registers it,
 * enabling and disabling are passed to the world, and OnDestroy removes it. Forces and velocity
 * changes first flush waiting builds and then act on the body if it is in the world; the getters
 * read without flushing. Changes of constraints or kind only mark the state dirty, and the world
 * rebuilds the body from the fields.
 */
#include "platform/physics/Rigidbody3D.h"

#include <cmath>

#include "platform/base/Assert.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Bullet3D.h"
#include "platform/physics/PhysicsWorld3D.h"

namespace sluice {

namespace {
// Flushing comes first so that inWorld and the body reflect the latest changes. Null when
// unregistered or out of the world, in which case callers drop the request.
btRigidBody* Live(PhysicsWorld3D* world, Body3D* state) {
    if (world) world->Flush();
    return state && state->inWorld ? state->body.get() : nullptr;
}
}  // namespace

Rigidbody3D::~Rigidbody3D() = default;

void Rigidbody3D::Declare(Fields<Rigidbody3D>& f) {
    f.Field("mass", &Rigidbody3D::mass, Within{0.001, 1e6})
        .Field("drag", &Rigidbody3D::drag, Within{0, 1e3})
        .Field("angularDrag", &Rigidbody3D::angularDrag, Within{0, 1e3})
        .Field("useGravity", &Rigidbody3D::useGravity)
        .Field("isKinematic", &Rigidbody3D::isKinematic)
        .Field("constraints", &Rigidbody3D::constraints, Within{0, kFreeze3DAll})
        .Field("planeReach", &Rigidbody3D::planeReach, Within{0, 1e4})
        .Method("ClearConstraints", &Rigidbody3D::ClearConstraints);
}

void Rigidbody3D::Awake() {
    // The check keeps a second Awake from registering the body twice.
    if (!world) GetScene().GetSystem<PhysicsWorld3D>().Add(*this);
}

void Rigidbody3D::OnEnable() {
    if (world) world->SetEnabled(*this, true);
}

void Rigidbody3D::OnDisable() {
    if (world) world->SetEnabled(*this, false);
}

void Rigidbody3D::OnDestroy() {
    if (world) world->Remove(*this);
}

void Rigidbody3D::AddForce(Vec3 force) {
    SLUICE_ASSERT(std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z));
    // A sleeping body would drop the force.
    if (btRigidBody* b = Live(world, state)) {
        b->activate(true);
        b->applyCentralForce(ToBullet(force));
    }
}

void Rigidbody3D::AddTorque(Vec3 torque) {
    SLUICE_ASSERT(std::isfinite(torque.x) && std::isfinite(torque.y) && std::isfinite(torque.z));
    if (btRigidBody* b = Live(world, state)) {
        // As with a force, Bullet would not apply the torque to a sleeping body.
        b->activate(true);
        b->applyTorque(ToBullet(torque));
    }
}

Vec3 Rigidbody3D::GetVelocity() const {
    return state ? FromBullet(state->body->getLinearVelocity()) : Vec3{};
}

// Unlike the 2D body, nothing is stored for later: without a body in the world the velocity is
// lost.
void Rigidbody3D::SetVelocity(Vec3 velocity) {
    if (btRigidBody* b = Live(world, state)) {
        b->activate(true);
        b->setLinearVelocity(ToBullet(velocity));
    }
}

Vec3 Rigidbody3D::GetAngularVelocity() const {
    // Bullet works in radians per second; an unbuilt body reports zero.
    return state ? FromBullet(state->body->getAngularVelocity()) * kRad2Deg : Vec3{};
}

void Rigidbody3D::SetConstraints(int flags) {
    constraints = flags;
    if (!state) return;
    // Rebuilt before the next step, woken up with its new freedom.
    state->dirty = true;
    // Applied at once, whereas SetKinematic leaves its rebuild to the next flush, be it from a
    // step or from a call such as AddForce.
    if (world) world->Flush();
}

void Rigidbody3D::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic) return;
    isKinematic = kinematic;
    if (state) state->dirty = true;
}

Vec3 Rigidbody3D::GetPosition() const {
    // A body outside the world may hold an old transform, so the node answers for it.
    if (state && state->inWorld) return FromBullet(state->body->getWorldTransform().getOrigin());
    return GetNode().GetPosition();
}

bool Rigidbody3D::IsAwake() const {
    return state && state->inWorld && state->body->isActive();
}

}  // namespace sluice
