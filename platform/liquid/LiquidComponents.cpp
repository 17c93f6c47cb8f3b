/*
 * Enters the liquid spawner and particle types in a component registry, each under its class name.
 */
#include "liquid/LiquidComponents.h"

#include "engine/Fields.h"
#include "liquid/LiquidParticle.h"
#include "liquid/LiquidSpawner.h"

namespace sluice {

void RegisterLiquidComponents(ComponentRegistry& registry) {
    registry.Register<LiquidSpawner>("LiquidSpawner");
    registry.Register<LiquidParticle>("LiquidParticle");
}

}  // namespace sluice
