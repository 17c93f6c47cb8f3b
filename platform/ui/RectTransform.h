#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/ui/Affine2.h"

namespace sluice {

class Canvas;

// Where a user-interface element sits inside its parent's rectangle, in the canvas's layout
// units (the reference resolution, y up): anchors (0..1 of the parent, (0, 0) bottom-left),
// the pivot (0..1 of itself) and, from the anchors, its position and extra size. The node's
// local position, rotation (z) and scale are applied on top, about the pivot, so tweens of a
// node move and scale its element. A node without a RectTransform passes its parent's
// rectangle on to its children (plain panels).
class RectTransform : public Component {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
        Vec2 Min() const { return {x, y}; }
        Vec2 Max() const { return {x + width, y + height}; }
        Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // the pivot's offset from its anchor point
    Vec2 sizeDelta{100, 100};  // size beyond the anchors' span

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 GetOffsetMin() const;
    Vec2 GetOffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Stretches to fill the parent, inset by the offsets.
    void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

    // The rectangle in its own space (the pivot at the origin), layout units.
    Rect GetRect() const;
    Vec2 GetSize() const { return {GetRect().width, GetRect().height}; }
    // From its own space to the canvas's (layout units, origin bottom-left).
    Affine2 LocalToCanvas() const;
    Canvas* GetCanvas() const;
    // Corners on the screen (pixels, origin top-left): bottom-left, top-left, top-right,
    // bottom-right.
    void GetScreenCorners(Vec2 out[4]) const;
    // Axis-aligned screen bounds: x, y are the top-left corner in pixels.
    Rect GetScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in its own space.
    Vec2 ScreenToLocal(Vec2 screen) const;

    // The space the children of `node` lay out in: its matrix to the canvas, its rectangle.
    // False when no canvas is above.
    static bool ResolveSpace(const Node& node, Affine2& toCanvas, Rect& rect, Canvas** canvas);

    static void Declare(Fields<RectTransform>& f);
};

}  // namespace sluice
