#pragma once

#include <memory>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/Graphic.h"

namespace sluice {

// A label in its element's rectangle, in the body or the display face; fontSize is in layout
// units, so it scales with the canvas. Long lines wrap at the rectangle's width. Not a raycast
// target unless asked, so captions don't block touches.
class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    float fontSize = 60;
    FontFace face = FontFace::Body;
    bool bold = false;  // the body face only
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    Color outlineColor{0, 0, 0, 0};  // drawn when not transparent
    float outlineWidth = 4;          // layout units
    Color shadowColor{0, 0, 0, 0};   // drawn when not transparent
    Vec2 shadowOffset{0, -6};        // layout units

    Text() { raycastTarget = false; }
    void SetText(const std::string& t) { text = t; }
    const std::string& GetText() const { return text; }
    void Draw(RenderList& list) override;
    static void Declare(Fields<Text>& f);

  private:
    struct Rendered {
        std::string key;
        std::shared_ptr<const PixelImage> image;
        std::string texture;
    };
    void Refresh(Rendered& r, int px, int wrapPx, int outlinePx);
    Rendered body, outline;
};

}  // namespace sluice
