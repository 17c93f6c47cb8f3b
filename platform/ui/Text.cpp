#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextRasterizer.h"

namespace sluice {

namespace {
TextRasterizer::Align Horizontal(Text::Alignment a) {
    int col = static_cast<int>(a) % 3;
    return col == 0   ? TextRasterizer::Align::Left
           : col == 1 ? TextRasterizer::Align::Center
                      : TextRasterizer::Align::Right;
}
}  // namespace

void Text::Refresh(Rendered& r, int px, int wrapPx, int outlinePx) {
    std::string key = std::to_string(static_cast<int>(face)) + "|" + std::to_string(bold) + "|" +
                      std::to_string(px) + "|" + std::to_string(wrapPx) + "|" +
                      std::to_string(static_cast<int>(Horizontal(alignment))) + "|" +
                      std::to_string(outlinePx) + "|" + text;
    if (key == r.key) return;
    r.key = key;
    r.image =
        TextRasterizer::Render(face, bold, px, text, wrapPx, Horizontal(alignment), outlinePx);
    r.texture = r.image ? TextureLibrary::AddDynamic(r.image) : std::string();
}

void Text::Draw(RenderList& list) {
    Color c = DrawColor();
    if (text.empty() || c.a <= 0) return;
    Space s;
    if (!GetSpace(s)) return;
    float k = s.canvas->ScaleFactor();
    if (k <= 0) return;
    const auto& r = s.rect;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * k)));
    int wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(r.width * k))) : 0;
    Refresh(body, px, wrapPx, 0);
    if (!body.image) return;
    bool outlined = outlineColor.a > 0 && outlineWidth > 0;
    int outlinePx = outlined ? std::max(1, static_cast<int>(std::lround(outlineWidth * k))) : 0;
    if (outlined) Refresh(outline, px, wrapPx, outlinePx);

    float iw = body.image->width / k, ih = body.image->height / k;
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.width - iw) * 0.5f : r.x + r.width - iw;
    float y0 = row == 0 ? r.y + r.height - ih : row == 1 ? r.y + (r.height - ih) * 0.5f : r.y;

    auto quad = [&](const Rendered& what, Vec2 at, Color tint) {
        if (!what.image || tint.a <= 0) return;
        RenderList::Item* item = BeginItem(list, s, what.texture);
        if (!item) return;
        float w = what.image->width / k, h = what.image->height / k;
        Vec3 corners[4] = {s.ToScreen({at.x, at.y + h}), s.ToScreen({at.x + w, at.y + h}),
                           s.ToScreen({at.x + w, at.y}), s.ToScreen({at.x, at.y})};
        Shapes::Quad(*item, corners, tint);
    };
    Color tint = GetStateTint();
    auto tinted = [&](Color x) {
        return Color{x.r * tint.r, x.g * tint.g, x.b * tint.b, x.a * tint.a};
    };
    if (shadowColor.a > 0) quad(body, Vec2{x0, y0} + shadowOffset, tinted(shadowColor));
    if (outlined) quad(outline, {x0 - outlinePx / k, y0 - outlinePx / k}, tinted(outlineColor));
    quad(body, {x0, y0}, c);
}

void Text::Declare(Fields<Text>& f) {
    f.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, Within{0, 2000})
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
