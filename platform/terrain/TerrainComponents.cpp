/*
 * Makes SandTerrain known to a component registry under the name "SandTerrain", through one call
 * taking that registry.
 */
#include "platform/terrain/TerrainComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice {

void RegisterTerrainComponents(ComponentRegistry& registry) {
    registry.Register<SandTerrain>("SandTerrain");
}

}  // namespace sluice
