/*
 * Draws a caption as rasterized pictures fitted into the element's rectangle. Draw resolves the
 * string, reserves room for outline and shadow, lets FitToBox choose a pixel size and wrap width,
 * and has Refresh render the body and outline pictures at that size. Both steps are cached under a
 * string key of their inputs, so an unchanged caption is neither measured nor rendered again.
 * Layout units become pixels through the canvas scale k, and picture sizes are divided by k on the
 * way back.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/i18n/Translator.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextRasterizer.h"

namespace sluice {

namespace {
TextRasterizer::Align Horizontal(Text::Alignment a) {
    // Alignments are numbered row by row, three to a row: 5 is column 2 (right) of row 1 (middle).
    int col = static_cast<int>(a) % 3;
    return col == 0   ? TextRasterizer::Align::Left
           : col == 1 ? TextRasterizer::Align::Center
                      : TextRasterizer::Align::Right;
}

const Translator* TranslatorOf(const Node& node) {
    Scene* scene = node.GetScene();
    return scene ? scene->GetEngine().FindPlugin<Translator>() : nullptr;
}

// Each step a few per cent smaller: a shrunk caption keeps most of its size.
int Smaller(int px) {
    // Gives 100, 94, 88 and so on. At 1 it stays at 1, so the calling loop has to end there
    // itself.
    return std::max(1, std::min(px - 1, static_cast<int>(px * 0.94f)));
}

// Whether every word fits a line of `width` pixels, so wrapping breaks only between words.
// Chinese and Japanese break between any two characters (TextRasterizer::BreakLines).
bool WordsFit(const TextRasterizer::Style& style, const std::string& text, int width) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(start, end - start);
        // Lead bytes of U+3000 to U+9FFF: kana and CJK ideographs. Korean breaks at spaces.
        bool cjk = std::any_of(word.begin(), word.end(), [](char c) {
            // char may be signed, which would make these lead bytes negative and the range test
            // fail.
            auto b = static_cast<unsigned char>(c);
            return b >= 0xE3 && b <= 0xE9;
        });
        // A word that cannot be measured counts as not fitting.
        int w = 0, h = 0, skip = 0;
        if (!word.empty() && !cjk &&
            (!TextRasterizer::Measure(style, word, w, h, skip) || w > width))
            return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

std::string Text::GetText() const {
    // textId takes precedence over text. Without a translator the id itself is filled with the
    // arguments and shown.
    if (textId.empty()) return text;
    const Translator* t = TranslatorOf(GetNode());
    return t ? t->Tr(textId, args) : StringTable::Fill(textId, args);
}

void Text::Refresh(Rendered& r, const std::string& shown, int px, int wrapPx, int outlinePx) {
    std::string key = std::to_string(static_cast<int>(face)) + "|" + std::to_string(bold) + "|" +
                      std::to_string(px) + "|" + std::to_string(wrapPx) + "|" +
                      std::to_string(static_cast<int>(Horizontal(alignment))) + "|" +
                      std::to_string(outlinePx) + "|" + fontLanguage + "|" + shown;
    if (key == r.key) return;
    // Stored before rendering, so a failed render is not tried again each frame but waits until an
    // input changes.
    r.key = key;
    r.image = TextRasterizer::Render(TextRasterizer::Style{face, bold, px, fontLanguage}, shown,
                                     wrapPx, Horizontal(alignment), outlinePx);
    r.texture = r.image ? TextureLibrary::AddDynamic(r.image) : std::string();
    if (!r.image) return;
    const PixelImage& im = *r.image;
    // The bounds start inside out. A picture without a visible pixel leaves inkRight at 0, not
    // above inkLeft, which Draw takes as no ink.
    r.inkLeft = im.width, r.inkTop = im.height, r.inkRight = 0, r.inkBottom = 0;
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x)
            if (im.At(x, y)[3] > 0) {
                // Right and bottom are exclusive, hence the + 1; their difference to left and top
                // is the size.
                r.inkLeft = std::min(r.inkLeft, x), r.inkRight = std::max(r.inkRight, x + 1);
                r.inkTop = std::min(r.inkTop, y), r.inkBottom = std::max(r.inkBottom, y + 1);
            }
}

// Finds the size (and whether to wrap) at which the text's picture fits boxW x boxH pixels.
void Text::FitToBox(const std::string& shown, int boxW, int boxH, int outlinePx, float k) {
    std::string key = std::to_string(static_cast<int>(face)) + "|" + std::to_string(bold) + "|" +
                      std::to_string(fontSize) + "|" + std::to_string(minFontSize) + "|" +
                      std::to_string(wrap) + "|" + std::to_string(boxW) + "x" +
                      std::to_string(boxH) + "|" + std::to_string(outlinePx) + "|" +
                      std::to_string(k) + "|" + fontLanguage + "|" + shown;
    if (key == fit.key) return;
    fit.key = key;
    // The size is chosen in real pixels: fontSize 24 at a scale of 1.5 starts at 36.
    int full = std::max(1, static_cast<int>(std::lround(fontSize * k)));
    float least = minFontSize > 0 ? minFontSize : fontSize * kMinFontScale;
    // Capped at full, since std::clamp needs ordered bounds and minFontSize may exceed fontSize.
    int minPx = std::clamp(static_cast<int>(std::lround(least * k)), 1, full);
    int w = std::max(1, boxW), h = std::max(1, boxH);
    // minPx does not end the loop: it marks where a one-line box may start to wrap. Text that
    // still does not fit shrinks on towards 1.
    for (int px = full;; px = Smaller(px)) {
        TextRasterizer::Style style{face, bold, px, fontLanguage};
        int tw = 0, th = 0, skip = 0;
        if (!TextRasterizer::Measure(style, shown, tw, th, skip)) break;
        // Tried first at each size, so a single line is preferred to wrapping at the same size.
        // Text with line breaks needs the wrapped path.
        if (tw <= w && th <= h && shown.find('\n') == std::string::npos) {
            fit.px = px, fit.wrapPx = 0;
            return;
        }
        // Wrapping is the layout of a box with room for two lines; a one-line box wraps only
        // once its text is as small as it may get.
        if (wrap && (2 * skip <= h || px <= minPx) && WordsFit(style, shown, w)) {
            // Measure knows the unwrapped text alone, so the wrapped height is found by rendering.
            // In a box 60 high with a line step of 28, 2 * 28 <= 60 allows this at full size.
            auto image = TextRasterizer::Render(style, shown, w, Horizontal(alignment));
            if (image && image->width <= w && image->height <= h) {
                fit.px = px, fit.wrapPx = w;
                return;
            }
        }
        if (px == 1) break;
    }
    // Reached when measuring failed or nothing fitted even at 1 pixel.
    fit.px = 1, fit.wrapPx = wrap ? w : 0;
}

void Text::Draw(RenderList& list) {
    // Cleared before the early returns, so InkRect never reports the ink of an earlier frame for a
    // caption that is not drawn now.
    inked = false;
    Color c = DrawColor();
    if (c.a <= 0) return;
    const Translator* translator = textId.empty() ? nullptr : TranslatorOf(GetNode());
    std::string shown = GetText();
    if (shown.empty()) return;
    Space s;
    if (!GetSpace(s)) return;
    float k = s.canvas->ScaleFactor();
    if (k <= 0) return;
    // Numbers and typed words draw in the face the language's words do, so a caption's digits
    // match its letters.
    if (const Translator* any = translator ? translator : TranslatorOf(GetNode()))
        fontLanguage = any->FontLanguage();
    const auto& r = s.rect;
    bool outlined = outlineColor.a > 0 && outlineWidth > 0;
    // A visible outline is at least one pixel, however small the scale.
    int outlinePx = outlined ? std::max(1, static_cast<int>(std::lround(outlineWidth * k))) : 0;
    bool shadowed = shadowColor.a > 0;
    // The room the body's picture has: the outline grows it on every side and the shadow
    // stands off it, both inside the box.
    float o = outlinePx / k;
    // Shadow room is needed on the side it falls to. At scale 1, an outline of 1 and a shadow at
    // (2, -3) take 1 left, 3 right, 4 at the bottom and 1 at the top.
    float left = o + (shadowed ? std::max(0.0f, -shadowOffset.x) : 0);
    float right = o + (shadowed ? std::max(0.0f, shadowOffset.x) : 0);
    float bottom = o + (shadowed ? std::max(0.0f, -shadowOffset.y) : 0);
    float top = o + (shadowed ? std::max(0.0f, shadowOffset.y) : 0);
    RectTransform::Rect inner{r.x + left, r.y + bottom, r.width - left - right,
                              r.height - bottom - top};
    // Rounded down, so the picture does not exceed the room by part of a pixel.
    FitToBox(shown, static_cast<int>(std::floor(inner.width * k)),
             static_cast<int>(std::floor(inner.height * k)), outlinePx, k);
    Refresh(body, shown, fit.px, fit.wrapPx, 0);
    if (!body.image) return;
    // SDL_ttf measures an outlined line that much wider: the same room breaks it the same way.
    if (outlined)
        Refresh(outline, shown, fit.px, fit.wrapPx > 0 ? fit.wrapPx + 2 * outlinePx : 0, outlinePx);

    float iw = body.image->width / k, ih = body.image->height / k;
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x0 = col == 0   ? inner.x
               : col == 1 ? inner.x + (inner.width - iw) * 0.5f
                          : inner.x + inner.width - iw;
    // Y grows upwards, so row 0, the top one, starts at the far end of the box.
    float y0 = row == 0   ? inner.y + inner.height - ih
               : row == 1 ? inner.y + (inner.height - ih) * 0.5f
                          : inner.y;

    box = r;
    auto quad = [&](const Rendered& what, Vec2 at, Color tint) {
        if (!what.image || tint.a <= 0) return;
        RenderList::Item* item = BeginItem(list, s, what.texture);
        if (!item) return;
        float w = what.image->width / k, h = what.image->height / k;
        Vec3 corners[4] = {s.ToScreen({at.x, at.y + h}), s.ToScreen({at.x + w, at.y + h}),
                           s.ToScreen({at.x + w, at.y}), s.ToScreen({at.x, at.y})};
        Shapes::Quad(*item, corners, tint);
        if (what.inkRight <= what.inkLeft) return;
        // Picture rows count downwards while layout y goes up, so inkBottom gives the lower edge:
        // at scale 1, row 15 of a picture 20 high lies 5 above its bottom.
        RectTransform::Rect part{at.x + what.inkLeft / k, at.y + h - what.inkBottom / k,
                                 (what.inkRight - what.inkLeft) / k,
                                 (what.inkBottom - what.inkTop) / k};
        if (!inked) {
            ink = part;
        } else {
            // The far edges are taken before ink.x and ink.y change, because they are computed
            // from them.
            float x1 = std::max(ink.x + ink.width, part.x + part.width);
            float y1 = std::max(ink.y + ink.height, part.y + part.height);
            ink.x = std::min(ink.x, part.x), ink.y = std::min(ink.y, part.y);
            ink.width = x1 - ink.x, ink.height = y1 - ink.y;
        }
        inked = true;
    };
    Color tint = GetStateTint();
    auto tinted = [&](Color x) {
        return Color{x.r * tint.r, x.g * tint.g, x.b * tint.b, x.a * tint.a};
    };
    // Shadow, then outline, then body, so that the letters end up on top.
    if (shadowed) quad(body, Vec2{x0, y0} + shadowOffset, tinted(shadowColor));
    // The outline's picture is larger by outlinePx on each side, so it starts o further left and
    // down to stay centred on the body.
    if (outlined) quad(outline, {x0 - o, y0 - o}, tinted(outlineColor));
    quad(body, {x0, y0}, c);
}

bool Text::InkRect(RectTransform::Rect& inkOut, RectTransform::Rect& boxOut) const {
    // Both rectangles come from the latest Draw, in the element's own layout units, and the
    // outputs are left alone when nothing was inked.
    if (!inked) return false;
    inkOut = ink;
    boxOut = box;
    return true;
}

void Text::Declare(Fields<Text>& f) {
    f.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("textId", &Text::textId)
        .Field("fontSize", &Text::fontSize, Within{0, 2000})
        .Field("minFontSize", &Text::minFontSize, Within{0, 2000})
        .Field("face", &Text::face)
        .Field("bold", &Text::bold)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth, Within{0, 100})
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset, Within{-1000, 1000});
}

}  // namespace sluice
