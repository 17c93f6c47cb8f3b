#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

#ifndef SLUICE_FONTS_DIR
#define SLUICE_FONTS_DIR "/usr/share/fonts"
#endif

namespace sluice {

namespace {

constexpr int kMaxPixelSize = 512;

// Each face's files, best first; DejaVu (the fallback) comes with every Debian desktop.
std::vector<std::string> Candidates(FontFace face, bool bold) {
    const std::string dir = SLUICE_FONTS_DIR;
    const std::string dejavu =
        dir + (bold || face == FontFace::Display ? "/truetype/dejavu/DejaVuSans-Bold.ttf"
                                                 : "/truetype/dejavu/DejaVuSans.ttf");
    if (face == FontFace::Display) return {dir + "/opentype/dosis/Dosis-ExtraBold.otf", dejavu};
    return {dir + (bold ? "/truetype/lato/Lato-Bold.ttf" : "/truetype/lato/Lato-Regular.ttf"),
            dejavu};
}

// The fonts opened so far, one per face, weight, size and outline; closed, and SDL_ttf shut down,
// when the program ends, so a leak checker sees nothing left behind.
struct FontCache {
    bool ready = false, failed = false;
    std::map<std::tuple<FontFace, bool, int, int>, TTF_Font*> fonts;
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (ready) TTF_Quit();
    }
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

bool Ready() {
    FontCache& cache = Cache();
    if (cache.ready || cache.failed) return cache.ready;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text can't be drawn: ") + TTF_GetError());
        cache.failed = true;
        return false;
    }
    cache.ready = true;
    return true;
}

// The path that opened for a face and weight, found once; "" when none did.
const std::string& Chosen(FontFace face, bool bold) {
    static std::map<std::pair<FontFace, bool>, std::string> chosen;
    auto key = std::make_pair(face, bold);
    if (auto it = chosen.find(key); it != chosen.end()) return it->second;
    std::string found;
    for (const std::string& path : Candidates(face, bold)) {
        if (TTF_Font* probe = TTF_OpenFont(path.c_str(), 16)) {
            TTF_CloseFont(probe);
            found = path;
            break;
        }
        Log::Error("Font " + path + " couldn't be opened: " + TTF_GetError());
    }
    return chosen[key] = found;
}

TTF_Font* FontFor(FontFace face, bool bold, int size, int outline) {
    if (!Ready()) return nullptr;
    auto& fonts = Cache().fonts;
    auto key = std::make_tuple(face, bold, size, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string& path = Chosen(face, bold);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    return fonts[key] = font;
}

}  // namespace

std::string TextRasterizer::FontPath(FontFace face, bool bold) {
    return Ready() ? Chosen(face, bold) : std::string();
}

std::shared_ptr<const PixelImage> TextRasterizer::Render(FontFace face, bool bold, int pixelSize,
                                                         const std::string& utf8, int wrapWidth,
                                                         Align align, int outline) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* font = FontFor(face, bold, std::min(pixelSize, kMaxPixelSize), outline);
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
