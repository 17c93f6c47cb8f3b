#pragma once

namespace sluice {

class ComponentRegistry;

// Registers the water-fed mechanisms and the moving props under their own names.
void RegisterMechanismComponents(ComponentRegistry& registry);

}  // namespace sluice
