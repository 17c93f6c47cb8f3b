/*
 * Enters the SandTerrain class in the caller's component registry under the string "SandTerrain".
 */
#include "terrain/TerrainComponents.h"

#include "engine/Fields.h"
#include "terrain/SandTerrain.h"

namespace sluice {

void RegisterTerrainComponents(ComponentRegistry& registry) {
    registry.Register<SandTerrain>("SandTerrain");
}

}  // namespace sluice
