#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/ui/FontFace.h"

namespace sluice {

// Renders text with SDL2_ttf (which shapes it through HarfBuzz) into white pictures to be
// tinted. Each text is drawn by the first font of its face's chain (FontChain) that has all of
// its glyphs: Lato for the body face, Dosis ExtraBold for the display face, Noto Sans CJK for
// Chinese, Japanese and Korean, DejaVu Sans as the last resort.
class TextRasterizer {
  public:
    enum class Align { Left, Center, Right };

    struct Style {
        FontFace face = FontFace::Body;
        bool bold = false;
        int pixelSize = 16;
        std::string fontLanguage;  // "ja", "ko", "zh" pick the CJK glyph variant
    };

    // Lines wrap at wrapWidth pixels (0: only at line breaks). An outline of `outline` pixels
    // makes the picture that much larger on every side. nullptr for empty text or no font.
    static std::shared_ptr<const PixelImage> Render(const Style& style, const std::string& utf8,
                                                    int wrapWidth, Align align, int outline = 0);
    static std::shared_ptr<const PixelImage> Render(FontFace face, bool bold, int pixelSize,
                                                    const std::string& utf8, int wrapWidth,
                                                    Align align, int outline = 0) {
        return Render(Style{face, bold, pixelSize, ""}, utf8, wrapWidth, align, outline);
    }
    // The size of the text on one line (no wrapping) and the distance between lines, in pixels;
    // false when no font opens.
    static bool Measure(const Style& style, const std::string& utf8, int& width, int& height,
                        int& lineSkip);
    // The text with a line break ("\n") wherever a line of `width` pixels is full: at spaces,
    // and between Chinese and Japanese characters but never before closing punctuation or after
    // opening punctuation. A word wider than a line stays whole.
    static std::string BreakLines(const Style& style, const std::string& utf8, int width);
    // The code points of the text that no font of the chain has (spaces and breaks aside).
    static std::vector<char32_t> MissingGlyphs(const Style& style, const std::string& utf8);
    // The font file a face and weight are drawn with; empty when none of its files opens.
    static std::string FontPath(FontFace face, bool bold);
    // The file that draws this text, "" when none has its glyphs.
    static std::string FontPathFor(const Style& style, const std::string& utf8);
};

}  // namespace sluice
