/*
 * Turns an image's settings into triangles on the screen layer. Draw drops out early for whatever
 * would show nothing, fits the rectangle to the picture's proportions if asked, and then opens one
 * render item that takes all the geometry. A partial radial fill builds a fan and returns; the
 * other cases build one or up to nine quads in layout units, cut them to the filled part and
 * convert the corners to pixels last, so slicing and cutting work on upright rectangles.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Canvas.h"

namespace sluice {

namespace {

constexpr int kRadialSegments = 72;

struct LocalQuad {
    Vec2 min, max;      // layout units, y up
    Vec2 uvMin, uvMax;  // uv at min and max (v runs down the picture)
};

// Cuts a quad to a rectangle, keeping its texture mapping.
bool ClipQuad(LocalQuad& q, Vec2 lo, Vec2 hi) {
    Vec2 nmin{std::max(q.min.x, lo.x), std::max(q.min.y, lo.y)};
    Vec2 nmax{std::min(q.max.x, hi.x), std::min(q.max.y, hi.y)};
    if (nmin.x >= nmax.x || nmin.y >= nmax.y) return false;
    // Carries the texture along with the cut: a quad from 0 to 100 with u from 0 to 1, cut at 25,
    // gets u 0.25 there. It works as well where uv falls as position rises, as v does.
    auto remap = [](float v, float a, float b, float ua, float ub) {
        return b > a ? ua + (ub - ua) * (v - a) / (b - a) : ua;
    };
    Vec2 uvMin{remap(nmin.x, q.min.x, q.max.x, q.uvMin.x, q.uvMax.x),
               remap(nmin.y, q.min.y, q.max.y, q.uvMin.y, q.uvMax.y)};
    Vec2 uvMax{remap(nmax.x, q.min.x, q.max.x, q.uvMin.x, q.uvMax.x),
               remap(nmax.y, q.min.y, q.max.y, q.uvMin.y, q.uvMax.y)};
    q = {nmin, nmax, uvMin, uvMax};
    return true;
}

}  // namespace

void Image::Draw(RenderList& list) {
    Color c = DrawColor();
    if (c.a <= 0) return;
    // Past this test a Filled image has a positive fillAmount, so the radial branch can divide by
    // its sweep.
    if (type == Type::Filled && fillAmount <= 0) return;
    Space s;
    if (!GetSpace(s)) return;
    RectTransform::Rect r = s.rect;
    if (r.width <= 0 || r.height <= 0) return;

    std::shared_ptr<const PixelImage> picture;
    if (!sprite.empty()) {
        picture = TextureLibrary::Find(sprite);
        // A named sprite that isn't found draws nothing, unlike an empty name, which goes on as a
        // plain colour.
        if (!picture) return;
    }
    if (preserveAspect && picture && picture->height > 0) {
        float aspect = static_cast<float>(picture->width) / picture->height;
        // A square picture in a 200 by 100 element has aspect 1 against 2, so the width shrinks to
        // 100 and x moves by 50 to centre it.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f, r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f, r.height = h;
        }
    }
    RenderList::Item* item = BeginItem(list, s, sprite);
    if (!item) return;
    Vec2 lo = r.Min(), hi = r.Max();

    if (type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1) {
        // A fan from the centre, swept from the origin's side; corners are kept as fan points.
        Vec2 centre = r.Center();
        float hw = r.width * 0.5f, hh = r.height * 0.5f;
        const float startBySide[4] = {-90, 0, 90, 180};
        float start = startBySide[std::clamp(fillOrigin, 0, 3)];
        // Angles grow counter-clockwise because y points up, hence the negative sign for
        // clockwise. A quarter from the top, clockwise, runs from 90 to 0 degrees.
        float sweep = Clamp01(fillAmount) * 360.0f * (fillClockwise ? -1.0f : 1.0f);
        std::vector<float> angles;
        for (int k = 0; k <= kRadialSegments; ++k)
            angles.push_back(start + sweep * k / kRadialSegments);
        // A corner between two steps would be cut off by a straight edge, so its angle is added.
        // Several turns are tried because atan2 stays within 180 degrees either way, while start
        // plus sweep can lie anywhere from -450 to 540.
        for (float corner :
             {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
            float a = corner * kRad2Deg;
            for (float turn = -720; turn <= 720; turn += 360) {
                float t = (a + turn - start) / sweep;
                if (t > 0 && t < 1) angles.push_back(a + turn);
            }
        }
        // Sorted by progress along the sweep, not by angle, so that clockwise fans, whose angles
        // fall, stay in order too.
        std::sort(angles.begin(), angles.end(),
                  [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
        auto vertex = [&](Vec2 p) {
            Vec2 uv{(p.x - lo.x) / r.width, (hi.y - p.y) / r.height};
            item->vertices.push_back({s.ToScreen(p), c, uv});
        };
        vertex(centre);
        for (float a : angles) {
            Vec2 d{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
            float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                               std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
            vertex(centre + d * t);
        }
        for (int k = 1; k + 1 < static_cast<int>(item->vertices.size()); ++k)
            item->indices.insert(item->indices.end(), {0, k, k + 1});
        return;
    }

    // The quads: nine for a sliced sprite, one otherwise.
    std::vector<LocalQuad> quads;
    SpriteInfo info = sprite.empty() ? SpriteInfo{} : TextureLibrary::Info(sprite);
    if (info.border > 0 && picture) {
        float b = info.borderUnits / std::max(pixelsPerUnitMultiplier, 0.01f);
        // Held to half the element, or opposite corners would overlap: a border of 20 on a width
        // of 30 becomes 15, and the empty middle column is skipped below.
        float bx = std::min(b, r.width * 0.5f), by = std::min(b, r.height * 0.5f);
        float ub = info.border / picture->width, vb = info.border / picture->height;
        const float xs[4] = {lo.x, lo.x + bx, hi.x - bx, hi.x};
        const float us[4] = {0, ub, 1 - ub, 1};
        const float ys[4] = {lo.y, lo.y + by, hi.y - by, hi.y};
        const float vs[4] = {1, 1 - vb, vb, 0};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    quads.push_back({{xs[i], ys[j]},
                                     {xs[i + 1], ys[j + 1]},
                                     {us[i], vs[j]},
                                     {us[i + 1], vs[j + 1]}});
    } else {
        quads.push_back({lo, hi, {0, 1}, {1, 0}});
    }

    // The cut comes after slicing, so a partly filled bar uncovers its fixed-size corners instead
    // of squeezing them. A width of 200 at 0.3 from the left keeps x up to lo.x + 60.
    Vec2 clipLo = lo, clipHi = hi;
    if (type == Type::Filled && fillAmount < 1) {
        float a = Clamp01(fillAmount);
        if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1)
                clipLo.y = hi.y - r.height * a;
            else
                clipHi.y = lo.y + r.height * a;
        } else {
            if (fillOrigin == 1)
                clipLo.x = hi.x - r.width * a;
            else
                clipHi.x = lo.x + r.width * a;
        }
    }
    for (LocalQuad q : quads) {
        if (!ClipQuad(q, clipLo, clipHi)) continue;
        Vec3 corners[4] = {s.ToScreen({q.min.x, q.max.y}), s.ToScreen({q.max.x, q.max.y}),
                           s.ToScreen({q.max.x, q.min.y}), s.ToScreen({q.min.x, q.min.y})};
        // The quads share one item, so each one's indices count on from the vertices already
        // there.
        int base = static_cast<int>(item->vertices.size());
        item->vertices.push_back({corners[0], c, {q.uvMin.x, q.uvMax.y}});
        item->vertices.push_back({corners[1], c, {q.uvMax.x, q.uvMax.y}});
        item->vertices.push_back({corners[2], c, {q.uvMax.x, q.uvMin.y}});
        item->vertices.push_back({corners[3], c, {q.uvMin.x, q.uvMin.y}});
        item->indices.insert(item->indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void Image::Declare(Fields<Image>& f) {
    f.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        // "type" names the component itself in content, so the image's type goes by this name.
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin, Within{0, 3})
        .Field("fillAmount", &Image::fillAmount, Within{0, 1})
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, Within{0.01, 1000});
}

}  // namespace sluice
