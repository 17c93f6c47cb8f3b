/*
 * Binds each rendering component type to the name it has in the given registry; the strings are
 * written out separately, so renaming a C++ class leaves its registered name unchanged.
 */
#include "render/RenderComponents.h"

#include "engine/Fields.h"
#include "render/Camera.h"
#include "render/LineRenderer.h"
#include "render/MeshRenderer.h"
#include "render/ParticleEffect.h"
#include "render/SolidRenderer.h"
#include "render/SpriteRenderer.h"

namespace sluice {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<ParticleEffect>("ParticleEffect");
    registry.Register<SolidRenderer>("SolidRenderer");
}

}  // namespace sluice
