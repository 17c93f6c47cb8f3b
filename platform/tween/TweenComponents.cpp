/*
 * Binds the names content uses to the component classes; changing a string breaks content that
 * names it.
 */
#include "tween/TweenComponents.h"

#include "engine/Fields.h"
#include "tween/TweenAnimation.h"
#include "tween/TweenLink.h"

namespace sluice {

void RegisterTweenComponents(ComponentRegistry& registry) {
    registry.Register<TweenAnimation>("TweenAnimation");
    registry.Register<TweenLink>("TweenLink");
}

}  // namespace sluice
