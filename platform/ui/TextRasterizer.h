#pragma once

#include <memory>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/ui/FontFace.h"

namespace sluice {

// Renders text with SDL2_ttf into white pictures to be tinted. The body face is Lato (regular
// or bold), the display face Dosis ExtraBold (one weight); a face whose font file is missing
// falls back to DejaVu Sans, with one error line.
class TextRasterizer {
  public:
    enum class Align { Left, Center, Right };

    // Lines wrap at wrapWidth pixels (0: only at line breaks). An outline of `outline` pixels
    // makes the picture that much larger on every side. nullptr for empty text or no font.
    static std::shared_ptr<const PixelImage> Render(FontFace face, bool bold, int pixelSize,
                                                    const std::string& utf8, int wrapWidth,
                                                    Align align, int outline = 0);
    // The font file a face and weight are drawn with; empty when none of its files opens.
    static std::string FontPath(FontFace face, bool bold);
};

}  // namespace sluice
