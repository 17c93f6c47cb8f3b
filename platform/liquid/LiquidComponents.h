#pragma once

namespace sluice {

class ComponentRegistry;

// Registers LiquidSpawner and LiquidParticle.
void RegisterLiquidComponents(ComponentRegistry& registry);

}  // namespace sluice
