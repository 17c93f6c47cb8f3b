/*
 * Enters the 2D and 3D rigid bodies and the concrete colliders in the component registry, each
 * under a string equal to its class name. The bases Collider2D and Collider3D are left out, being
 * abstract.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ConvexCollider3D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/physics/SphereCollider3D.h"

namespace sluice {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // The names are plain strings, so renaming a class does not change the name it is registered
    // under.
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<EdgeCollider2D>("EdgeCollider2D");
    registry.Register<Rigidbody3D>("Rigidbody3D");
    registry.Register<BoxCollider3D>("BoxCollider3D");
    registry.Register<SphereCollider3D>("SphereCollider3D");
    registry.Register<ConvexCollider3D>("ConvexCollider3D");
}

}  // namespace sluice
