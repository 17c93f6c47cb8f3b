/*
 * Ties a 2D collider's life to the physics world. Waking and rebuilding only queue it there; its
 * fixtures are built when the world next flushes its queue. Switching off disables the static body
 * it owns or, when it hangs on a Rigidbody2D, destroys its fixtures, which enabling queues again.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice {

Collider2D::~Collider2D() = default;

void Collider2D::Declare(Fields<Collider2D>& f) {
    f.Field("isTrigger", &Collider2D::isTrigger);
    f.Field("friction", &Collider2D::friction, Within{0, 10});
    f.Field("bounciness", &Collider2D::bounciness, Within{0, 2});
    f.Field("density", &Collider2D::density, Within{0, 1000});
    f.Field("offset", &Collider2D::offset, Within{-1e4, 1e4});
    f.Check("scale", [](const Collider2D& c) {
        Vec3 scale = c.GetNode().GetLossyScale();
        return scale.x == 0 || scale.y == 0
                   ? std::string("the node is scaled to nothing, so the collider has no size")
                   : std::string();
    });
}

void Collider2D::Awake() {
    if (!world) GetScene().GetSystem<PhysicsWorld2D>().Add(*this);
}

void Collider2D::Rebuild() {
    if (world) world->Add(*this);
}

void Collider2D::OnEnable() {
    if (!world) return;
    if (ownBody) {
        ownBody->SetEnabled(true);
        return;
    }
    // Fixtures still there were kept by OnDisable, so nothing needs building.
    if (fixtures.empty()) world->Add(*this);
}

void Collider2D::OnDisable() {
    if (!world) return;
    if (ownBody) {
        ownBody->SetEnabled(false);
        return;
    }
    // A switched-off node takes its own body out of play, fixtures and all.
    if (attached && &attached->GetNode() == &GetNode() && !GetNode().IsActiveInHierarchy()) return;
    // Destroying the fixtures ends their contacts and can queue trigger exits naming this owner,
    // so Forget has to come second.
    world->DestroyFixtures(*this);
    world->Forget(owner);
}

void Collider2D::OnDestroy() {
    if (world) world->Remove(*this);
}

}  // namespace sluice
