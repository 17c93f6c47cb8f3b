#pragma once

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/ScreenSpace.h"

namespace sluice {

// The root of a screen-space user interface. Layout happens in a reference resolution of
// layout units (1080 × 1920 by default, y up) scaled to the screen; the default scale matches
// width or height, whichever keeps the whole reference area on screen, so a layout fits every
// portrait aspect from 9:21 phones to 3:4 tablets. Higher sortingOrder draws on top.
class Canvas : public ScreenSpace {
  public:
    enum class ScaleMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    friend constexpr bool IsEnumerator(ScaleMode m) {
        return m >= ScaleMode::MatchWidthOrHeight && m <= ScaleMode::Shrink;
    }

    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    ScaleMode screenMatchMode = ScaleMode::Expand;
    float matchWidthOrHeight = 0;  // MatchWidthOrHeight: 0 matches width, 1 height

    // Screen pixels per layout unit.
    float ScaleFactor() const;
    // The screen in layout units.
    Vec2 GetSize() const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;

    Vec2 NodeToScreen(const Node& node) const override;
    float UnitsToPixels() const override { return ScaleFactor(); }
    int ScreenSortingOrder() const override { return sortingOrder; }

    void Awake() override;
    static void Declare(Fields<Canvas>& f);
};

}  // namespace sluice
