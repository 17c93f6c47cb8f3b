#pragma once

#include <string>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"
#include "platform/ui/RectTransform.h"

namespace sluice {

class Canvas;

// Something the user interface draws in its element's rectangle (an image, a text). Graphics
// draw in hierarchy order on the screen layer at their canvas's sorting order; those marked
// raycastTarget catch pointers, topmost first, and make the pointer count as over the UI.
class Graphic : public Drawable {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void SetColor(Color c) { color = c; }
    // A multiplier on top of color, set by a button's pressed and disabled looks.
    void SetStateTint(Color c) { stateTint = c; }
    Color GetStateTint() const { return stateTint; }
    Canvas* GetCanvas() const;
    // Inside the element's rectangle and inside every mask above it (screen pixels).
    bool HitTest(Vec2 screen) const;

    static void Declare(Fields<Graphic>& f);

  protected:
    struct Space {
        Affine2 toCanvas;
        RectTransform::Rect rect;
        Canvas* canvas = nullptr;
        Vec3 ToScreen(Vec2 local) const;
    };
    bool GetSpace(Space& space) const;
    // A screen-layer item at the canvas's order, clipped by the masks above; nullptr when a
    // mask hides it entirely.
    RenderList::Item* BeginItem(RenderList& list, const Space& space, const std::string& texture);
    Color DrawColor() const;

  private:
    Color stateTint{1, 1, 1, 1};
};

}  // namespace sluice
