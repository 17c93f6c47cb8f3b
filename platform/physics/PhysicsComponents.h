#pragma once

namespace sluice {

class ComponentRegistry;

// Registers Rigidbody2D and the 2D colliders under their own names.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace sluice
