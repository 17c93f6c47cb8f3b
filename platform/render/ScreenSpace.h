#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace sluice {

// A screen-space layout root (the user interface's canvas). Drawables that sit below one, such
// as a particle burst on a panel, draw on the screen layer through it instead of the camera.
class ScreenSpace : public Component {
  public:
    // Where a node below this root sits, in screen pixels (origin top-left).
    virtual Vec2 NodeToScreen(const Node& node) const = 0;
    // Screen pixels per layout unit.
    virtual float UnitsToPixels() const = 0;
    virtual int ScreenSortingOrder() const = 0;
};

}  // namespace sluice
