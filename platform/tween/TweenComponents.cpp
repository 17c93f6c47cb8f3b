/*
 * Binds each tween component type to a string name in the given registry, the name being the same
 * as the class name.
 */
#include "platform/tween/TweenComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenLink.h"

namespace sluice {

void RegisterTweenComponents(ComponentRegistry& registry) {
    registry.Register<TweenAnimation>("TweenAnimation");
    registry.Register<TweenLink>("TweenLink");
}

}  // namespace sluice
