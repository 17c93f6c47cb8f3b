#pragma once

namespace sluice {

class ComponentRegistry;

// Makes the tween components known to content: "TweenAnimation" (and "TweenLink", which code
// tweens attach to their targets, so copies of such objects copy cleanly).
void RegisterTweenComponents(ComponentRegistry& registry);

}  // namespace sluice
