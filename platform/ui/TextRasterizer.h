#pragma once

#include <memory>
#include <string>

#include "render/PixelImage.h"

namespace sluice {

// Renders text with SDL2_ttf in DejaVu Sans (regular or bold) into white pictures to be tinted.
class TextRasterizer {
  public:
    enum class Align { Left, Center, Right };

    // Lines wrap at wrapWidth pixels (0: only at line breaks). An outline of `outline` pixels
    // makes the picture that much larger on every side. nullptr for empty text or no font.
    static std::shared_ptr<const PixelImage> Render(bool bold, int pixelSize,
                                                    const std::string& utf8, int wrapWidth,
                                                    Align align, int outline = 0);
    static std::string FontPath(bool bold);
};

}  // namespace sluice
