/*
 * Turns a parsed level into a tree of scene nodes written as JSON. Build reads the sand first,
 * because its top and bottom edges place the terrain, walls, kerbs and sky; the items and the
 * hint's dots follow. The helpers return node fragments and keep no state between calls, while the
 * theme's LevelLook supplies colours and trim. Beside the children of the root runs out.places,
 * which ties each child to its spot in the level text and is empty for decoration. Kerbs or hints
 * that would need too many nodes end the build with an error text; success is an empty string.
 */
#include "game/core/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "game/core/LevelFile.h"
#include "game/core/LevelLook.h"
#include "platform/engine/FieldCodecs.h"
#include "platform/engine/Fields.h"

namespace sluice {

namespace {

using LevelJson = nlohmann::ordered_json;

// The world every level shares: 10 units between the walls, the truck's wheels on the ground
// at y -10.7, the walls reaching 20 units over the sand.
constexpr double kHalfWidth = 5.0;
// Top edge of the ground picture: its sprite is 6 high and centred 3 below this height.
constexpr double kGroundY = -10.7;
// Distance between hint dots along a stroke. The count and the dots themselves must use the same
// value.
constexpr double kHintSpacing = 0.42;
const char* const kCave = "#6a4530";

struct P {
    double x, y;
};

// Rounded to thousandths as a person writes a coordinate (and exactly as printf rounds).
double R3(double v) {
    // Going through text gives the same double that reading "0.333" would, so the number is
    // written out short, without a tail of digits.
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return std::strtod(text, nullptr);
}

// A colour starting with '#' stays a string; other text is parsed as JSON, such as an array of
// channels. Malformed text makes the parse throw.
Json Colour(const std::string& written) {
    return written.rfind('#', 0) == 0 ? Json(written) : Json::parse(written);
}

Json Xy(double x, double y) {
    return Json::array({x, y});
}
Json Xyz(double x, double y) {
    return Json::array({x, y, 0});
}

// A null colour leaves the key out, so the renderer's own default applies; the star's pictures use
// this.
Json Sprite(const char* sprite, const Json& color, Json size, int order) {
    Json c = {{"type", "SpriteRenderer"},
              {"sprite", sprite},
              {"size", std::move(size)},
              {"sortingOrder", order}};
    if (!color.is_null()) c["color"] = color;
    return c;
}

// Empty component and child lists are left out of the node instead of being written as empty
// arrays, so code that reads "children" back must allow for its absence.
Json MakeNode(const std::string& name, Json components = Json::array(),
              Json children = Json::array()) {
    Json n = {{"name", name}};
    if (!components.empty()) n["components"] = std::move(components);
    if (!children.empty()) n["children"] = std::move(children);
    return n;
}

Json Placed(Json n, double x, double y) {
    n["position"] = Xyz(x, y);
    return n;
}

// Expects an array of at least two numbers: the const index operator checks no bounds.
P PointOf(const LevelJson& j) {
    return {j[0].get<double>(), j[1].get<double>()};
}

std::vector<P> PointsOf(const LevelJson& j) {
    std::vector<P> out;
    for (const auto& p : j) out.push_back(PointOf(p));
    return out;
}

// Shoelace sum, positive for a counterclockwise ring and negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. Callers use the sign to tell the inner
// side of an edge and the absolute value as the size, so don't drop the sign here.
double Area(const std::vector<P>& ring) {
    double sum = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const P& a = ring[i];
        const P& b = ring[(i + 1) % ring.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5 * sum;
}

// Whether p lies inside the convex outline, at least margin from every side.
bool Inside(const std::vector<P>& outline, P p, double margin) {
    double area = Area(outline);
    for (size_t i = 0; i < outline.size(); ++i) {
        const P& a = outline[i];
        const P& b = outline[(i + 1) % outline.size()];
        double dx = b.x - a.x, dy = b.y - a.y;
        double length = std::hypot(dx, dy);
        // Two equal neighbouring points make a side with no direction; skipping it avoids a
        // division by zero.
        if (length == 0) continue;
        // Positive on the inside whichever way the outline runs.
        double d = ((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
        // For the counterclockwise unit square and p at (0.5, 0.3), the bottom side gives d =
        // -0.3, which is flipped to 0.3, the distance inwards. Since every side must pass, a point
        // within a dent-shaped outline can be refused although it lies inside.
        if ((area > 0 ? -d : d) < margin) return false;
    }
    return true;
}

// Points are in the parent's space (useWorldSpace is off), so the line moves with its rock. Order
// 3 draws it over the rock's fill at 2.
Json Line(const std::string& name, const std::vector<P>& points, double width, const Json& color) {
    Json positions = Json::array();
    for (const P& p : points) positions.push_back(Xyz(R3(p.x), R3(p.y)));
    return MakeNode(name, Json::array({{{"type", "LineRenderer"},
                                        {"positions", positions},
                                        {"width", width},
                                        {"color", color},
                                        {"useWorldSpace", false},
                                        {"sortingOrder", 3}}}));
}

// Light along a rock's upper faces and a crack or two across a big one: stone, not a grey box.
Json RockDetails(const std::vector<P>& local, long seed, const LevelLook& look) {
    // Needs at least one point, since the bounds below start from local[0]. All coordinates are
    // relative to the rock's node.
    Json kids = Json::array();
    double area = Area(local);
    const double inset = 0.07;
    for (size_t i = 0; i < local.size(); ++i) {
        const P& a = local[i];
        const P& b = local[(i + 1) % local.size()];
        double dx = b.x - a.x, dy = b.y - a.y;
        double length = std::hypot(dx, dy);
        if (length < 0.3) continue;
        // The unit normal that points out of the rock. Its sign depends on the winding, so both
        // windings light the same faces: the top side of a counterclockwise box runs leftwards, dx
        // is negative and ny comes out as 1.
        double nx = area > 0 ? dy / length : -dy / length;
        double ny = area > 0 ? -dx / length : dx / length;
        // Keeps faces whose outward normal points mostly up, which means a slope of up to about 53
        // degrees.
        if (ny < 0.6) continue;
        // Shortens the light at both ends so that it stops before the corners. A side 0.4 long
        // loses 0.08 at each end; from a length of 0.6 on, the cut stays at 0.12.
        double trim = std::min(0.12, length * 0.2);
        double ux = dx / length, uy = dy / length;
        kids.push_back(Line("Light " + std::to_string(i),
                            {{a.x + ux * trim - nx * inset, a.y + uy * trim - ny * inset},
                             {b.x - ux * trim - nx * inset, b.y - uy * trim - ny * inset}},
                            0.05, Colour(look.rockLight)));
    }
    double x0 = local[0].x, x1 = x0, y0 = local[0].y, y1 = y0;
    for (const P& p : local) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    double w = x1 - x0, h = y1 - y0;
    // Only a slab with room for it: on a thin one a crack would read as an arrow.
    if (std::fabs(area) > 1.5 && h >= 1.2 && w >= 1.0) {
        // One crack starts around 0.3 of the width and the other around 0.7, each moved by -0.08,
        // 0 or 0.08 according to the seed. Seed 4 gives 0.3 and 0.78. The same seed gives the same
        // cracks, so a level looks alike on every build.
        for (int k = 0; k < 2; ++k) {
            double fx = (0.3 + 0.4 * k) + 0.08 * ((seed + k) % 3 - 1);
            double cx = x0 + w * fx, cy = y0 + h * (0.2 + 0.15 * k);
            std::vector<P> crack = {{cx, cy},
                                    {cx + 0.08, cy + h * 0.12},
                                    {cx - 0.03, cy + h * 0.22},
                                    {cx + 0.05, cy + h * 0.34}};
            // A crack is drawn whole or not at all: one point nearer than 0.15 to a side drops it,
            // so that no crack pokes through the outline.
            bool fits = true;
            for (const P& p : crack) fits = fits && Inside(local, p, 0.15);
            if (fits)
                kids.push_back(
                    Line("Crack " + std::to_string(k), crack, 0.035, Colour(look.rockEdge)));
        }
    }
    return kids;
}

Json Rock(const LevelJson& item, size_t index, const LevelLook& look) {
    std::vector<P> world = PointsOf(item["rock"]);
    P at;
    // "at" sets the node's origin only. The points stay where the level puts them in the world,
    // because the same origin is subtracted from each below. Without "at" the origin is the mean
    // of the points: (1,-2), (3,-2), (2,-5) give (2,-3) and local points (-1,1), (1,1), (0,-2).
    if (item.contains("at")) {
        at = PointOf(item["at"]);
    } else {
        double sx = 0, sy = 0;
        for (const P& p : world) sx += p.x, sy += p.y;
        at = {R3(sx / world.size()), R3(sy / world.size())};
    }
    std::vector<P> local;
    Json points = Json::array(), positions = Json::array();
    // The collider, the fill and the outline share these rounded local points, so what is seen and
    // what is touched agree. The origin has to be settled before this loop.
    for (const P& p : world) {
        local.push_back({R3(p.x - at.x), R3(p.y - at.y)});
        points.push_back(Xy(local.back().x, local.back().y));
        positions.push_back(Xyz(local.back().x, local.back().y));
    }
    std::string name = item.value("name", std::string("Rock")) + " " + std::to_string(index);
    // Without a seed of its own the rock takes its index, so adding an item before it can change
    // its cracks.
    long seed = item.value("seed", static_cast<long>(index));
    Json components =
        Json::array({{{"type", "PolygonCollider2D"}, {"points", points}, {"friction", 0.2}},
                     {{"type", "MeshRenderer"},
                      {"points", points},
                      {"sortingOrder", 2},
                      {"material", {{"color", Colour(look.rock)}, {"texture", "grain"}}},
                      {"tiling", Xy(2.5, 2.5)}},
                     {{"type", "LineRenderer"},
                      {"positions", positions},
                      {"loop", true},
                      {"width", 0.09},
                      {"color", Colour(look.rockEdge)},
                      {"useWorldSpace", false},
                      {"sortingOrder", 3}}});
    return Placed(MakeNode(name, components, RockDetails(local, seed, look)), at.x, at.y);
}

// What the eye finds inside a hollow: darker towards its walls, roots from the sand above,
// stones on its floor. Pictures only, behind the liquid.
Json HollowInside(double w, double h, long seed) {
    // Positions are relative to the middle of the hollow: h / 2 is the ceiling and -h / 2 the
    // floor. Order -4 puts these pictures just over the cave's fill at -5.
    Json kids = Json::array();
    kids.push_back(MakeNode("Shade", Json::array({Sprite("vignette", Json::array({0, 0, 0, 1}),
                                                         Xy(R3(w * 1.05), R3(h * 1.1)), -4)})));
    // The strip is 0.45 high and its centre lies 0.225 under the ceiling, so its upper edge meets
    // the ceiling.
    kids.push_back(Placed(
        MakeNode("CeilingShadow",
                 Json::array({Sprite("gradient_vertical", Json::array({0.08, 0.05, 0.03, 0.5}),
                                     Xy(w, 0.45), -4)})),
        0, R3(h / 2 - 0.225)));
    // Pairs of a fraction of the width and a length in units. With w 4, h 3 and seed 0, the first
    // root stands at x -1.28 - 0.05 = -1.33 and y 1.5 - 0.375 = 1.125, which makes it hang from
    // the ceiling. The length doesn't shrink with h.
    const std::pair<double, double> roots[] = {{-0.32, 0.75}, {0.06, 0.45}, {0.3, 0.95}};
    for (int i = 0; i < 3; ++i) {
        auto [fx, length] = roots[i];
        double x = fx * w + 0.05 * ((seed + i) % 3 - 1);
        kids.push_back(
            Placed(MakeNode("Root " + std::to_string(i),
                            Json::array({Sprite("rounded_rect", "#3a2214", Xy(0.11, length), -4)})),
                   R3(x), R3(h / 2 - length / 2)));
    }
    // Pairs of a fraction of the width and a radius. A stone is 1.6 r high but its centre lies 0.7
    // r above the floor, so it sinks in by a tenth of r and doesn't seem to float.
    const std::pair<double, double> stones[] = {{-0.22, 0.24}, {0.36, 0.17}, {0.05, 0.12}};
    for (int i = 0; i < 3; ++i) {
        auto [fx, r] = stones[i];
        kids.push_back(
            Placed(MakeNode("Stone " + std::to_string(i),
                            Json::array({Sprite("circle", "#8a8290", Xy(r * 2.4, r * 1.6), -4)})),
                   R3(fx * w), R3(-h / 2 + r * 0.7)));
    }
    return kids;
}

// Makes pictures only: no collider is added and the sand's shapes are left as they are.
Json Hollow(const LevelJson& item, size_t index) {
    P at = PointOf(item["hollow"]);
    P size = PointOf(item["size"]);
    std::string name = item.value("name", std::string("Hollow")) + " " + std::to_string(index);
    Json mesh = {{"type", "MeshRenderer"},
                 {"size", Xy(size.x, size.y)},
                 {"sortingOrder", -5},
                 {"material", {{"color", kCave}, {"texture", "grain"}}},
                 {"tiling", Xy(2.5, 2.5)}};
    return Placed(
        MakeNode(name, Json::array({mesh}),
                 HollowInside(size.x, size.y, item.value("seed", static_cast<long>(index)))),
        at.x, at.y);
}

// "size" and "count" must be present, as they are read without a fallback; a missing "radius"
// becomes 0.15.
Json Pool(const LevelJson& item, size_t index) {
    P at = PointOf(item["pool"]);
    P size = PointOf(item["size"]);
    return Placed(MakeNode("Pool " + std::to_string(index),
                           Json::array({{{"type", "LiquidSpawner"},
                                         {"count", item["count"].get<long long>()},
                                         {"radius", item.value("radius", 0.15)},
                                         {"spawnSize", Xy(size.x, size.y)}}})),
                  at.x, at.y);
}

// The number k makes the two ids unique, and the "@fill" and "@star" references depend on that: a
// repeated k would give two stars the same ids.
Json Star(const LevelJson& item, int k) {
    P at = PointOf(item["star"]);
    std::string n = std::to_string(k);
    Json fill = MakeNode("Fill", Json::array({Sprite("star_gold", nullptr, Xy(1.1, 1.1), 9)}));
    fill["id"] = "fill" + n;
    // Height scale 0 keeps the gold picture flat, and so unseen, until something raises it.
    fill["scale"] = Json::array({1, 0, 1});
    // The animation doesn't start by itself. Once played, its two yoyo loops swell the star to
    // 1.35 and bring it back, and its end calls OnAnimationComplete on this same node's
    // StarManager.
    Json star =
        MakeNode("Star " + n,
                 Json::array({{{"type", "CircleCollider2D"}, {"radius", 0.55}, {"isTrigger", true}},
                              {{"type", "StarManager"}, {"fill", "@fill" + n}},
                              {{"type", "TweenAnimation"},
                               {"animationType", "scale"},
                               {"to", Json::array({1.35, 1.35, 1})},
                               {"duration", 0.25},
                               {"loops", 2},
                               {"loopType", "yoyo"},
                               {"autoPlay", false},
                               {"onComplete", Json::array({{{"target", "@star" + n},
                                                            {"method", "OnAnimationComplete"},
                                                            {"component", "StarManager"}}})}},
                              Sprite("star_outline", nullptr, Xy(1.2, 1.2), 8)}),
                 Json::array({fill}));
    star["id"] = "star" + n;
    return Placed(star, at.x, at.y);
}

// The trunk is 1.2 high and centred 0.55 above the sand, so its foot is 0.05 deep in the ground
// and no gap shows.
Json Cactus(double x, double top, int k) {
    const char* green = "#5f9447";
    Json kids = Json::array(
        {Placed(MakeNode("Arm", Json::array({Sprite("rounded_rect", green, Xy(0.22, 0.55), 1)})),
                0.3, 0.12),
         Placed(MakeNode("Elbow", Json::array({Sprite("rounded_rect", green, Xy(0.4, 0.2), 1)})),
                0.17, -0.1),
         MakeNode("Rib", Json::array({Sprite("rounded_rect", "#44743a", Xy(0.06, 1.0), 1)}))});
    return Placed(MakeNode("Cactus " + std::to_string(k),
                           Json::array({Sprite("rounded_rect", green, Xy(0.34, 1.2), 1)}), kids),
                  x, R3(top + 0.55));
}

// How many points Along gives.
size_t AlongCount(const std::vector<P>& points, double step) {
    // Lets Build measure a hint before making its dots. The first point counts as one: a path 1
    // unit long with a step of 0.42 gives 1 + 2 = 3. Keep it in step with Along.
    double length = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        length += std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
    return 1 + static_cast<size_t>(length / step);
}

// Points every `step` units along a polyline, starting at its first point.
std::vector<P> Along(const std::vector<P>& points, double step) {
    // The path needs at least one point and the step must be above 0, or the inner loop would not
    // end.
    std::vector<P> out = {points[0]};
    // Distance still to go to the next point, carried across corners so that the spacing runs
    // along the whole path. With a step of 0.42 and two segments of 0.5, the first has a point at
    // 0.42 and 0.08 left over, so the second has its point at 0.34.
    double need = step;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        P a = points[i], b = points[i + 1];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        double pos = 0.0;
        // need stays above 0, so a segment of zero length never enters the loop and the division
        // by length is not reached.
        while (length - pos >= need) {
            pos += need;
            out.push_back({a.x + (b.x - a.x) * pos / length, a.y + (b.y - a.y) * pos / length});
            need = step;
        }
        need -= length - pos;
    }
    return out;
}

// The sand's shapes in world units with their highest and lowest edges. The extreme starting
// values give way to the first shape read; an empty list would leave them in place and spoil every
// height derived from them, so a level needs at least one shape.
struct Sand {
    std::vector<std::vector<P>> polygons;
    std::vector<std::pair<P, P>> rects;
    double top = -1e300, bottom = 1e300;
};

Sand SandOf(const LevelJson& list) {
    Sand s;
    for (const auto& e : list) {
        // An object holds a "rect" as left, bottom, right, top, and its corners are not sorted
        // here; any other entry is taken as a polygon's list of points.
        if (e.is_object()) {
            const auto& r = e["rect"];
            P lo{r[0].get<double>(), r[1].get<double>()},
                hi{r[2].get<double>(), r[3].get<double>()};
            s.rects.push_back({lo, hi});
            s.top = std::max(s.top, hi.y);
            s.bottom = std::min(s.bottom, lo.y);
        } else {
            s.polygons.push_back(PointsOf(e));
            for (const P& p : s.polygons.back()) {
                s.top = std::max(s.top, p.y);
                s.bottom = std::min(s.bottom, p.y);
            }
        }
    }
    return s;
}

Json Terrain(const Sand& s, double top, const LevelLook& look) {
    // Block rows start at the sand's lowest edge, so flat bottoms and floors a whole number of
    // units above it fill their blocks exactly.
    int rows = static_cast<int>(std::ceil(top - s.bottom - 1e-6));
    // Shifts world points to the grid's own origin, the left wall and the lowest sand, where the
    // node is placed below. World x from -5 to 5 becomes 0 to 10, which is why there are 10
    // columns of size 1: changing the half width means changing the columns too.
    auto rel = [&](P p) { return Xy(R3(p.x + kHalfWidth), R3(p.y - s.bottom)); };
    Json rectangles = Json::array(), polygons = Json::array();
    for (const auto& [lo, hi] : s.rects) rectangles.push_back({{"min", rel(lo)}, {"max", rel(hi)}});
    for (const auto& poly : s.polygons) {
        Json points = Json::array();
        for (const P& p : poly) points.push_back(rel(p));
        polygons.push_back({{"points", points}});
    }
    Json n = Placed(MakeNode("Sand", Json::array({{{"type", "SandTerrain"},
                                                   {"blockSize", 1.0},
                                                   {"columns", 10},
                                                   {"rows", rows},
                                                   {"color", Colour(look.sand)},
                                                   {"sideColor", Colour(look.sandSide)},
                                                   {"rectangles", rectangles},
                                                   {"polygons", polygons}}})),
                    -kHalfWidth, s.bottom);
    n["tag"] = "Sand";
    return n;
}

// How many nodes the trim of a kerb w long takes.
int TrimCount(LevelLook::Trim trim, double w) {
    // Has to agree with the loops in Kerbs, which work out the same numbers again; if one changes,
    // so must the other, or the node budget is wrong. A kerb of 3 units takes 2 vines, 3 rivets or
    // 6 sprinkles, and even a very short one takes 1.
    switch (trim) {
        case LevelLook::Trim::Vines:
            return std::max(1, static_cast<int>(std::floor(w / 1.4)));
        case LevelLook::Trim::Embers:
            return 1;
        case LevelLook::Trim::Rivets:
            return std::max(1, static_cast<int>(w / 0.8));
        case LevelLook::Trim::Sprinkles:
            return std::max(1, static_cast<int>(w / 0.45));
        case LevelLook::Trim::None:
            break;
    }
    return 0;
}

// The strip along each flat piece of the sand's top, in the theme's look; false when it would
// take more nodes than a content file may have.
bool Kerbs(const Sand& s, const LevelLook& look, int number, Json& out) {
    // Polygons give all their sides, to be filtered below, while a rectangle gives its upper side
    // alone.
    std::vector<std::pair<P, P>> edges;
    for (const auto& poly : s.polygons)
        for (size_t i = 0; i < poly.size(); ++i)
            edges.push_back({poly[i], poly[(i + 1) % poly.size()]});
    for (const auto& [lo, hi] : s.rects) edges.push_back({{lo.x, hi.y}, {hi.x, hi.y}});
    const double top = s.top;
    size_t budget = 0;
    for (const auto& [a, b] : edges) {
        // Keeps sides that lie level at the sand's highest point and are at least 0.3 long. Lower
        // ledges get no kerb. The minimum length also keeps the edge picture's width, hi - lo -
        // 0.1, above zero.
        if (std::fabs(a.y - top) > 1e-6 || std::fabs(b.y - top) > 1e-6 ||
            std::fabs(b.x - a.x) < 0.3)
            continue;
        double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        // Overhangs the flat piece by 0.05 at each end.
        double w = hi - lo + 0.1;
        // Two nodes for the strip and its edge, plus the trim. The test comes before this kerb is
        // built, but earlier kerbs are already in out, so a caller must discard out on false.
        budget += 2 + static_cast<size_t>(TrimCount(look.trim, w));
        if (budget > ContentLimits::MaxNodes) return false;
        Json kids = Json::array({Placed(
            MakeNode(look.kerbEdgeName, Json::array({Sprite("rounded_rect", Colour(look.kerbEdge),
                                                            Xy(hi - lo - 0.1, 0.1), 1)})),
            0, -0.11)});
        switch (look.trim) {
            case LevelLook::Trim::Vines: {
                // Vines hang a little way down the sand below the leaves.
                int n = std::max(1, static_cast<int>(std::floor(w / 1.4)));
                // Each vine hangs in the middle of one of n equal slots: with w 3 and n 2 they are
                // at -0.75 and 0.75. Lengths cycle through 0.5, 0.75 and 1 from a start that
                // depends on the level number; in level 1 the first two are 0.75 and 1.
                for (int k = 0; k < n; ++k) {
                    double length = 0.5 + 0.25 * ((k * 7 + number) % 3);
                    double x = -w / 2 + (k + 0.5) * w / n;
                    kids.push_back(Placed(MakeNode("Vine " + std::to_string(k + 1),
                                                   Json::array({Sprite("rounded_rect", "#2a6b2e",
                                                                       Xy(0.09, length), 1)})),
                                          R3(x), R3(-length / 2)));
                }
                break;
            }
            case LevelLook::Trim::Embers:
                kids.push_back(Placed(
                    MakeNode("Embers",
                             Json::array({Sprite("rounded_rect", Json::array({1.0, 0.55, 0.2, 0.9}),
                                                 Xy(R3(std::max(w * 0.3, 0.1)), 0.06), 1)})),
                    R3(w * 0.15), 0.02));
                break;
            case LevelLook::Trim::Rivets:
                // Starts 0.4 from the left end and goes on in steps of 0.8: a kerb of 3 units has
                // rivets at -1.1, -0.3 and 0.5.
                for (int k = 0; k < std::max(1, static_cast<int>(w / 0.8)); ++k)
                    kids.push_back(Placed(
                        MakeNode("Rivet " + std::to_string(k + 1),
                                 Json::array({Sprite("circle", Json::array({0.85, 0.72, 0.35, 1}),
                                                     Xy(0.09, 0.09), 1)})),
                        R3(-w / 2 + 0.4 + 0.8 * k), 0.04));
                break;
            case LevelLook::Trim::Sprinkles: {
                const Json colours[] = {Json::array({0.98, 0.9, 0.35, 1}),
                                        Json::array({0.45, 0.8, 0.95, 1}),
                                        Json::array({0.6, 0.9, 0.5, 1}), Json::array({1, 1, 1, 1})};
                // Colours repeat every four, and odd and even sprinkles differ in tilt and height
                // so that the row looks scattered. Order 2 puts them over the strip.
                for (int k = 0; k < std::max(1, static_cast<int>(w / 0.45)); ++k) {
                    Json sprinkle = Placed(
                        MakeNode("Sprinkle " + std::to_string(k + 1),
                                 Json::array(
                                     {Sprite("rounded_rect", colours[k % 4], Xy(0.16, 0.05), 2)})),
                        R3(-w / 2 + 0.25 + 0.45 * k), k % 2 ? 0.05 : 0.0);
                    sprinkle["rotation"] = Json::array({0, 0, k % 2 ? 35 : -25});
                    kids.push_back(sprinkle);
                }
                break;
            }
            case LevelLook::Trim::None:
                break;
        }
        // Numbered from the size of out, so kerbs count from 1 only while out holds nothing else;
        // Build therefore calls this before Sky.
        out.push_back(Placed(MakeNode(look.kerbName + " " + std::to_string(out.size() + 1),
                                      Json::array({Sprite("rounded_rect", Colour(look.kerb),
                                                          Xy(w, look.kerbHeight), 1)}),
                                      kids),
                             R3((lo + hi) / 2), R3(top + 0.12)));
    }
    return true;
}

// Here top is the sand's real upper edge, not the height one unit above it that Terrain and the
// walls get.
void Sky(const LevelLook& look, double top, const std::vector<double>& cacti, Json& out) {
    if (look.clouds) {
        struct Cloud {
            double x, dy, w;
        };
        const Cloud clouds[] = {{-3.0, 2.3, 2.2}, {2.8, 3.3, 1.7}};
        // Offsets and size of each puff as fractions of the cloud's width. In the 2.2 wide cloud
        // the second puff is at (-0.77, -0.176) and measures 1.54 by 1.078.
        const double puffs[3][3] = {{0, 0, 1}, {-0.35, -0.08, 0.7}, {0.38, -0.1, 0.65}};
        for (int i = 0; i < 2; ++i) {
            const Cloud& c = clouds[i];
            Json kids = Json::array();
            for (int j = 0; j < 3; ++j) {
                auto [ox, oy, k] = puffs[j];
                kids.push_back(
                    Placed(MakeNode("Puff " + std::to_string(j + 1),
                                    Json::array({Sprite("circle", Colour(look.cloud),
                                                        Xy(c.w * k, c.w * k * 0.7), -90)})),
                           R3(c.w * ox), R3(c.w * oy)));
            }
            out.push_back(Placed(MakeNode("Cloud " + std::to_string(i + 1), Json::array(), kids),
                                 c.x, R3(top + c.dy)));
        }
    }
    for (size_t i = 0; i < cacti.size(); ++i)
        out.push_back(Cactus(cacti[i], top, static_cast<int>(i + 1)));
    // A glow with a smaller face as its child. The glow's order is one lower, so the face is drawn
    // over it.
    auto disc = [&](const char* name, double x, double dy, Json glow, double glowSize, Json face,
                    double faceSize) {
        out.push_back(Placed(
            MakeNode(
                name,
                Json::array({Sprite("soft_circle", std::move(glow), Xy(glowSize, glowSize), -91)}),
                Json::array(
                    {MakeNode("Disc", Json::array({Sprite("circle", std::move(face),
                                                          Xy(faceSize, faceSize), -90)}))})),
            x, R3(top + dy)));
    };
    switch (look.sky) {
        case LevelLook::Sky::Sun:
            disc("Sun", 3.2, 2.4, Json::array({1.0, 0.8, 0.35, 0.45}), 3.2,
                 Json::array({1.0, 0.86, 0.42, 1.0}), 1.3);
            break;
        case LevelLook::Sky::Moon:
            disc("Moon", -3.3, 2.6, Json::array({0.85, 0.88, 1.0, 0.3}), 2.6,
                 Json::array({0.96, 0.95, 0.86, 1.0}), 1.1);
            break;
        case LevelLook::Sky::Stalactites: {
            const std::pair<double, double> drips[] = {{-4.2, 1.6}, {-2.9, 0.9}, {-0.4, 1.3},
                                                       {1.6, 0.7},  {3.3, 1.5},  {4.4, 0.8}};
            // Triangles with the tip down, hung 4.2 over the sand. The longest, 1.6, still ends
            // 2.6 above it.
            for (int i = 0; i < 6; ++i) {
                auto [x, length] = drips[i];
                out.push_back(Placed(
                    MakeNode(
                        "Stalactite " + std::to_string(i + 1),
                        Json::array(
                            {{{"type", "MeshRenderer"},
                              {"points", Json::array({Xy(-0.28, 0), Xy(0.28, 0), Xy(0, -length)})},
                              {"sortingOrder", -80},
                              {"material", {{"color", "#4a3f5c"}, {"texture", "grain"}}},
                              {"tiling", Xy(2, 2)}}})),
                    x, R3(top + 4.2)));
            }
            break;
        }
        case LevelLook::Sky::None:
            break;
    }
}

}  // namespace

std::string LevelBuilder::Build(const LevelJson& level, const std::string& text,
                                ExpandedContent& out) {
    const int number = level["level"].get<int>();
    // Ten levels share a look: levels 1 to 10 give theme 0, level 11 gives theme 1.
    const LevelLook& look = LevelLook::ForTheme((number - 1) / 10);
    Sand sand = SandOf(level["sand"]);
    // One unit over the highest sand, which gives the terrain's grid some room above the surface.
    const double top = sand.top + 1;
    auto place = [&](std::vector<std::string> path) { return LevelFile::PlaceOf(text, path); };

    Json children = Json::array();
    std::vector<std::string>& places = out.places;
    // Adds to both lists at once, so places[i] belongs to the i-th child. This holds only if
    // out.places is empty on entry, as it isn't cleared here; nothing should push to children
    // directly.
    auto add = [&](Json n, std::string where) {
        children.push_back(std::move(n));
        places.push_back(std::move(where));
    };
    add(Terrain(sand, top, look), place({"sand"}));
    // Two upright edges from 20 units over the grid's top down to -12, which is below the ground's
    // surface at -10.7, so there is no gap at the foot.
    add(MakeNode("Walls",
                 Json::array(
                     {{{"type", "EdgeCollider2D"},
                       {"points", Json::array({Xy(-kHalfWidth, top + 20), Xy(-kHalfWidth, -12)})}},
                      {{"type", "EdgeCollider2D"},
                       {"points", Json::array({Xy(kHalfWidth, -12), Xy(kHalfWidth, top + 20)})}}})),
        place({"sand"}));
    add(Placed(
            MakeNode("Ground", Json::array({Sprite("white", Colour(look.ground), Xy(16, 6), -60)}),
                     Json::array({Placed(
                         MakeNode("Road", Json::array({Sprite("rounded_rect", Colour(look.road),
                                                              Xy(16, 0.35), -59)})),
                         0, 2.85)})),
            0, kGroundY - 3),
        "");

    // Cacti are gathered ahead of the other items because they belong to the decoration, and the
    // loop over the items below passes them by.
    std::vector<double> cacti;
    for (const auto& item : level["items"])
        if (item.contains("cactus")) cacti.push_back(item["cactus"].get<double>());
    Json decorations = Json::array();
    if (!Kerbs(sand, look, number, decorations))
        return place({"sand"}) + ": 'sand': its top would take more than " +
               std::to_string(ContentLimits::MaxNodes) + " nodes to dress";
    Sky(look, sand.top, cacti, decorations);
    for (auto& d : decorations) add(std::move(d), "");

    // index leaves cacti out while i counts them, so the two can differ: for a cactus followed by
    // a rock, the rock is named with 0 but its place in the text is item 1.
    size_t index = 0;
    int stars = 0;
    const auto& items = level["items"];
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (item.contains("cactus")) continue;
        Json n;
        // The first key that matches decides, so an item with both "rock" and "pool" becomes a
        // rock. What is left must have "node", which is copied through text because the level's
        // JSON type keeps key order and may differ from the output's.
        if (item.contains("rock"))
            n = Rock(item, index, look);
        else if (item.contains("pool"))
            n = Pool(item, index);
        else if (item.contains("star"))
            n = Star(item, ++stars);
        else if (item.contains("hollow"))
            n = Hollow(item, index);
        else
            n = Json::parse(item["node"].dump());
        add(std::move(n), place({"items", std::to_string(i)}));
        ++index;
    }

    Json dots = Json::array();
    if (level.contains("solution")) {
        // All strokes are counted before one dot is made, so an overlong path is refused without
        // first filling memory. The limit is tested against the dots alone, not together with the
        // rest of the level.
        size_t count = 0;
        for (const auto& stroke : level["solution"])
            count += AlongCount(PointsOf(stroke["path"]), kHintSpacing);
        if (count > ContentLimits::MaxNodes)
            return place({"solution"}) + ": 'solution': its hint would take " +
                   std::to_string(count) + " dots, more than the limit of " +
                   std::to_string(ContentLimits::MaxNodes);
        for (const auto& stroke : level["solution"]) {
            for (const P& p : Along(PointsOf(stroke["path"]), kHintSpacing))
                dots.push_back(
                    Placed(MakeNode("Dot " + std::to_string(dots.size() + 1),
                                    Json::array({Sprite("circle", Json::array({1, 1, 1, 0.9}),
                                                        Xy(0.2, 0.2), 20)})),
                           R3(p.x), R3(p.y)));
        }
    }
    // Added even when there is no solution, then without children, so the tagged node is there to
    // be found in each level built. It starts inactive, which hides the dots.
    Json hint = MakeNode("Hint", Json::array(), dots);
    hint["tag"] = "Hint";
    hint["active"] = false;
    add(std::move(hint), place({"solution"}));

    // The content is set only here, after the last check, so a failed build leaves out.content
    // untouched although out.places may already have entries.
    out.content = {{"nodes", Json::array({MakeNode("Level (" + std::to_string(number) + ")",
                                                   Json::array(), children)})}};
    return "";
}

}  // namespace sluice
