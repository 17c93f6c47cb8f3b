#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

// Keeps a user-interface element over a point of the world (a label above the truck), through
// the main camera, every frame. The element's anchors should be the bottom-left corner of a
// parent that fills the canvas.
class WorldAnchor : public Component {
  public:
    Node* target = nullptr;
    Vec2 offset;  // layout units

    void LateUpdate() override;
    static void Declare(Fields<WorldAnchor>& f);
};

}  // namespace sluice
