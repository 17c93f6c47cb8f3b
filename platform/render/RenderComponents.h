#pragma once

namespace sluice {

class ComponentRegistry;

// Registers the rendering content types: "Camera", "SpriteRenderer", "MeshRenderer",
// "LineRenderer", "ParticleEffect".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace sluice
