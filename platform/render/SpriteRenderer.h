#pragma once

#include <string>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"

namespace sluice {

// Draws a sprite (a procedural picture by name) as a quad centred on its node, in the world.
class SpriteRenderer : public Drawable {
  public:
    std::string sprite = "white";
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // world units before the node's scale
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void SetSprite(const std::string& name) { sprite = name; }
    void Draw(RenderList& list) override;
    static void Declare(Fields<SpriteRenderer>& f);
};

}  // namespace sluice
