/*
 * Enters the 2D and 3D bodies and colliders in a component registry, each under its class name as
 * a string.
 */
#include "physics/PhysicsComponents.h"

#include "engine/Fields.h"
#include "physics/BoxCollider2D.h"
#include "physics/BoxCollider3D.h"
#include "physics/CircleCollider2D.h"
#include "physics/ConvexCollider3D.h"
#include "physics/EdgeCollider2D.h"
#include "physics/PolygonCollider2D.h"
#include "physics/Rigidbody2D.h"
#include "physics/Rigidbody3D.h"
#include "physics/SphereCollider3D.h"

namespace sluice {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Collider2D and Collider3D are abstract and cannot be created, so they are not registered; a
    // derived class such as EdgeCollider2D takes in their fields through Inherit.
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
