#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <tuple>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/ui/FontChain.h"

namespace sluice {

namespace {

constexpr int kMaxPixelSize = 512;
constexpr int kProbeSize = 16;

using FileKey = std::pair<std::string, int>;

// The fonts opened so far, one per file, size and outline, and one small probe per file for
// glyph look-ups; closed, and SDL_ttf shut down, when the program ends, so a leak checker sees
// nothing left behind.
struct FontCache {
    bool ready = false, failed = false;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts;
    std::map<FileKey, TTF_Font*> probes;  // nullptr: the file didn't open (said once)
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        for (auto& [key, font] : probes)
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

TTF_Font* Probe(const FontChain::File& file) {
    auto& probes = Cache().probes;
    FileKey key{file.path, file.index};
    if (auto it = probes.find(key); it != probes.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), kProbeSize, file.index);
    if (!font) Log::Error("Font " + file.path + " couldn't be opened: " + TTF_GetError());
    return probes[key] = font;
}

// The next code point of UTF-8 text; malformed bytes read as U+FFFD one at a time.
char32_t Next(const std::string& s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool Provides(TTF_Font* font, const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = Next(utf8, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return false;
    }
    return true;
}

// The first file of the chain that has every glyph of the text; the first that opens when none
// has them all (it draws what it can).
const FontChain::File* Choose(const std::vector<FontChain::File>& chain, const std::string& utf8) {
    const FontChain::File* opened = nullptr;
    for (const FontChain::File& file : chain) {
        TTF_Font* probe = Probe(file);
        if (!probe) continue;
        if (!opened) opened = &file;
        if (Provides(probe, utf8)) return &file;
    }
    return opened;
}

TTF_Font* FontFor(const TextRasterizer::Style& style, const std::string& utf8, int outline) {
    if (!Ready() || style.pixelSize <= 0) return nullptr;
    std::vector<FontChain::File> chain = FontChain::For(style.face, style.bold, style.fontLanguage);
    const FontChain::File* file = Choose(chain, utf8);
    if (!file) return nullptr;
    int size = std::min(style.pixelSize, kMaxPixelSize);
    auto& fonts = Cache().fonts;
    auto key = std::make_tuple(file->path, file->index, size, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), size, file->index);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    return fonts[key] = font;
}

}  // namespace

std::string TextRasterizer::FontPath(FontFace face, bool bold) {
    return FontPathFor(Style{face, bold, kProbeSize, ""}, "");
}

std::string TextRasterizer::FontPathFor(const Style& style, const std::string& utf8) {
    if (!Ready()) return "";
    auto chain = FontChain::For(style.face, style.bold, style.fontLanguage);
    for (const FontChain::File& file : chain)
        if (TTF_Font* probe = Probe(file); probe && Provides(probe, utf8)) return file.path;
    return "";
}

std::vector<char32_t> TextRasterizer::MissingGlyphs(const Style& style, const std::string& utf8) {
    std::vector<char32_t> missing;
    if (!Ready()) return missing;
    auto chain = FontChain::For(style.face, style.bold, style.fontLanguage);
    const FontChain::File* file = Choose(chain, utf8);
    TTF_Font* probe = file ? Probe(*file) : nullptr;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = Next(utf8, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!probe || !TTF_GlyphIsProvided32(probe, static_cast<Uint32>(cp))) missing.push_back(cp);
    }
    return missing;
}

bool TextRasterizer::Measure(const Style& style, const std::string& utf8, int& width, int& height,
                             int& lineSkip) {
    TTF_Font* font = FontFor(style, utf8, 0);
    if (!font) return false;
    width = height = 0;
    lineSkip = TTF_FontLineSkip(font);
    if (utf8.empty()) return true;
    return TTF_SizeUTF8(font, utf8.c_str(), &width, &height) == 0;
}

std::shared_ptr<const PixelImage> TextRasterizer::Render(const Style& style,
                                                         const std::string& utf8, int wrapWidth,
                                                         Align align, int outline) {
    if (utf8.empty() || style.pixelSize <= 0) return nullptr;
    TTF_Font* font = FontFor(style, utf8, outline);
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
