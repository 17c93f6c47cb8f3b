#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace sluice {

// A picture in its element's rectangle: a sprite by name (empty: a plain colour), tinted by
// color. Sprites with a nine-slice border (rounded_rect, panel, button, pill) keep their
// corners at a fixed size. Filled images show fillAmount of themselves, horizontally,
// vertically or as a clock sweep.
class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    friend constexpr bool IsEnumerator(Type t) {
        return t == Type::Simple || t == Type::Sliced || t == Type::Filled;
    }
    friend constexpr bool IsEnumerator(FillMethod m) {
        return m == FillMethod::Horizontal || m == FillMethod::Vertical ||
               m == FillMethod::Radial360;
    }

    std::string sprite;
    Type type = Type::Simple;  // sliced sprites are drawn sliced in Simple too
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
    // 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // larger: smaller sliced corners

    void SetSprite(const std::string& name) { sprite = name; }
    void Draw(RenderList& list) override;
    static void Declare(Fields<Image>& f);
};

}  // namespace sluice
