#pragma once

#include <memory>
#include <string>

#include "platform/i18n/StringTable.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/Graphic.h"

namespace sluice {

// A label in its element's rectangle, in the body or the display face; fontSize is in layout
// units, so it scales with the canvas. A player's text is an identifier (textId) into the
// language's table, read again when the language changes. A text too wide for its rectangle
// shrinks, down to minFontSize, before it wraps onto more lines than the rectangle holds; then
// it wraps, and shrinks further only if it still doesn't fit: it never draws outside. Not a
// raycast target unless asked, so captions don't block touches.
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
    friend constexpr bool IsEnumerator(Alignment a) {
        return a >= Alignment::UpperLeft && a <= Alignment::LowerRight;
    }

    std::string text;    // shown as written (numbers, typed input) when textId is empty
    std::string textId;  // "home.tap_to_play"
    float fontSize = 60;
    float minFontSize = 0;  // layout units; 0: kMinFontScale of fontSize
    FontFace face = FontFace::Body;
    bool bold = false;  // the body face only
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    Color outlineColor{0, 0, 0, 0};  // drawn when not transparent
    float outlineWidth = 4;          // layout units
    Color shadowColor{0, 0, 0, 0};   // drawn when not transparent
    Vec2 shadowOffset{0, -6};        // layout units

    static constexpr float kMinFontScale = 0.6f;

    Text() { raycastTarget = false; }
    // Words as written, not translated; clears the identifier.
    void SetText(const std::string& t) {
        text = t;
        textId.clear();
        args.clear();
    }
    // A table's text with its placeholders' numbers ({"n", 3} for "LEVEL {n}").
    void SetTextId(const std::string& id, TextArgs values = {}) {
        textId = id;
        args = std::move(values);
    }
    // What a player reads: the table's text in the current language, or the words as written.
    std::string GetText() const;
    void Draw(RenderList& list) override;
    // Where the last frame put ink, in layout units of the canvas (empty before a draw); a text
    // that fits has this inside its rectangle.
    bool InkRect(RectTransform::Rect& ink, RectTransform::Rect& box) const;
    static void Declare(Fields<Text>& f);

  private:
    struct Rendered {
        std::string key;
        std::shared_ptr<const PixelImage> image;
        std::string texture;
        int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // pixels; right/bottom past
    };
    struct Fit {
        std::string key;
        int px = 0, wrapPx = 0;
    };
    void Refresh(Rendered& r, const std::string& shown, int px, int wrapPx, int outlinePx);
    void FitToBox(const std::string& shown, int boxW, int boxH, int outlinePx, float k);
    TextArgs args;
    std::string fontLanguage;
    Rendered body, outline;
    Fit fit;
    RectTransform::Rect ink, box;
    bool inked = false;
};

}  // namespace sluice
