#pragma once

namespace sluice {

class ComponentRegistry;

// Registers SandTerrain.
void RegisterTerrainComponents(ComponentRegistry& registry);

}  // namespace sluice
