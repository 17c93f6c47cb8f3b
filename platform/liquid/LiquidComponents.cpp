/*
 * Enters the liquid component types in the registry it is handed, each under a string equal to its
 * class name.
 */
#include "platform/liquid/LiquidComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"

namespace sluice {

void RegisterLiquidComponents(ComponentRegistry& registry) {
    registry.Register<LiquidSpawner>("LiquidSpawner");
    registry.Register<LiquidParticle>("LiquidParticle");
}

}  // namespace sluice
