/*
 * Enters six component types in the registry it is given, each under a name equal to its class
 * name.
 */
#include "platform/render/RenderComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SolidRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sluice {

void RegisterRenderComponents(ComponentRegistry& registry) {
    // The name is a string of its own, so renaming a class doesn't change what it is registered
    // as.
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<ParticleEffect>("ParticleEffect");
    registry.Register<SolidRenderer>("SolidRenderer");
}

}  // namespace sluice
