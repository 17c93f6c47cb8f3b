/*
 * Hands a 3D collider's wake, enable, disable and destroy calls on to the physics world, which
 * owns its state record. Waking looks the world up; the other calls do nothing until a world has
 * been set.
 */
#include "platform/physics/Collider3D.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Bullet3D.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/Rigidbody3D.h"

namespace sluice {

Collider3D::~Collider3D() = default;

void Collider3D::Declare(Fields<Collider3D>& f) {
    f.Field("isTrigger", &Collider3D::isTrigger)
        .Field("friction", &Collider3D::friction, Within{0, 10})
        .Field("bounciness", &Collider3D::bounciness, Within{0, 2})
        .Field("center", &Collider3D::center, Within{-1e4, 1e4});
    f.Check("scale", [](const Collider3D& c) {
        Vec3 scale = c.GetNode().GetLossyScale();
        return scale.x == 0 || scale.y == 0 || scale.z == 0
                   ? std::string("the node is scaled to nothing, so the collider has no size")
                   : std::string();
    });
}

Rigidbody3D* Collider3D::GetAttachedRigidbody() const {
    // Searched for on each call, not cached, so the answer follows a change of parents.
    return GetNode().GetComponentInParent<Rigidbody3D>();
}

void Collider3D::Rebuild() {
    if (world) world->Add(*this);
}

void Collider3D::Awake() {
    // A collider that already has a world is not added a second time.
    if (!world) GetScene().GetSystem<PhysicsWorld3D>().Add(*this);
}

void Collider3D::OnEnable() {
    // Also one switched off before it was ever built: the world dropped it then.
    if (world && (!state || (!state->body && !state->object))) world->Add(*this);
}

void Collider3D::OnDisable() {
    if (world) world->Detach(*this);
}

void Collider3D::OnDestroy() {
    if (world) world->Remove(*this);
}

}  // namespace sluice
