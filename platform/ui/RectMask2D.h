#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Clips everything below it to its element's rectangle, for drawing and for pointers (the
// viewport of a scroll view).
class RectMask2D : public Component {
  public:
    static void Declare(Fields<RectMask2D>&) {}
};

}  // namespace sluice
