#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/ui/FontChain.h"

namespace sluice {

namespace {

constexpr int kMaxPixelSize = 512;
constexpr int kProbeSize = 16;

using FileKey = std::pair<std::string, int>;

// One font per file, opened on first use and set to each size and outline as it draws: a CJK
// collection opened once per size would cost megabytes each. Closed, and SDL_ttf shut down, when
// the program ends, so a leak checker sees nothing left behind.
struct FontCache {
    bool ready = false, failed = false;
    std::map<FileKey, TTF_Font*> fonts;  // nullptr: the file didn't open (said once)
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

TTF_Font* Probe(const FontChain::File& file) {
    auto& fonts = Cache().fonts;
    FileKey key{file.path, file.index};
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), kProbeSize, file.index);
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    else
        Log::Error("Font " + file.path + " couldn't be opened: " + TTF_GetError());
    return fonts[key] = font;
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

// Chinese and Japanese break between any two characters, except before closing punctuation and
// small kana and after opening punctuation (kinsoku); other scripts, Korean among them, break
// at spaces.
bool BreaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
bool NoLineStart(char32_t c) {
    static const std::u32string kClosing =
        U"、。，．！？：；）」』】〕〉》ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々!?),.:;";
    return kClosing.find(c) != std::u32string::npos;
}
bool NoLineEnd(char32_t c) {
    static const std::u32string kOpening = U"（「『【〔〈《(";
    return kOpening.find(c) != std::u32string::npos;
}

// The text with a line break wherever a line of `width` pixels is full, at the break
// opportunities of its script; a word wider than the line stays whole.
std::string BreakLines(TTF_Font* font, const std::string& utf8, int width) {
    auto fits = [&](const std::string& line) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && w <= width;
    };
    auto trimmed = [](std::string line) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    };
    std::string out, line, unit;
    char32_t prev = 0;
    auto place = [&] {
        if (unit.empty()) return;
        if (line.empty() || fits(trimmed(line + unit))) {
            line += unit;
        } else {
            out += trimmed(line) + "\n";
            size_t start = unit.find_first_not_of(' ');
            line = start == std::string::npos ? "" : unit.substr(start);
        }
        unit.clear();
    };
    for (size_t i = 0; i < utf8.size();) {
        size_t at = i;
        char32_t c = Next(utf8, i);
        if (c == '\n') {
            place();
            out += trimmed(line) + "\n";
            line.clear();
            prev = 0;
            continue;
        }
        bool opportunity = prev != 0 && c != ' ' &&
                           (prev == ' ' || ((BreaksAround(prev) || BreaksAround(c)) &&
                                            !NoLineStart(c) && !NoLineEnd(prev)));
        if (opportunity) place();
        unit += utf8.substr(at, i - at);
        prev = c;
    }
    place();
    return out + trimmed(line);
}

TTF_Font* FontFor(const TextRasterizer::Style& style, const std::string& utf8, int outline) {
    if (!Ready() || style.pixelSize <= 0) return nullptr;
    std::vector<FontChain::File> chain = FontChain::For(style.face, style.bold, style.fontLanguage);
    const FontChain::File* file = Choose(chain, utf8);
    TTF_Font* font = file ? Probe(*file) : nullptr;
    if (!font) return nullptr;
    int size = std::min(style.pixelSize, kMaxPixelSize);
    if (TTF_SetFontSize(font, size) != 0) return nullptr;
    if (TTF_GetFontOutline(font) != outline) TTF_SetFontOutline(font, outline);
    return font;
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

std::string TextRasterizer::BreakLines(const Style& style, const std::string& utf8, int width) {
    TTF_Font* font = FontFor(style, utf8, 0);
    return font ? sluice::BreakLines(font, utf8, width) : utf8;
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
    // Our own line breaks: SDL_ttf's would start a line with "。" and break inside a word. An
    // outline widens every line by twice its width, so the lines break as the fill's do.
    std::string lines = utf8;
    if (wrapWidth > 0) {
        TTF_SetFontOutline(font, 0);
        lines = sluice::BreakLines(font, utf8, wrapWidth - 2 * outline);
        TTF_SetFontOutline(font, outline);
    }
    SDL_Surface* text =
        TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    return TakeSurface(text);
}

}  // namespace sluice
