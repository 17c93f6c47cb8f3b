/*
 * Paints sprites from code. A table maps each name to a design size, a nine-slice border and a
 * function that draws on a Painter; a request looks the name up, sizes a Painter, runs the
 * function and takes the bytes from Finish. Shapes are functions giving a signed distance, joined
 * with min, cut with max and grown by subtracting, so one description serves different
 * resolutions. Within a paint function call order is layer order, later fills covering earlier
 * ones. The table is built on first use, and noise is hashed from fixed seeds, so equal requests
 * give equal pictures.
 */
#include "platform/render/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/engine/Math.h"

namespace sluice {

namespace {

// Sprites are designed on a grid of design units (y down) and drawn at this many pixels a unit.
constexpr float kPixelsPerDesignUnit = 2.0f;

// A point or direction in design units, not pixels; Painter divides by its scale before it calls a
// shape.
struct P {
    float x = 0, y = 0;
};

float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// Eases from 0 at a to 1 at b, flat at both ends. a and b must differ, since their difference is
// the divisor. From 0.35 to 0.65, x = 0.5 gives t = 0.5 and a result of 0.5.
float Smoothstep(float a, float b, float x) {
    float t = Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// ---- Signed distances in design units: negative inside ----

float Circle(P p, P c, float r) {
    return Len(p.x - c.x, p.y - c.y) - r;
}

// hx and hy are half sizes that include the rounding: the core shrinks by r and the result grows
// by r again. With hx = hy = 62 and r = 30, a point 62 to the right has qx = 30 and qy = -32, so
// the distance is 30 - 30 = 0, right on the edge.
float Box(P p, P c, float hx, float hy, float r) {
    float qx = std::fabs(p.x - c.x) - hx + r;
    float qy = std::fabs(p.y - c.y) - hy + r;
    // The first term counts outside the shrunken core and the second inside it; whichever does not
    // apply is zero.
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// h is how far along the segment the nearest point lies; clamping it to 0..1 gives the round ends.
// a and b must be different points, because the squared length is the divisor.
float Capsule(P p, P a, P b, float r) {
    float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
    float h = Clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
    return Len(pax - bax * h, pay - bay * h) - r;
}

// The edge is exact but other distances are scaled by the smaller radius, so they come out short
// along the long axis. With radii 22 and 12, a point 44 to the right gives (2 - 1) * 12 = 12,
// though the edge is 22 away. An outline made by an offset is therefore wider at the long ends.
float Ellipse(P p, P c, float rx, float ry) {
    return (Len((p.x - c.x) / rx, (p.y - c.y) / ry) - 1.0f) * std::min(rx, ry);
}

// Exact distance to a closed polygon (any winding).
float Polygon(P p, const std::vector<P>& v) {
    // Squared distances are compared throughout, so one square root at the end is enough. The list
    // must not be empty, as its first corner is read here.
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    // j trails i and starts at the last corner, so the closing edge is included without repeating
    // the first corner in the list.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = p.x - v[i].x, wy = p.y - v[i].y;
        // Nearest point on this edge, as a fraction of its length. Neighbouring corners must
        // differ, or the divisor is zero.
        float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // Counts the edges that a horizontal ray from p crosses, flipping the sign at each
        // crossing. Pairing >= with < gives a corner at exactly p's height to one side of the
        // test, so an edge is not counted twice there.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// r is the radius of the band's middle line, with half the thickness on either side: r = 54 and
// thickness 14 cover 47 to 61.
float Ring(P p, P c, float r, float thickness) {
    return std::fabs(Circle(p, c, r)) - thickness * 0.5f;
}

// A ring from angle a0 to a1 (degrees, clockwise on screen since y points down), round ends.
float Arc(P p, P c, float r, float thickness, float a0, float a1) {
    float ang = std::atan2(p.y - c.y, p.x - c.x) * kRad2Deg;
    // Angle past the start, from 0 up to 360. Adding 720 keeps the operand positive, as fmod keeps
    // the sign: with a0 = 180 and ang = -90 it is 450, which leaves 90. a1 must not be less than
    // a0.
    float rel = std::fmod(ang - a0 + 720.0f, 360.0f);
    if (rel <= a1 - a0) return Ring(p, c, r, thickness);
    // Beyond the span the nearest part is one of the two end discs, whose radius is half the
    // thickness so that they meet the band smoothly.
    P e0{c.x + r * std::cos(a0 * kDeg2Rad), c.y + r * std::sin(a0 * kDeg2Rad)};
    P e1{c.x + r * std::cos(a1 * kDeg2Rad), c.y + r * std::sin(a1 * kDeg2Rad)};
    return std::min(Circle(p, e0, thickness * 0.5f), Circle(p, e1, thickness * 0.5f));
}

// Turns the sample point backwards, which makes the shape evaluated at the result look turned
// forwards, clockwise on screen. With 90 degrees, a point 10 right of c is sampled 10 above c, so
// the shape's top shows up on the right.
P Rotate(P p, P c, float degrees) {
    float s = std::sin(-degrees * kDeg2Rad), co = std::cos(-degrees * kDeg2Rad);
    float x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * co - y * s, c.y + x * s + y * co};
}

// A union with a fillet: where the distances differ by k or more it equals the plain minimum, and
// where they are equal it is k / 4 lower, which fills the crease. With k = 10 that is 2.5 units of
// extra material.
float SmoothUnion(float a, float b, float k) {
    float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1 - h);
}
// Cuts b out of a. Negating b makes its inside positive, so the maximum pushes those points
// outside.
float Subtract(float a, float b) {
    return std::max(a, -b);
}

// Corners alternate between the outer radius and outer * innerRatio, giving twice as many as there
// are points. Five points step by 36 degrees, and a turn of -90 puts the first tip at the top
// because y points down.
std::vector<P> StarPoints(P c, float outer, float innerRatio, int points, float turnDegrees) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : outer * innerRatio;
        float a = (turnDegrees + 180.0f * i / points) * kDeg2Rad;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

// Per-pixel hash for grain and noise that is the same on every run.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic makes the large products wrap around, where signed ones would overflow
    // with undefined behaviour. Negative coordinates convert in a defined way too.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly; the result runs from 0 to 1, both included.
    return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise that wraps every `period` cells, so a texture made of it tiles.
float PeriodicNoise(float x, float y, int period, int seed) {
    // floor rather than a plain cast, so that cells left of or above zero keep the same size and
    // fx, fy stay positive.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        // The double remainder maps negative cells into the period as well: with period 8, cell -1
        // becomes 7. For a seamless texture, period times cell size must equal the texture's side.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Eased fractions have no slope at cell borders, so neighbouring cells join without visible
    // creases.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// A straight-alpha float canvas that composites shapes with anti-aliased edges.
class Painter {
    static constexpr int kTile = 8;  // pixels
    // How much further than the tile's half diagonal a shape must be to skip the tile: the
    // shapes' distances may be off a little (ellipses, blends), never by half.
    static constexpr float kTileMargin = 8.0f;

  public:
    // The picture is rounded to whole pixels, at least one each way, and the scales are then
    // worked out from the rounded size so the design fills it exactly. 180 by 283 units at 1.5
    // become 270 by 425 pixels, so scaleY is slightly more than scaleX.
    Painter(float designWidth, float designHeight, float scale, bool everyPixel = false)
        : everyPixel(everyPixel),
          width(std::max(1, static_cast<int>(std::lround(designWidth * scale)))),
          height(std::max(1, static_cast<int>(std::lround(designHeight * scale)))),
          scaleX(width / designWidth),
          scaleY(height / designHeight),
          buf(static_cast<size_t>(width) * height * 4, 0.0f) {
        // Transparent white: the edges of tinted white sprites don't darken when filtered.
        for (size_t i = 0; i < buf.size(); i += 4) buf[i] = buf[i + 1] = buf[i + 2] = 1.0f;
    }

    // Composites a shape: sdf returns the distance in design units, and paint the colour at a
    // design position, asked just for pixels the shape covers. blur is the width of the soft edge
    // in design units, centred on the outline, so half of it spills outside.
    template <class Sdf, class Paint>
    void FillPaint(Sdf&& sdf, Paint&& paint, float blur = 0) {
        float pixel = std::min(scaleX, scaleY);
        // The edge is at least one pixel wide, which is the anti-aliasing of a sharp shape. A blur
        // of 22 at 2 pixels a unit makes it 44 pixels.
        float edge = std::max(1.0f, blur * pixel);
        // A shape's distance at a tile's centre tells when the whole tile is outside it, so
        // small shapes on big pictures cost their own size, not the picture's.
        for (int ty = 0; ty < height; ty += kTile) {
            int y1 = std::min(height, ty + kTile);
            for (int tx = 0; tx < width; tx += kTile) {
                int x1 = std::min(width, tx + kTile);
                P centre{0.5f * (tx + x1) / scaleX, 0.5f * (ty + y1) / scaleY};
                // Half the tile's diagonal in pixels, enlarged when the two scales differ because
                // distances use the smaller one. A full 8 by 8 tile at equal scales gives about
                // 5.7.
                float reach = 0.5f *
                              std::hypot(static_cast<float>(x1 - tx), static_cast<float>(y1 - ty)) *
                              std::max(scaleX, scaleY) / pixel;
                // Cover is zero from half an edge outside the outline; the margin on top of that
                // makes room for inexact distances. For a sharp shape and a full tile the limit is
                // about 46 pixels. A distance function that overstates by more would lose whole
                // tiles, while everyPixel turns the shortcut off.
                if (!everyPixel && sdf(centre) * pixel > 0.5f * edge + kTileMargin * reach)
                    continue;
                for (int y = ty; y < y1; ++y) {
                    for (int x = tx; x < x1; ++x) {
                        // Samples the middle of the pixel, so that shapes stay symmetrical about
                        // the centre of the canvas.
                        P p{(x + 0.5f) / scaleX, (y + 0.5f) / scaleY};
                        float d = sdf(p) * pixel;
                        // Half cover exactly on the outline, full at half an edge inside, none at
                        // half an edge outside. With an edge of 1, a pixel centre 0.25 outside
                        // gets 0.25.
                        float cover = Clamp01(0.5f - d / edge);
                        if (cover <= 0) continue;
                        Over(x, y, paint(p), cover);
                    }
                }
            }
        }
    }
    template <class Sdf>
    void Fill(Sdf&& sdf, Color c, float blur = 0) {
        FillPaint(
            std::forward<Sdf>(sdf), [c](P) { return c; }, blur);
    }
    // Fills the shape with an outline of `width` design units around it.
    template <class Sdf>
    void Outlined(Sdf&& sdf, Color fill, Color outline, float outlineWidth) {
        // The outline is the whole shape grown by that width, so it must come first for the fill
        // to hide its middle. A translucent fill would let the outline's colour show through.
        Fill([&](P p) { return sdf(p) - outlineWidth; }, outline);
        Fill(sdf, fill);
    }
    // Sets every pixel from a function of its design position (textures, gradients).
    template <class Paint>
    void Pixels(Paint&& paint) {
        // Overwrites pixels, alpha included, instead of blending, so it has to come before any
        // Fill on the same canvas.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Color c = paint(P{(x + 0.5f) / scaleX, (y + 0.5f) / scaleY});
                float* d = &buf[(static_cast<size_t>(y) * width + x) * 4];
                d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
            }
    }

    // Bleed has to run on the float canvas before the conversion, as it decides by exact zero
    // alpha. Clamping is needed because colours may go past 1: the sand texture's red can reach
    // 0.96 * 1.1.
    PixelImage Finish() {
        Bleed();
        PixelImage img(width, height);
        for (size_t i = 0; i < buf.size(); ++i)
            img.rgba[i] = static_cast<uint8_t>(std::lround(Clamp01(buf[i]) * 255.0f));
        return img;
    }
    // Pixels per design unit, for paint functions that need grain the size of a pixel.
    float Scale() const { return std::min(scaleX, scaleY); }

  private:
    bool everyPixel;
    // Source-over for straight alpha. Colours are weighted by their alpha and divided by the
    // resulting one: half-transparent white over opaque black has sa = 0.5 and keep = 0.5, giving
    // mid grey at alpha 1. On an empty pixel keep is 0, so the canvas's initial white does not
    // tint the first paint.
    void Over(int x, int y, Color c, float cover) {
        float* d = &buf[(static_cast<size_t>(y) * width + x) * 4];
        float sa = c.a * cover;
        float outA = sa + d[3] * (1 - sa);
        // Nothing there before and nothing added; without this the divisions below would be by
        // zero.
        if (outA <= 0) return;
        float keep = d[3] * (1 - sa);
        d[0] = (c.r * sa + d[0] * keep) / outA;
        d[1] = (c.g * sa + d[1] * keep) / outA;
        d[2] = (c.b * sa + d[2] * keep) / outA;
        d[3] = outA;
    }
    // Gives fully transparent pixels the colour of their painted neighbours, so that linear
    // filtering at a coloured sprite's edge doesn't blend towards white.
    void Bleed() {
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<float> next = buf;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    size_t i = (static_cast<size_t>(y) * width + x) * 4;
                    if (buf[i + 3] > 0) continue;
                    float r = 0, g = 0, b = 0, n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                            size_t j = (static_cast<size_t>(ny) * width + nx) * 4;
                            // Empty neighbours are left out, or the initial white would be
                            // averaged into the colour.
                            if (buf[j + 3] <= 0) continue;
                            r += buf[j], g += buf[j + 1], b += buf[j + 2], n += 1;
                        }
                    // Alpha stays 0, so the pixel remains invisible and just lends its colour to
                    // filtering. A pixel with no painted neighbour keeps what it had.
                    if (n > 0) next[i] = r / n, next[i + 1] = g / n, next[i + 2] = b / n;
                }
            buf.swap(next);
        }
    }

    // Declaration order matters here: members are initialised in this order, the scales divide the
    // rounded sizes, and buf takes its length from them.
    int width, height;
    float scaleX, scaleY;
    std::vector<float> buf;
};

const Color kWhite{1, 1, 1, 1};
const Color kOutline{0.22f, 0.24f, 0.3f, 1};

Color Shade(float v, float a = 1) {
    return {v, v, v, a};
}

// ---- The sprites ----

float Speaker(P p) {
    // Static, because this runs for each sampled pixel and would otherwise build the list each
    // time. Subtracting 3 below grows the outline by that much and rounds its corners.
    static const std::vector<P> cone{{20, 50}, {40, 50}, {64, 28}, {64, 100}, {40, 78}, {20, 78}};
    return Polygon(p, cone) - 3;
}

float MusicNote(P p) {
    static const std::vector<P> beam{{50, 22}, {112, 10}, {112, 30}, {50, 42}};
    // Each head is an ellipse tilted 20 degrees anticlockwise about its own centre; the stems
    // start inside the heads and end in the beam, so the union leaves no gaps.
    float heads = std::min(Ellipse(Rotate(p, {40, 94}, -20), {40, 94}, 17, 13),
                           Ellipse(Rotate(p, {94, 84}, -20), {94, 84}, 17, 13));
    float stems = std::min(Capsule(p, {54, 92}, {54, 28}, 5), Capsule(p, {108, 82}, {108, 18}, 5));
    return std::min({heads, stems, Polygon(p, beam)});
}

float Phone(P p) {
    // The screen is a hole, so whatever lies behind the icon shows through it. The strokes beside
    // the body mirror each other about x = 64.
    float body = Subtract(Box(p, {64, 64}, 22, 38, 8), Box(p, {64, 60}, 14, 26, 3));
    float buzz = std::min({Capsule(p, {30, 46}, {30, 82}, 4), Capsule(p, {16, 54}, {16, 74}, 4),
                           Capsule(p, {98, 46}, {98, 82}, 4), Capsule(p, {112, 54}, {112, 74}, 4)});
    return std::min(body, buzz);
}

// Adds a diagonal stroke with a clear gap around it ("switched off").
float Slashed(float shape, P p) {
    // The gap is cut before the stroke is added, as the other order would cut the stroke away too.
    // Radii of 13 and 6 leave 7 clear units on either side.
    float slash = Capsule(p, {20, 20}, {108, 108}, 6);
    float gap = Capsule(p, {20, 20}, {108, 108}, 13);
    return std::min(Subtract(shape, gap), slash);
}

// A rounded five-pointed star's distance; its corners are worked out once, not per pixel.
struct StarShape {
    // The corners are pulled in by round and the distance is grown by it again, so tips end at
    // outer: 62 with a rounding of 7 puts corners at 55. Build it once outside the shape function,
    // since the constructor allocates.
    StarShape(P c, float outer, float round)
        : corners(StarPoints(c, outer - round, 0.48f, 5, -90)), round(round) {}
    float operator()(P p) const { return Polygon(p, corners) - round; }
    std::vector<P> corners;
    float round;
};

// An open tub centred on c with half sizes hx and hy. The inner box is as tall as the outer but
// sits 10 units higher, so it cuts through the top and leaves walls and a floor 10 thick. The dark
// copy grown by 3 goes first and stays visible as a rim.
void PaintTruckBody(Painter& pt, P c, float hx, float hy) {
    Color orange{1.0f, 0.66f, 0.2f, 1}, dark{0.86f, 0.46f, 0.1f, 1};
    auto outer = [=](P p) { return Box(p, c, hx, hy, 10); };
    auto inner = [=](P p) { return Box(p, {c.x, c.y - 10}, hx - 10, hy, 5); };
    auto shell = [&](P p) { return Subtract(outer(p), inner(p)); };
    pt.Fill([&](P p) { return shell(p) - 3; }, dark);
    pt.FillPaint(shell, [=](P p) {
        // Runs from 0 at the tub's top edge to 1 at its bottom, whatever its size.
        float t = Clamp01((p.y - (c.y - hy)) / (2 * hy));
        return Color::Lerp(orange, Color{0.96f, 0.56f, 0.14f, 1}, t);
    });
    // Rivets along the rim.
    for (float x = c.x - hx + 18; x < c.x + hx - 10; x += 24)
        pt.Fill([=](P p) { return Circle(p, {x, c.y + hy - 6}, 2.5f); }, dark);
}

// Layers from back to front: dark rim, blue body, window, the glint on the window, and a yellow
// lamp at the right edge. Sizes are fixed and only the centre moves, so a canvas needs 43 units to
// the left and right of c and 41 above and below.
void PaintCabin(Painter& pt, P c) {
    Color blue{0.26f, 0.56f, 0.92f, 1}, deep{0.16f, 0.38f, 0.72f, 1};
    auto body = [=](P p) { return Box(p, c, 40, 38, 12); };
    pt.Fill([&](P p) { return body(p) - 3; }, deep);
    pt.FillPaint(body, [=](P p) {
        return Color::Lerp(Color{0.36f, 0.66f, 0.98f, 1}, blue, Clamp01((p.y - c.y + 38) / 76));
    });
    pt.Fill(
        [=](P p) {
            return Box(p, {c.x + 8, c.y - 14}, 22, 14, 6);
        },
        Color{0.82f, 0.94f, 1.0f, 1});
    pt.Fill([=](P p) { return Box(p, {c.x + 2, c.y - 20}, 6, 5, 3); }, Shade(1, 0.6f));
    pt.Fill([=](P p) { return Box(p, {c.x + 36, c.y + 18}, 5, 6, 2); }, Color{1.0f, 0.9f, 0.4f, 1});
}

// Discs shrink as they are drawn, each covering the middle of the one before. Everything scales
// with r: the five bolts sit at 0.36 r, between the hub's 0.2 and the rim's 0.55, with the first
// at the top.
void PaintWheel(Painter& pt, P c, float r) {
    pt.Fill([=](P p) { return Circle(p, c, r); }, Color{0.18f, 0.19f, 0.23f, 1});
    pt.Fill([=](P p) { return Circle(p, c, r * 0.55f); }, Color{0.78f, 0.8f, 0.84f, 1});
    pt.Fill([=](P p) { return Circle(p, c, r * 0.2f); }, Color{0.35f, 0.37f, 0.42f, 1});
    for (int i = 0; i < 5; ++i) {
        float a = (i * 72.0f - 90.0f) * kDeg2Rad;
        P b{c.x + std::cos(a) * r * 0.36f, c.y + std::sin(a) * r * 0.36f};
        pt.Fill([=](P p) { return Circle(p, b, r * 0.06f); }, Color{0.45f, 0.47f, 0.52f, 1});
    }
}

// The launcher's icon: a cross-section of sand under a sky, a pool at the top left, the tunnel
// its water runs down, and a star. Big, plain shapes so that it still reads at 16 pixels.
void PaintAppIcon(Painter& pt) {
    // The rounded tile doubles as a clip: taking the maximum of another shape and this one keeps
    // just the part inside the icon.
    auto tile = [](P p) { return Box(p, {64, 64}, 60, 60, 26); };
    Color skyTop{0.55f, 0.8f, 0.96f, 1}, skyLow{0.78f, 0.91f, 0.98f, 1};
    Color sand{0.85f, 0.57f, 0.25f, 1}, sandDeep{0.72f, 0.44f, 0.18f, 1};
    Color water{0.2f, 0.55f, 0.95f, 1}, waterLight{0.45f, 0.72f, 1.0f, 1};
    pt.Fill([&](P p) { return tile(p) - 2; }, Color{0.23f, 0.18f, 0.36f, 1});
    pt.FillPaint(tile, [&](P p) { return Color::Lerp(skyTop, skyLow, Clamp01((p.y - 4) / 50)); });
    // The sand, its top a gentle wave, inside the tile.
    auto ground = [&](P p) {
        float top = 50 + 4 * std::sin(p.x * 0.07f);
        // top - p.y is negative below the wavy surface, which moves between y = 46 and 54, so the
        // maximum is the ground inside the tile.
        return std::max(tile(p), top - p.y);
    };
    pt.FillPaint(ground, [&](P p) {
        // One hash for each 4-unit square, shifted to -0.5..0.5 and scaled, changes the brightness
        // by at most 0.03 either way.
        float grain =
            0.06f * (Hash(static_cast<int>(p.x / 4), static_cast<int>(p.y / 4), 7) - 0.5f);
        Color c = Color::Lerp(sand, sandDeep, Clamp01((p.y - 50) / 70));
        return Color{c.r + grain, c.g + grain, c.b + grain, 1};
    });
    // The tunnel from the pool down to the bottom right, and the water in it.
    auto tunnel = [](P p) {
        return std::min({Capsule(p, {34, 46}, {46, 74}, 10), Capsule(p, {46, 74}, {80, 88}, 10),
                         Capsule(p, {80, 88}, {96, 116}, 10)});
    };
    // The tunnel's wall is the same path grown by 3 and painted first; the water then leaves that
    // rim showing. Both are clipped, since the path runs past the tile's lower edge.
    pt.Fill([&](P p) { return std::max(tunnel(p) - 3, tile(p)); }, sandDeep);
    pt.Fill([&](P p) { return std::max(tunnel(p), tile(p)); }, water);
    pt.Fill([](P p) { return Ellipse(p, {34, 42}, 22, 12); }, water);
    pt.Fill(
        [](P p) {
            // The highlight lies over the pool, so it has to follow the pool's own fill.
            return Ellipse(p, {28, 37}, 10, 3.5f);
        },
        Color{waterLight.r, waterLight.g, waterLight.b, 0.9f});
    // A star on the way: the goal of every level.
    pt.Outlined(StarShape({86, 40}, 22, 3), Color{1.0f, 0.8f, 0.22f, 1},
                Color{0.86f, 0.5f, 0.08f, 1}, 3);
}

// The recipe for one sprite. paint works in design units and must fill the size given here; the
// texture has that size times scale, so 128 by 128 units at the default become 256 by 256 pixels.
struct Entry {
    float designWidth;
    float designHeight;
    float border;       // design units, 0: not sliced
    float borderUnits;  // reference UI units
    std::function<void(Painter&)> paint;
    float scale = kPixelsPerDesignUnit;
};

// ---- The themes: map bands, level backdrops, islands ----

Color Hex(uint32_t rgb) {
    // Takes 0xRRGGBB and returns it opaque: 0xffe066 becomes 1, 0.88 and 0.4.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// One theme's palette and the shapes that make it recognisable.
struct ThemeLook {
    // name becomes the ending of the sprite names. motif selects the case in MotifRow, seeds the
    // sprinkles, and is also compared with fixed numbers in the band and backdrop painters, so
    // renumbering means changing those too.
    const char* name;
    uint32_t skyTop, skyBottom, far, near, accent, ground;
    int motif;
};

// The sprite table keeps pointers into this array, so it must live as long as the program.
const ThemeLook kThemeLooks[] = {
    {"meadow", 0x8fd3f4, 0xdff3fb, 0xa6d98a, 0x6fbf55, 0xffe066, 0x4f9a3c, 0},
    {"desert", 0xf6c27a, 0xfde9c4, 0xe8b26a, 0xd89a4e, 0x5c9e52, 0xc07a36, 1},
    {"snow", 0xa9c8ee, 0xeef5fd, 0xd5e3f3, 0xffffff, 0x8fb3e0, 0xc9daef, 2},
    {"cave", 0x2e2640, 0x4b3f63, 0x3b3152, 0x574a73, 0x7fe3e6, 0x2a2238, 3},
    {"jungle", 0x6cc49a, 0xc8ecd2, 0x3f9a62, 0x2f7d4c, 0xff8a5c, 0x245f3a, 4},
    {"volcano", 0x5a2e3a, 0xe0785a, 0x6b3b3b, 0x452626, 0xffb347, 0x3a2222, 5},
    {"beach", 0x7fd6f5, 0xfff1cf, 0x3fb2cf, 0x2f98c0, 0xf7d48e, 0x36a07a, 6},
    {"night", 0x141a3d, 0x39427a, 0x262e5e, 0x1b2149, 0xfff1a8, 0x141a3d, 7},
    {"factory", 0x9aa4b0, 0xd8dde3, 0x7c8591, 0x5f6772, 0xf2b33d, 0x4b525c, 8},
    {"candy", 0xffc2e0, 0xfff0f7, 0xff9ccc, 0xf27bb5, 0x8fd9f7, 0xe85a9e, 9},
};

// A row of the theme's shapes across the picture, standing on (or, for a cave, hanging from)
// the line y = base; size scales them. Negative inside.
float MotifRow(int motif, P p, float width, float base, float size, float shift) {
    float cell = 60 * size;
    // Folds x into one repeating cell with 0 at its middle; the added thousand cells keep fmod's
    // operand positive. At size 1 without a shift, x = 75 gives 15 - 30 = -15, left of the shape
    // centred at 90. Parts reaching further than half a cell from the middle are cut off at the
    // border.
    float local = std::fmod(p.x + shift + 1000 * cell, cell) - cell * 0.5f;
    P q{local, p.y - base};  // q.y < 0 above the base line
    float s = size;
    switch (motif) {
        case 0:  // rolling hills with a tree
            // The hill is the top of a big circle sunk under the base line: centre 30 below and
            // radius 42 leave 12 units showing. The trunk runs from the base line up into the
            // crown.
            return std::min(Circle(q, {0, 30 * s}, 42 * s),
                            std::min(Circle(q, {14 * s, -34 * s}, 12 * s),
                                     Box(q, {14 * s, -14 * s}, 3 * s, 14 * s, 1)));
        case 1:  // dunes and a cactus
            return std::min({Ellipse(q, {0, 8 * s}, 40 * s, 18 * s),
                             Capsule(q, {10 * s, -4 * s}, {10 * s, -38 * s}, 5 * s),
                             Capsule(q, {10 * s, -20 * s}, {20 * s, -26 * s}, 3.5f * s),
                             Capsule(q, {20 * s, -26 * s}, {20 * s, -34 * s}, 3.5f * s)});
        case 2: {  // peaks with snow caps
            // Reaches 46 units above the base line, a height on which PaintBand's snow caps rely.
            std::vector<P> peak{{-30 * s, 4 * s}, {0, -46 * s}, {30 * s, 4 * s}};
            return Polygon(q, peak);
        }
        case 3: {  // stalactites and crystals
            std::vector<P> drip{{-10 * s, -2}, {10 * s, -2}, {0, 34 * s}};
            std::vector<P> gem{{-8 * s, 0}, {0, -22 * s}, {8 * s, 0}};
            // Moves the origin so that the crystal's foot lies 70 size units below the line the
            // stalactite hangs from, and 18 to the right.
            P g{q.x - 18 * s, q.y - 70 * s};
            return std::min(Polygon(q, drip), Polygon(g, gem));
        }
        case 4:  // leaves on vines
            return std::min(
                {Ellipse(Rotate(q, {0, -10 * s}, 35), {0, -10 * s}, 24 * s, 9 * s),
                 Ellipse(Rotate(q, {14 * s, 8 * s}, -35), {14 * s, 8 * s}, 22 * s, 8 * s),
                 Capsule(q, {-20 * s, -60 * s}, {-20 * s, 30 * s}, 2.5f * s)});
        case 5: {  // a volcano cone
            // A flat crater 16 units wide, 40 above the base line; PaintBand colours the part
            // above 34.
            std::vector<P> cone{
                {-32 * s, 6 * s}, {-8 * s, -40 * s}, {8 * s, -40 * s}, {32 * s, 6 * s}};
            return Polygon(q, cone);
        }
        case 6:  // waves and a palm
            return std::min(
                {Circle(q, {0, 14 * s}, 18 * s), Capsule(q, {16 * s, 0}, {22 * s, -40 * s}, 3 * s),
                 Ellipse(Rotate(q, {30 * s, -42 * s}, 20), {30 * s, -42 * s}, 14 * s, 4 * s),
                 Ellipse(Rotate(q, {14 * s, -42 * s}, -20), {14 * s, -42 * s}, 14 * s, 4 * s)});
        case 7:  // low hills under stars
            return std::min(Circle(q, {0, 40 * s}, 46 * s),
                            Polygon(q, StarPoints({18 * s, -50 * s}, 6 * s, 0.45f, 5, -90)));
        case 8:  // chimneys and a gear
            return std::min({Box(q, {-12 * s, -20 * s}, 8 * s, 24 * s, 1),
                             Box(q, {10 * s, -8 * s}, 16 * s, 12 * s, 1),
                             Ring(q, {14 * s, -44 * s}, 8 * s, 5 * s)});
        case 9:  // lollipops on candy hills
            return std::min({Circle(q, {0, 26 * s}, 34 * s),
                             Capsule(q, {14 * s, -2 * s}, {14 * s, -30 * s}, 2.5f * s),
                             Circle(q, {14 * s, -38 * s}, 10 * s)});
    }
    (void)width;
    // An unknown motif is far outside everywhere, so nothing is painted.
    return 1e9f;
}

// Sprinkles over the sky: flowers, snowflakes, sparks, bubbles, stars.
float Sprinkles(P p, int seed, float radius) {
    // Splits the plane into cells of 26 units with at most one dot each. The dot's centre stays
    // between 5.2 and 20.8 within its cell and its radius is at most 0.95 times the one asked for,
    // so with the radii used here it cannot cross into a neighbour, and looking at one cell is
    // enough.
    float cell = 26;
    int cx = static_cast<int>(std::floor(p.x / cell)),
        cy = static_cast<int>(std::floor(p.y / cell));
    float h = Hash(cx, cy, seed);
    // About a third of the cells pass. The same hash then sizes the dot, from 0.6 to 0.95 of the
    // radius, while the position uses other seeds to be independent of it.
    if (h > 0.35f) return 1e9f;
    P c{(cx + 0.2f + 0.6f * Hash(cx, cy, seed + 1)) * cell,
        (cy + 0.2f + 0.6f * Hash(cx, cy, seed + 2)) * cell};
    return Circle(p, c, radius * (0.6f + h));
}

Color Locked(Color c) {
    // Weighs the channels by how bright they look, then squeezes the grey into 0.35 to 0.75 with a
    // slight blue cast. White ends near 0.71, 0.73 and 0.79, so locked bands keep their shapes but
    // lose contrast.
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    float v = 0.35f + grey * 0.4f;
    return {v * 0.95f, v * 0.97f, v * 1.05f, c.a};
}

// A band of the level map: the theme's sky and three rows of its shapes, darker nearer.
void PaintBand(Painter& pt, const ThemeLook& look, bool locked, float w, float h) {
    // Applied to each colour before painting, so the locked band has exactly the same shapes as
    // the open one.
    auto tone = [locked](Color c) { return locked ? Locked(c) : c; };
    Color top = tone(Hex(look.skyTop)), bottom = tone(Hex(look.skyBottom));
    // The sky goes first because Pixels replaces the whole canvas.
    pt.Pixels([=](P p) { return Color::Lerp(top, bottom, Clamp01(p.y / h)); });
    bool cave = look.motif == 3;
    pt.Fill([&](P p) { return Sprinkles(p, look.motif * 7 + 3, 2.2f); },
            tone(Color::Lerp(Hex(look.accent), kWhite, 0.35f)));
    for (int row = 0; row < 3; ++row) {
        // Base lines move down the picture with each row: at h = 283 they are about 96, 181 and
        // 266. In a cave the first row hangs from the top edge, and the others follow at 0.65 and
        // 0.95 of the height.
        float base = cave ? (row == 0 ? 0 : h * (0.35f + 0.3f * row)) : h * (0.34f + 0.3f * row);
        float size = 0.8f + 0.25f * row;
        Color c = tone(Color::Lerp(Hex(look.far), Hex(look.near), row / 2.0f));
        // Rows are painted far to near so that nearer ones overlap. Each is larger than the last,
        // and the shift of 23 units a row keeps the shapes from lining up.
        pt.Fill([&](P p) { return MotifRow(look.motif, p, w, base, size, row * 23.0f); }, c);
        // Snow caps on the peaks, glowing lava in the craters.
        if (look.motif == 2 || look.motif == 5) {
            // Height above the base line, in size units, where the cap begins. Peaks are 46 high,
            // so 30 colours their top 16; cones are 40 high, so 34 leaves a rim of 6.
            float cap = look.motif == 2 ? 30 : 34;
            pt.Fill(
                [&](P p) {
                    // The same call as the row's own fill, cut off below the cap line. Base, size
                    // and shift must match that fill, or the caps drift off their peaks.
                    return std::max(MotifRow(look.motif, p, w, base, size, row * 23.0f),
                                    p.y - (base - cap * size));
                },
                tone(look.motif == 2 ? kWhite : Hex(look.accent)));
        }
    }
    if (look.motif == 7)  // a crescent moon over the night
        pt.Fill(
            [&](P p) {
                // The disc cut away is a little smaller and sits 7 right and 5 up, which leaves
                // the lit crescent at the lower left.
                return Subtract(Circle(p, {w * 0.2f, 40}, 16), Circle(p, {w * 0.2f + 7, 35}, 14));
            },
            tone(Hex(look.accent)));
    // Ground along the foot so the next band starts on solid land.
    Color ground = tone(Hex(look.ground));
    // A half plane below a wave: the ground is between 6 and 14 units high.
    pt.Fill([&](P p) { return (h - 10 + 4 * std::sin(p.x / 9)) - p.y; }, ground);
}

// The sky behind a level: the theme's colours kept soft so that sand, rock and water read.
void PaintBackdrop(Painter& pt, const ThemeLook& look, float w, float h) {
    Color top = Color::Lerp(Hex(look.skyTop), kWhite, 0.15f);
    Color bottom = Color::Lerp(Hex(look.skyBottom), kWhite, 0.2f);
    pt.Pixels([=](P p) { return Color::Lerp(top, bottom, Clamp01(p.y / h)); });
    pt.Fill([&](P p) { return Sprinkles(p, look.motif * 5 + 11, 1.4f); },
            Color::Lerp(Hex(look.accent), kWhite, 0.5f));
    // Blending the far colour 45 percent into the middle of the sky lowers its contrast, so the
    // row stays in the background.
    Color far = Color::Lerp(Hex(look.far), Color::Lerp(top, bottom, 0.5f), 0.45f);
    // Motif 3 hangs from the top edge; the others stand at 62 percent of the height.
    float base = look.motif == 3 ? 0.0f : h * 0.62f;
    pt.Fill([&](P p) { return MotifRow(look.motif, p, w, base, 0.55f, 7); }, far);
}

void PaintIsland(Painter& pt, const ThemeLook& look) {
    pt.Fill([](P p) { return Ellipse(p, {80, 74}, 76, 20); }, Color{0.56f, 0.86f, 0.96f, 0.7f});
    pt.Fill([](P p) { return Ellipse(p, {80, 70}, 62, 16); }, Hex(look.ground));
    pt.Fill([](P p) { return Ellipse(p, {78, 63}, 50, 10); }, Hex(look.near));
    // One of the theme's shapes on the island, not a row of them.
    pt.Fill(
        [&](P p) {
            // At size 0.6 a cell is 36 units wide, so a shift of 18 centres one shape on x = 80,
            // the middle of the island. The box then masks the rest of the row.
            return std::max(MotifRow(look.motif, P{p.x - 80, p.y}, 160, 62, 0.6f, 18),
                            Box(p, {80, 36}, 20, 34, 0));
        },
        Hex(look.accent));
}

void AddThemeSprites(std::map<std::string, Entry>& t) {
    for (const ThemeLook& look : kThemeLooks) {
        // A pointer captured by value: the stored function runs long after this loop, and the
        // array element is still there.
        const ThemeLook* l = &look;
        // Half the band's 1080 x 1700 layout units: soft pictures, a few megabytes for all.
        constexpr float kBandW = 180, kBandH = 283;
        // The size in the entry and the one passed to PaintBand must agree, since the gradient and
        // the rows are placed by the latter. The same holds for the backdrops below.
        t[std::string("map_band_") + look.name] = {
            kBandW, kBandH, 0, 0, [l](Painter& pt) { PaintBand(pt, *l, false, kBandW, kBandH); },
            1.5f};
        t[std::string("map_band_") + look.name + "_locked"] = {
            kBandW, kBandH, 0, 0, [l](Painter& pt) { PaintBand(pt, *l, true, kBandW, kBandH); },
            1.5f};
        t[std::string("backdrop_") + look.name] = {
            140, 220, 0, 0, [l](Painter& pt) { PaintBackdrop(pt, *l, 140, 220); }, 1.5f};
        t[std::string("island_") + look.name] = {160, 96, 0, 0,
                                                 [l](Painter& pt) { PaintIsland(pt, *l); }};
    }
    // A map entry: a round token, bright when open, grey with a small lock when not.
    t["map_entry_open"] = {
        128, 128, 0, 0, [](Painter& pt) {
            // A translucent disc, larger and lower than the token, serves as its shadow and so is
            // drawn first.
            pt.Fill([](P p) { return Circle(p, {64, 68}, 58); }, Color{0.23f, 0.18f, 0.36f, 0.35f});
            pt.Outlined(
                [](P p) {
                    return Circle(p, {64, 62}, 52);
                },
                Hex(0x5ccf9f), Hex(0x3b2f5c), 6);
            pt.Fill([](P p) { return Ellipse(p, {52, 42}, 26, 12); }, Color{1, 1, 1, 0.35f});
        }};
    t["map_entry_locked"] = {
        128, 128, 0, 0, [](Painter& pt) {
            pt.Fill([](P p) { return Circle(p, {64, 68}, 58); }, Color{0.1f, 0.1f, 0.15f, 0.3f});
            pt.Outlined(
                [](P p) {
                    return Circle(p, {64, 62}, 52);
                },
                Hex(0xa9a4b8), Hex(0x5d5870), 6);
            pt.Fill(
                [](P p) {
                    // Angles 180 to 360 are the upper half of the circle, as y points down, so the
                    // arc forms the shackle over the box.
                    return std::min(Arc(p, {98, 94}, 9, 5, 180, 360), Box(p, {98, 104}, 13, 10, 3));
                },
                Hex(0x5d5870));
        }};
    // Three little stars in an arc; the first n gold.
    for (int n = 0; n <= 3; ++n) {
        // n is captured by value because the function outlives the loop. With n = 2 the first two
        // stars are gold and the third is grey.
        t["map_stars_" + std::to_string(n)] = {
            170, 70, 0, 0, [n](Painter& pt) {
                for (int i = 0; i < 3; ++i) {
                    // Centres are 50 units apart, the middle one 8 higher to form the arc.
                    P c{35.0f + 50 * i, i == 1 ? 30.0f : 38.0f};
                    auto star = StarPoints(c, 24, 0.48f, 5, -90);
                    bool gold = i < n;
                    pt.Outlined([&](P p) { return Polygon(p, star) - 1; },
                                gold ? Hex(0xffc83d) : Hex(0xd8d2e4), Hex(0x3b2f5c), 3.5f);
                }
            }};
    }
    t["dots"] = {150, 44, 0, 0, [](Painter& pt) {
                     pt.Fill(
                         [](P p) {
                             return std::min({Circle(p, {30, 22}, 13), Circle(p, {75, 22}, 13),
                                              Circle(p, {120, 22}, 13)});
                         },
                         kWhite);
                 }};
}

// Built on the first call and kept for the program's life, so references and iterators into it
// stay valid. Building stores the functions without painting; a sprite costs time when it is asked
// for.
const std::map<std::string, Entry>& Table() {
    static const std::map<std::string, Entry> table = [] {
        std::map<std::string, Entry> t;
        // Captured by value in the functions below, since this local is gone by the time they run.
        const P c{64, 64};

        // Pixels rather than Fill, so that there is no soft edge and the whole square is opaque.
        t["white"] = {8, 8, 0, 0, [](Painter& pt) { pt.Pixels([](P) { return kWhite; }); }, 1};
        t["circle"] = {128, 128, 0, 0, [c](Painter& pt) {
                           pt.Fill([c](P p) { return Circle(p, c, 62); }, kWhite);
                       }};
        // Alpha falls off from the centre faster than a straight line: halfway out it is 0.5 to
        // the power 1.6, about 0.33. The circle only bounds the area painted.
        t["soft_circle"] = {128, 128, 0, 0, [c](Painter& pt) {
                                pt.FillPaint([c](P p) { return Circle(p, c, 63); },
                                             [c](P p) {
                                                 float r = Len(p.x - c.x, p.y - c.y) / 63;
                                                 return Shade(1, std::pow(Clamp01(1 - r), 1.6f));
                                             });
                            }};
        t["ring"] = {128, 128, 0, 0, [c](Painter& pt) {
                         pt.Fill([c](P p) { return Ring(p, c, 54, 14); }, kWhite);
                     }};
        // The rounding ends 32 units from the canvas edge (2 of margin and 30 of radius), inside
        // the border of 40, so stretching leaves the corners alone.
        t["rounded_rect"] = {128, 128, 40, 40, [c](Painter& pt) {
                                 pt.Fill([c](P p) { return Box(p, c, 62, 62, 30); }, kWhite);
                             }};
        t["panel"] = {
            160, 160, 60, 60, [](Painter& pt) {
                // The shadow sits 7 units lower than the panel and its edge spreads 11 units
                // outwards, which ends exactly at the canvas's bottom: 87 + 62 + 11 = 160. A
                // larger blur or offset would be cut off.
                pt.Fill([](P p) { return Box(p, {80, 87}, 62, 62, 36); }, Shade(0, 0.24f), 22);
                pt.FillPaint(
                    [](P p) {
                        return Box(p, {80, 80}, 62, 62, 36);
                    },
                    [](P p) { return Shade(1 - 0.07f * Clamp01((p.y - 18) / 124)); });
            }};
        // Two boxes, the darker one first. It reaches down to y = 126 and the face to 118, so 8
        // units remain visible as a lip under the button. Both are shades of grey, meant to be
        // multiplied by a tint.
        t["button"] = {128, 128, 44, 44, [](Painter& pt) {
                           pt.Fill([](P p) { return Box(p, {64, 68}, 60, 58, 30); }, Shade(0.74f));
                           pt.FillPaint(
                               [](P p) {
                                   return Box(p, {64, 62}, 60, 56, 30);
                               },
                               [](P p) { return Shade(1 - 0.06f * Clamp01((p.y - 6) / 112)); });
                       }};
        // A selected and an unselected choice in a row of buttons (the quality buttons).
        for (auto [name, shade] : {std::pair{"button_green", Color{0.36f, 0.81f, 0.62f, 1}},
                                   std::pair{"button_grey", Color{0.7f, 0.69f, 0.75f, 1}}}) {
            // A copy: clang 14 can't capture a structured binding.
            Color tint = shade;
            t[name] = {
                128, 128, 44, 44, [tint](Painter& pt) {
                    // Keeps the proportions of the plain button's greys while tinting them, with
                    // alpha left at 1.
                    auto times = [tint](float v) {
                        return Color{tint.r * v, tint.g * v, tint.b * v, 1};
                    };
                    pt.Fill([](P p) { return Box(p, {64, 68}, 60, 58, 30); }, times(0.74f));
                    pt.FillPaint(
                        [](P p) {
                            return Box(p, {64, 62}, 60, 56, 30);
                        },
                        [times](P p) { return times(1 - 0.06f * Clamp01((p.y - 6) / 112)); });
                }};
        }
        // The round ends are 32 units wide with their margin, equal to the border, so just the
        // straight middle stretches.
        t["pill"] = {128, 64, 32, 32, [](Painter& pt) {
                         pt.Fill([](P p) { return Capsule(p, {32, 32}, {96, 32}, 30); }, kWhite);
                     }};
        t["gradient_vertical"] = {4,
                                  128,
                                  0,
                                  0,
                                  [](Painter& pt) {
                                      pt.Pixels([](P p) { return Shade(1 - 0.25f * p.y / 128); }); },
                                  1};
        t["vignette"] = {128, 128, 0, 0, [c](Painter& pt) {
                             pt.Pixels([c](P p) {
                                 // Divided by 90, close to the 90.5 units from the centre to a
                                 // corner, so the darkness peaks in the corners at about 0.45
                                 // alpha. It starts at 0.45 * 90 = 40.5 units out.
                                 float r = Len(p.x - c.x, p.y - c.y) / 90;
                                 return Shade(0, 0.45f * Smoothstep(0.45f, 1.0f, r));
                             });
                         }};
        t["star"] = {128, 128, 0, 0, [](Painter& pt) {
                         // The centre is below the middle of the canvas because a star reaches
                         // further up than down: 62 above it but only about 51 below.
                         pt.FillPaint(StarShape({64, 68}, 62, 7),
                                      [](P p) { return Shade(1 - 0.1f * Clamp01(p.y / 128)); });
                     }};
        t["star_outline"] = {128, 128, 0, 0, [](Painter& pt) {
                                 StarShape star({64, 68}, 58, 7);
                                 // The absolute distance turns the star into a line along its
                                 // edge, 4 units to either side.
                                 pt.Fill([&](P p) { return std::fabs(star(p)) - 4; }, kWhite);
                             }};
        t["star_gold"] = {
            128, 128, 0, 0, [](Painter& pt) {
                StarShape star({64, 68}, 57, 7);
                Color gold{1.0f, 0.84f, 0.26f, 1}, deep{1.0f, 0.66f, 0.1f, 1};
                pt.Fill([&](P p) { return star(p) - 5; }, Color{0.86f, 0.5f, 0.08f, 1});
                pt.FillPaint(
                    star, [=](P p) { return Color::Lerp(gold, deep, Clamp01((p.y - 14) / 110)); });
                pt.Fill(
                    [&](P p) {
                        // Adding 8 shrinks the star, so the gloss stays at least that far from the
                        // gold's edge.
                        return std::max(star(p) + 8, Ellipse(p, {50, 50}, 16, 10));
                    },
                    Shade(1, 0.45f));
            }};
        t["star_empty"] = {128, 128, 0, 0, [](Painter& pt) {
                               pt.Outlined(StarShape({64, 68}, 57, 7),
                                           Color{0.85f, 0.88f, 0.93f, 1},
                                           Color{0.64f, 0.68f, 0.76f, 1}, 5);
                           }};
        t["spark"] = {
            128, 128, 0, 0, [c](Painter& pt) {
                // A faint glow, fading from 0.35 alpha at the centre to nothing at 40 units, goes
                // under the four-pointed star.
                pt.FillPaint(
                    [c](P p) { return Circle(p, c, 40); },
                    [c](P p) { return Shade(1, 0.35f * (1 - Len(p.x - c.x, p.y - c.y) / 40)); });
                std::vector<P> v = StarPoints(c, 62, 0.2f, 4, -90);
                pt.Fill([v](P p) { return Polygon(p, v); }, kWhite);
            }};
        t["confetti"] = {32,
                         48,
                         0,
                         0,
                         [](Painter& pt) {
                             pt.Fill([](P p) { return Box(p, {16, 24}, 14, 22, 4); }, kWhite); },
                         1};
        t["drop"] = {128, 128, 0, 0, [](Painter& pt) {
                         static const std::vector<P> tip{{64, 8}, {30, 70}, {98, 70}};
                         pt.FillPaint(
                             [](P p) {
                                 // The triangle forms the drop's point and the blend of 10 smooths
                                 // its joins with the circle.
                                 return SmoothUnion(Circle(p, {64, 82}, 38), Polygon(p, tip), 10);
                             },
                             [](P p) { return Shade(1 - 0.12f * Clamp01((p.y - 40) / 80)); });
                         pt.Fill(
                             [](P p) {
                                 return Ellipse(Rotate(p, {50, 86}, 30), {50, 86}, 6, 12);
                             },
                             Shade(1, 0.5f));
                     }};
        t["hand"] = {
            128, 128, 0, 0, [](Painter& pt) {
                auto hand = [](P p) {
                    float finger = Capsule(p, {56, 16}, {56, 72}, 11);
                    float palm = Box(p, {66, 86}, 30, 24, 14);
                    float knuckles = std::min(
                        {Capsule(p, {72, 64}, {72, 74}, 10), Capsule(p, {88, 68}, {88, 78}, 9)});
                    float thumb = Capsule(p, {38, 84}, {26, 64}, 9);
                    // Finger and thumb blend into the palm and knuckles over 5 units, so that the
                    // outline has no sharp creases where they meet.
                    return SmoothUnion(std::min(finger, thumb), std::min(palm, knuckles), 5);
                };
                pt.Outlined(hand, kWhite, kOutline, 5);
                pt.Fill([](P p) { return Capsule(p, {72, 64}, {72, 72}, 1.5f); }, Shade(0.7f));
                pt.Fill(
                    [](P p) {
                        // The cuff comes last to cover the end of the wrist and its outline.
                        return Box(p, {68, 118}, 26, 8, 4);
                    },
                    Color{0.36f, 0.6f, 0.96f, 1});
            }};
        // The chassis is drawn first and the wheels last, over the tub and cabin. The separate
        // parts below use the same painters, so they look the same at their own sizes.
        t["truck"] = {256, 160, 0, 0, [](Painter& pt) {
                          pt.Fill(
                              [](P p) {
                                  return Box(p, {128, 116}, 120, 8, 4);
                              },
                              Color{0.3f, 0.32f, 0.38f, 1});
                          PaintTruckBody(pt, {90, 70}, 82, 40);
                          PaintCabin(pt, {210, 78});
                          PaintWheel(pt, {60, 128}, 24);
                          PaintWheel(pt, {204, 128}, 24);
                      }};
        t["truck_body"] = {192, 112, 0, 0, [](Painter& pt) {
                               PaintTruckBody(pt, {96, 58}, 92, 50);
                           }};
        t["truck_cabin"] = {96, 96, 0, 0, [](Painter& pt) { PaintCabin(pt, {48, 52}); }};
        t["truck_wheel"] = {64, 64, 0, 0, [](Painter& pt) { PaintWheel(pt, {32, 32}, 30); }};
        t["sand"] = {128, 128, 0, 0, [](Painter& pt) {
                         float s = pt.Scale();
                         pt.Pixels([s](P p) {
                             // Cells of 16, 8 and 4 units with periods of 8, 16 and 32 all repeat
                             // after 128 units, the canvas's side, so the texture tiles. The
                             // weights add up to 1, which keeps n within 0 to 1.
                             float n = 0.5f * PeriodicNoise(p.x / 16, p.y / 16, 8, 1) +
                                       0.3f * PeriodicNoise(p.x / 8, p.y / 8, 16, 2) +
                                       0.2f * PeriodicNoise(p.x / 4, p.y / 4, 32, 3);
                             // Back to whole pixels, so that each gets its own hash and the grain
                             // stays one pixel wide at different scales.
                             int gx = static_cast<int>(p.x * s), gy = static_cast<int>(p.y * s);
                             float g = Hash(gx % static_cast<int>(128 * s),
                                            gy % static_cast<int>(128 * s), 4);
                             // About 5 percent of the pixels become dark specks and 3.5 percent
                             // light ones. v stays between 0.78 and 1.1.
                             float v = 0.9f + 0.12f * n + (g < 0.05f ? -0.12f : 0) +
                                       (g > 0.965f ? 0.08f : 0);
                             return Color{0.96f * v, 0.8f * v, 0.54f * v, 1};
                         });
                     }};
        t["grain"] = {128, 128, 0, 0, [](Painter& pt) {
                          float s = pt.Scale();
                          pt.Pixels([s](P p) {
                              // Two layers that tile over 128 units as the sand does, in grey
                              // rather than a fixed colour, so that tinting can supply the hue.
                              float n = 0.6f * PeriodicNoise(p.x / 8, p.y / 8, 16, 5) +
                                        0.4f * PeriodicNoise(p.x / 4, p.y / 4, 32, 6);
                              int gx = static_cast<int>(p.x * s), gy = static_cast<int>(p.y * s);
                              float g = Hash(gx % static_cast<int>(128 * s),
                                             gy % static_cast<int>(128 * s), 7);
                              return Shade(0.86f + 0.14f * n - (g < 0.06f ? 0.1f : 0));
                          });
                      }};
        t["lock"] = {128, 128, 0, 0, [](Painter& pt) {
                         pt.Fill(
                             [](P p) {
                                 // The legs start where the arc ends, and their radius of 6 is
                                 // half its thickness, so the shackle has an even width.
                                 float shackle = std::min({Arc(p, {64, 56}, 22, 12, 180, 360),
                                                           Capsule(p, {42, 56}, {42, 70}, 6),
                                                           Capsule(p, {86, 56}, {86, 70}, 6)});
                                 float body = Box(p, {64, 86}, 34, 28, 8);
                                 float hole = std::min(Circle(p, {64, 82}, 7),
                                                       Capsule(p, {64, 82}, {64, 96}, 3));
                                 // The keyhole is cut from the body alone, before the union, which
                                 // leaves the shackle whole.
                                 return std::min(shackle, Subtract(body, hole));
                             },
                             kWhite);
                     }};
        t["bomb"] = {128, 128, 0, 0, [](Painter& pt) {
                         // A round black bomb with a brass cap and a fuse curling up to the right.
                         pt.Fill(
                             [](P p) {
                                 // A quarter circle from its left to its top. It is drawn first so
                                 // that the cap, which comes later, hides its lower end.
                                 return Arc(p, {92, 30}, 18, 6, 180, 270);
                             },
                             Color{0.55f, 0.42f, 0.28f, 1});
                         pt.Outlined(
                             [](P p) {
                                 return Circle(p, {60, 72}, 46);
                             },
                             Color{0.16f, 0.17f, 0.21f, 1}, kOutline, 3);
                         pt.Fill([](P p) { return Ellipse(p, {44, 54}, 14, 9); }, Shade(1, 0.3f));
                         pt.Outlined(
                             [](P p) {
                                 return Box(Rotate(p, {84, 34}, 45), {84, 34}, 12, 8, 2);
                             },
                             Color{0.8f, 0.66f, 0.3f, 1}, kOutline, 2);
                     }};
        t["gear"] = {128, 128, 0, 0, [c](Painter& pt) {
                         auto gear = [c](P p) {
                             float ang = std::atan2(p.y - c.y, p.x - c.x);
                             // Ten teeth on the rim.
                             float tooth = 0.5f + 0.5f * std::cos(ang * 10);
                             // The cosine peaks ten times in a turn; passing it through Smoothstep
                             // flattens tops and valleys, so the radius goes between 48 and 60
                             // with steep flanks instead of waves.
                             float rim = Circle(p, c, 48 + 12 * Smoothstep(0.35f, 0.65f, tooth));
                             return Subtract(rim, Circle(p, c, 14));
                         };
                         pt.Outlined(gear, Color{0.62f, 0.64f, 0.7f, 1}, kOutline, 3);
                         pt.Fill([c](P p) { return Ring(p, c, 32, 5); }, Shade(0.5f, 0.5f));
                     }};
        t["water_wheel"] = {
            128, 128, 0, 0, [c](Painter& pt) {
                Color wood{0.62f, 0.42f, 0.24f, 1}, dark{0.44f, 0.28f, 0.15f, 1};
                pt.Fill([c](P p) { return Ring(p, c, 50, 6); }, dark);
                for (int k = 0; k < 8; ++k) {
                    float a = k * 45.0f * kDeg2Rad;
                    P tip{c.x + 58 * std::cos(a), c.y + 58 * std::sin(a)};
                    pt.Fill([=](P p) { return Capsule(p, c, tip, 4); }, wood);
                    P paddle{c.x + 52 * std::cos(a), c.y + 52 * std::sin(a)};
                    pt.Outlined(
                        [=](P p) { return Box(Rotate(p, paddle, -k * 45.0f), paddle, 11, 5, 2); },
                        wood, dark, 2);
                }
                // The hub is last because all eight spokes start at the centre and it hides where
                // they cross.
                pt.Outlined([c](P p) { return Circle(p, c, 12); }, wood, dark, 3);
            }};
        t["door"] = {
            64, 128, 0, 0, [](Painter& pt) {
                // A riveted steel gate with warning stripes.
                auto plate = [](P p) { return Box(p, {32, 64}, 30, 62, 4); };
                pt.Outlined(plate, Color{0.5f, 0.54f, 0.6f, 1}, kOutline, 2);
                pt.FillPaint(
                    [&](P p) { return std::max(plate(p) + 6, std::fabs(p.y - 64) - 14); },
                    [](P p) {
                        // x + y is constant along a diagonal, so the parity of its 12-unit steps
                        // gives slanted stripes.
                        bool stripe = static_cast<int>(std::floor((p.x + p.y) / 12)) % 2;
                        return stripe ? Color{0.98f, 0.8f, 0.2f, 1} : Color{0.16f, 0.17f, 0.2f, 1};
                    });
                for (float y : {12.0f, 116.0f})
                    for (float x : {12.0f, 52.0f})
                        pt.Fill([=](P p) { return Circle(p, {x, y}, 3); }, kOutline);
            }};
        t["island"] = {
            160, 96, 0, 0, [](Painter& pt) {
                // From back to front: shallow water, beach, grass, the palm's trunk in two bent
                // pieces, then its leaves.
                pt.Fill(
                    [](P p) {
                        return Ellipse(p, {80, 72}, 76, 22);
                    },
                    Color{0.56f, 0.86f, 0.96f, 0.7f});
                pt.Fill(
                    [](P p) {
                        return Ellipse(p, {80, 68}, 60, 16);
                    },
                    Color{0.97f, 0.85f, 0.6f, 1});
                pt.Fill(
                    [](P p) {
                        return Ellipse(p, {72, 62}, 34, 9);
                    },
                    Color{0.48f, 0.78f, 0.38f, 1});
                pt.Fill(
                    [](P p) {
                        return std::min(Capsule(p, {92, 62}, {96, 40}, 3.5f),
                                        Capsule(p, {96, 40}, {104, 22}, 3));
                    },
                    Color{0.58f, 0.4f, 0.24f, 1});
                for (int i = 0; i < 5; ++i) {
                    // Five leaves fan out from -160 to -20 degrees, the upper side since y points
                    // down. mid lies halfway between the trunk's top at (104, 22) and the leaf's
                    // tip, 18 units away.
                    float a = -160.0f + i * 35.0f;
                    P tip{104 + 18 * std::cos(a * kDeg2Rad), 22 + 18 * std::sin(a * kDeg2Rad)};
                    P mid{(104 + tip.x) / 2, (22 + tip.y) / 2};
                    pt.Fill([=](P p) { return Ellipse(Rotate(p, mid, -a), mid, 11, 4.5f); },
                            Color{0.3f, 0.68f, 0.32f, 1});
                }
            }};
        t["icon_settings"] = {128, 128, 0, 0, [c](Painter& pt) {
                                  pt.Fill(
                                      [c](P p) {
                                          float ang =
                                              std::atan2(p.y - c.y, p.x - c.x) * kRad2Deg + 90;
                                          float snap = std::round(ang / 45.0f) * 45.0f;
                                          // Turning the sample back by the nearest multiple of 45
                                          // degrees lets one box stand for eight teeth: a point on
                                          // the right has angle 90 and is tested at the top.
                                          P q = Rotate(p, c, snap);
                                          float tooth = Box(q, {64, 20}, 10, 12, 3);
                                          float body = std::min(Circle(p, c, 38), tooth);
                                          return Subtract(body, Circle(p, c, 15));
                                      },
                                      kWhite);
                              }};
        t["icon_sound"] = {
            128, 128, 0, 0, [](Painter& pt) {
                pt.Fill(
                    [](P p) {
                        // The sound waves are concentric arcs opening to the right, from 50
                        // degrees above the horizontal to 50 below.
                        return std::min({Speaker(p), Arc(p, {64, 64}, 22, 9, -50, 50),
                                         Arc(p, {64, 64}, 40, 9, -50, 50)});
                    },
                    kWhite);
            }};
        t["icon_sound_off"] = {
            128, 128, 0, 0, [](Painter& pt) {
                pt.Fill(
                    [](P p) {
                        return std::min({Speaker(p), Capsule(p, {82, 48}, {112, 80}, 5),
                                         Capsule(p, {82, 80}, {112, 48}, 5)});
                    },
                    kWhite);
            }};
        t["icon_music"] = {128, 128, 0, 0, [](Painter& pt) { pt.Fill(MusicNote, kWhite); }};
        t["icon_music_off"] = {128, 128, 0, 0, [](Painter& pt) {
                                   pt.Fill([](P p) { return Slashed(MusicNote(p), p); }, kWhite);
                               }};
        t["icon_vibration"] = {128, 128, 0, 0, [](Painter& pt) { pt.Fill(Phone, kWhite); }};
        t["icon_vibration_off"] = {128, 128, 0, 0, [](Painter& pt) {
                                       pt.Fill([](P p) { return Slashed(Phone(p), p); }, kWhite);
                                   }};
        t["icon_restart"] = {
            128, 128, 0, 0, [c](Painter& pt) {
                const float r = 36, a1 = 300;
                // The end of the arc, where the arrowhead sits. dir continues along the circle,
                // clockwise on screen, and nrm points outwards, so the head stays aligned if a1 or
                // r changes.
                P e{c.x + r * std::cos(a1 * kDeg2Rad), c.y + r * std::sin(a1 * kDeg2Rad)};
                P dir{-std::sin(a1 * kDeg2Rad), std::cos(a1 * kDeg2Rad)};
                P nrm{std::cos(a1 * kDeg2Rad), std::sin(a1 * kDeg2Rad)};
                std::vector<P> head{{e.x + dir.x * 18, e.y + dir.y * 18},
                                    {e.x + nrm.x * 17, e.y + nrm.y * 17},
                                    {e.x - nrm.x * 17, e.y - nrm.y * 17}};
                pt.Fill(
                    [=](P p) { return std::min(Arc(p, c, r, 13, 20, a1), Polygon(p, head) - 2); },
                    kWhite);
            }};
        t["icon_next"] = {128, 128, 0, 0, [](Painter& pt) {
                              static const std::vector<P> tri{{46, 32}, {96, 64}, {46, 96}};
                              // Growing by 8 rounds the triangle's corners, so the drawn shape is
                              // larger than the points suggest.
                              pt.Fill([](P p) { return Polygon(p, tri) - 8; }, kWhite);
                          }};
        t["icon_back"] = {128, 128, 0, 0, [](Painter& pt) {
                              pt.Fill(
                                  [](P p) {
                                      return std::min({Capsule(p, {32, 64}, {98, 64}, 8),
                                                       Capsule(p, {32, 64}, {60, 36}, 8),
                                                       Capsule(p, {32, 64}, {60, 92}, 8)});
                                  },
                                  kWhite);
                          }};
        t["icon_home"] = {
            128, 128, 0, 0, [](Painter& pt) {
                static const std::vector<P> roof{{64, 20}, {112, 62}, {16, 62}};
                pt.Fill(
                    [](P p) {
                        // Roof and walls are joined before the door is cut, so that the opening
                        // goes through the whole house.
                        float house = std::min(Polygon(p, roof) - 4, Box(p, {64, 84}, 34, 28, 5));
                        return Subtract(house, Box(p, {64, 100}, 10, 16, 3));
                    },
                    kWhite);
            }};
        t["icon_map"] = {
            128, 128, 0, 0, [](Painter& pt) {
                static const std::vector<P> tip{{38, 66}, {90, 66}, {64, 114}};
                pt.Fill(
                    [](P p) {
                        // The triangle's top lies inside the circle, and the blend of 8 makes the
                        // pin narrow gradually to its point.
                        float pin = SmoothUnion(Circle(p, {64, 50}, 34), Polygon(p, tip), 8);
                        return Subtract(pin, Circle(p, {64, 50}, 13));
                    },
                    kWhite);
            }};
        t["icon_hint"] = {128, 128, 0, 0, [](Painter& pt) {
                              pt.Fill(
                                  [](P p) {
                                      // The blend runs the glass into the neck, while the two bars
                                      // under it stay separate with gaps between them.
                                      float bulb = SmoothUnion(Circle(p, {64, 50}, 32),
                                                               Box(p, {64, 82}, 16, 10, 3), 8);
                                      return std::min({bulb, Box(p, {64, 100}, 15, 5, 3),
                                                       Box(p, {64, 112}, 10, 4, 3)});
                                  },
                                  kWhite);
                          }};
        t["icon_video"] = {
            128, 128, 0, 0, [](Painter& pt) {
                static const std::vector<P> lens{{90, 64}, {118, 42}, {118, 86}};
                pt.Fill(
                    [](P p) {
                        return std::min(Box(p, {52, 64}, 38, 28, 8), Polygon(p, lens) - 3);
                    },
                    kWhite);
            }};
        t["icon_close"] = {128, 128, 0, 0, [](Painter& pt) {
                               pt.Fill(
                                   [](P p) {
                                       return std::min(Capsule(p, {34, 34}, {94, 94}, 10),
                                                       Capsule(p, {34, 94}, {94, 34}, 10));
                                   },
                                   kWhite);
                           }};
        t["icon_check"] = {128, 128, 0, 0, [](Painter& pt) {
                               pt.Fill(
                                   [](P p) {
                                       return std::min(Capsule(p, {28, 66}, {54, 92}, 10),
                                                       Capsule(p, {54, 92}, {102, 38}, 10));
                                   },
                                   kWhite);
                           }};
        t["app_icon"] = {128, 128, 0, 0, PaintAppIcon};
        // Entries are assigned by name, so one that repeats an earlier name replaces it silently.
        AddThemeSprites(t);
        return t;
    }();
    return table;
}

}  // namespace

// Sorted by name, as the map is, and collected once; the reference stays valid for the rest of the
// program.
const std::vector<std::string>& ProceduralSprites::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, entry] : Table()) out.push_back(name);
        return out;
    }();
    return names;
}

bool ProceduralSprites::Has(const std::string& name) {
    return Table().count(name) > 0;
}

// Returns false for an unknown name and leaves out and info as they were. mipLimit halves the
// resolution that many times, up to three.
bool ProceduralSprites::Make(const std::string& name, int mipLimit, PixelImage& out,
                             SpriteInfo& info) {
    return Paint(name, mipLimit, out, info, false);
}

// Full resolution with the tile shortcut off, so each pixel evaluates each shape. It is slower,
// and the border is dropped.
bool ProceduralSprites::MakeEveryPixel(const std::string& name, PixelImage& out) {
    SpriteInfo info;
    return Paint(name, 0, out, info, true);
}

bool ProceduralSprites::Paint(const std::string& name, int mipLimit, PixelImage& out,
                              SpriteInfo& info, bool everyPixel) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    const Entry& e = it->second;
    // Limits outside 0 to 3 are clamped. A 128-unit sprite at 2 pixels a unit comes out 256, 128,
    // 64 or 32 pixels wide.
    float scale = e.scale / static_cast<float>(1 << std::clamp(mipLimit, 0, 3));
    Painter painter(e.designWidth, e.designHeight, scale, everyPixel);
    e.paint(painter);
    out = painter.Finish();
    // Converted to pixels of the texture actually made: 40 of 128 units is 80 pixels at full size
    // and 40 at half. borderUnits does not change, so a lower resolution leaves the size on screen
    // as it is.
    info.border = e.border * out.width / e.designWidth;
    info.borderUnits = e.borderUnits;
    return true;
}

// Scales to a width in pixels, ignoring the entry's own scale; the height follows the design's
// proportions, so a 256 by 160 truck at width 100 is 62.5 high, rounded to 63. No border is
// reported.
bool ProceduralSprites::MakeSized(const std::string& name, int width, PixelImage& out) {
    auto it = Table().find(name);
    // A width of zero or less would give a meaningless scale, so it fails like an unknown name and
    // out is untouched.
    if (it == Table().end() || width <= 0) return false;
    const Entry& e = it->second;
    Painter painter(e.designWidth, e.designHeight, width / e.designWidth);
    e.paint(painter);
    out = painter.Finish();
    return true;
}

}  // namespace sluice
