#include "ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <tuple>

#include "engine/Log.h"

#ifndef SLUICE_FONT_DIR
#define SLUICE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace sluice {

namespace {

constexpr int kMaxPixelSize = 512;

// The fonts opened so far, one per style and size; closed, and SDL_ttf shut down, when the
// program ends, so a leak checker sees nothing left behind.
class FontCache {
  public:
    ~FontCache() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (ready) TTF_Quit();
    }

    TTF_Font* Get(bool bold, int size, int outline) {
        if (failed) return nullptr;
        if (!ready) {
            if (TTF_Init() != 0) {
                Log::Error(std::string("Text can't be drawn: ") + TTF_GetError());
                failed = true;
                return nullptr;
            }
            ready = true;
        }
        auto key = std::make_tuple(bold, size, outline);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(TextRasterizer::FontPath(bold).c_str(), size);
        if (!font) {
            Log::Error("Font " + TextRasterizer::FontPath(bold) +
                       " couldn't be opened: " + TTF_GetError());
            failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
        fonts[key] = font;
        return font;
    }

  private:
    bool ready = false, failed = false;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts;
};

TTF_Font* FontFor(bool bold, int size, int outline) {
    static FontCache cache;
    return cache.Get(bold, size, outline);
}

}  // namespace

std::string TextRasterizer::FontPath(bool bold) {
    return std::string(SLUICE_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

std::shared_ptr<const PixelImage> TextRasterizer::Render(bool bold, int pixelSize,
                                                         const std::string& utf8, int wrapWidth,
                                                         Align align, int outline) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* font = FontFor(bold, std::min(pixelSize, kMaxPixelSize), outline);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* text =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, wrapWidth)));
    return TakeSurface(text);
}

}  // namespace sluice
