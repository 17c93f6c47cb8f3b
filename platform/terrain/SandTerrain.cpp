#include "platform/terrain/SandTerrain.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonTriangulator.h"
#include "platform/terrain/ClipScale.h"

namespace sluice {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Clipper's output is cleaned before it becomes chains: Box2D refuses chain vertices closer than
// its linear slop (0.005), so points within 0.01 of a neighbour or of the line through their
// neighbours go, and so do slivers under 0.0001 square units.
constexpr double kCleanDistance = 0.01 * ClipScale::kScale;
// Areas come in squared integer units, so the scale is applied twice: 0.0001 * 100000 * 100000 =
// 1000000.
constexpr double kMinArea = 0.0001 * ClipScale::kScale * ClipScale::kScale;
// Twice the slop is 0.01 units. RebuildChains merges by this distance again after converting to
// float, because Box2D asserts on chain points that are too close.
constexpr float kMinChainGap = 2.0f * b2_linearSlop;
// Holes are split open this many times at most while meshing a block.
constexpr int kMaxMeshSplits = 8;
// In world units; equals one step of the integer scale, so a coordinate that was truncated by a
// step can still count as on the grid line.
constexpr float kEdgeOnBorder = 1e-5f;
// Depth faces: how much lighter the ones facing up are than the ones facing sideways or down.
constexpr float kSideShadeMin = 0.62f;
// Added in proportion to the upward part of the face's normal; a face pointing straight up gets
// 0.62 + 0.38 = 1, the full side colour.
constexpr float kSideShadeUp = 0.38f;
// SDL's software renderer (2.26) snaps every triangle corner down to a whole pixel and sizes a
// triangle's pixel box from its corners' difference, so two blocks that meet exactly can leave
// a row of background between them (a hairline seam), and so can the slivers under
// kCleanDistance that cleaning leaves along a border. The front face is drawn grown by this
// much (world units: a pixel on a 540-pixel-wide phone view), so neighbours overlap instead.
constexpr double kFrontGrowth = 0.02 * ClipScale::kScale;

// An inclusive box in integer units. The default has right < left, which is the mark of an empty
// box.
struct IntBox {
    cInt left = 0, bottom = 0, right = -1, top = -1;
    bool Empty() const { return right < left; }
    // Boxes that merely touch count as overlapping; an empty box overlaps nothing.
    bool Overlaps(const IntBox& o) const {
        return !Empty() && !o.Empty() && left <= o.right && o.left <= right && bottom <= o.top &&
               o.bottom <= top;
    }
    void Add(const IntPoint& p) {
        // The first point replaces the empty marker. Taking min and max against it would pull 0
        // and -1 into the box.
        if (Empty()) {
            left = right = p.X;
            bottom = top = p.Y;
            return;
        }
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        bottom = std::min(bottom, p.Y);
        top = std::max(top, p.Y);
    }
};

IntBox BoxOf(const Paths& paths) {
    IntBox b;
    for (auto& p : paths)
        for (auto& q : p) b.Add(q);
    return b;
}

// Corners run counter-clockwise when left < right and bottom < top, which is the winding used for
// outlines here.
Path Square(cInt left, cInt bottom, cInt right, cInt top) {
    return {IntPoint(left, bottom), IntPoint(right, bottom), IntPoint(right, top),
            IntPoint(left, top)};
}

// Takes Clipper's tree apart into outlines (counter-clockwise) and holes (clockwise), cleaned.
void CollectOutline(const ClipperLib::PolyNode& outer, Paths& out, int& pieces) {
    Path p = outer.Contour;
    ClipperLib::CleanPolygon(p, kCleanDistance);
    // The area's sign follows the winding, hence fabs. Cleaning may leave fewer than 3 points, and
    // such a path is dropped.
    bool keep = p.size() >= 3 && std::fabs(ClipperLib::Area(p)) >= kMinArea;
    if (keep) {
        if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
        out.push_back(std::move(p));
        ++pieces;
    }
    for (const ClipperLib::PolyNode* hole : outer.Childs) {
        // Holes of a dropped outline go with it, since a hole without sand around it would mean
        // nothing to the later steps.
        if (keep) {
            Path h = hole->Contour;
            ClipperLib::CleanPolygon(h, kCleanDistance);
            if (h.size() >= 3 && std::fabs(ClipperLib::Area(h)) >= kMinArea) {
                if (ClipperLib::Orientation(h)) ClipperLib::ReversePath(h);
                out.push_back(std::move(h));
            }
        }
        // Sand inside a hole is an outline of its own and counts as another piece. It is visited
        // even when the outline or hole around it was dropped.
        for (const ClipperLib::PolyNode* island : hole->Childs)
            CollectOutline(*island, out, pieces);
    }
}

void CollectTree(const ClipperLib::PolyTree& tree, Paths& out, int& pieces) {
    // Cleared here and not in CollectOutline, which recurses and has to append.
    out.clear();
    pieces = 0;
    for (const ClipperLib::PolyNode* outer : tree.Childs) CollectOutline(*outer, out, pieces);
}

// Finds the first clockwise path. which is written only when the result is true.
bool HasHole(const Paths& paths, size_t& which) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (!ClipperLib::Orientation(paths[i])) {
            which = i;
            return true;
        }
    return false;
}

// Cuts the sand along vertical lines through its holes until no piece has one, so each piece
// can be ear-clipped on its own.
void SplitHoles(const Paths& paths, int depth, std::vector<Path>& pieces) {
    size_t hole = 0;
    // Ends with only outlines handed on. If the depth limit ends it, holes that remain are dropped
    // too, so the mesh covers them; collision uses the block's own paths and is unaffected.
    if (depth >= kMaxMeshSplits || !HasHole(paths, hole)) {
        for (auto& p : paths)
            if (ClipperLib::Orientation(p)) pieces.push_back(p);
        return;
    }
    IntBox hb;
    for (auto& q : paths[hole]) hb.Add(q);
    IntBox all = BoxOf(paths);
    // A cut through the middle of the hole turns it into a notch in the outline on either side: a
    // hole from 200 to 600 is cut at 400.
    cInt mid = (hb.left + hb.right) / 2;
    for (int side = 0; side < 2; ++side) {
        // The strips share the line at mid and reach one unit past the sand elsewhere, so mid is
        // the only place where they cut it.
        Path strip = side == 0 ? Square(all.left - 1, all.bottom - 1, mid, all.top + 1)
                               : Square(mid, all.bottom - 1, all.right + 1, all.top + 1);
        ClipperLib::Clipper c;
        c.AddPaths(paths, ClipperLib::ptSubject, true);
        c.AddPath(strip, ClipperLib::ptClip, true);
        Paths half;
        c.Execute(ClipperLib::ctIntersection, half, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        // A half can still contain other holes, so each is split again with one more level of
        // depth used up.
        SplitHoles(half, depth + 1, pieces);
    }
}

// Adds 1 for each outline around the point and takes 1 off for each hole. On an island inside a
// hole that gives 1 - 1 + 1 = 1, which is sand; in the hole itself it gives 0.
bool PointInSand(const Paths& paths, const IntPoint& p) {
    int winding = 0;
    for (auto& path : paths) {
        // PointInPolygon returns 0 outside and -1 on the boundary, so a point on a path counts as
        // within that path.
        if (ClipperLib::PointInPolygon(p, path) == 0) continue;
        winding += ClipperLib::Orientation(path) ? 1 : -1;
    }
    return winding > 0;
}

// A side of a block of the grid; the values index per-side tables.
enum class Side { None = -1, Left, Right, Bottom, Top };
// Counts the real sides only; None is -1 and must be ruled out before a side is used as an index.
constexpr int kSides = 4;

int Index(Side s) {
    return static_cast<int>(s);
}

// True for the sides that run vertically, where the position along the side is y and not x.
bool Upright(Side s) {
    return s == Side::Left || s == Side::Right;
}

// The side of the neighbour across a side that meets it.
Side Facing(Side s) {
    switch (s) {
        case Side::Left:
            return Side::Right;
        case Side::Right:
            return Side::Left;
        case Side::Bottom:
            return Side::Top;
        case Side::Top:
            return Side::Bottom;
        case Side::None:
            break;
    }
    return Side::None;
}

// Which side of the block [x0, x1] x [y0, y1] the edge lies on, if any.
Side BorderOf(Vec2 a, Vec2 c, float x0, float y0, float x1, float y1) {
    // Both ends must lie on the same grid line. An edge with only one end on the border is an
    // ordinary surface edge.
    auto on = [](float u, float v, float line) {
        return std::fabs(u - line) < kEdgeOnBorder && std::fabs(v - line) < kEdgeOnBorder;
    };
    if (on(a.x, c.x, x0)) return Side::Left;
    if (on(a.x, c.x, x1)) return Side::Right;
    if (on(a.y, c.y, y0)) return Side::Bottom;
    if (on(a.y, c.y, y1)) return Side::Top;
    return Side::None;
}

// One edge of the sand's true outline in terrain-local units, not of the grown front face. Draw
// makes depth faces from these, and BorderCover reads them for the neighbouring block's chains.
struct Edge {
    Vec2 a, b;                 // the sand lies to the left of a → b
    Side border = Side::None;  // which side of its block it lies on
};

// One grid cell: paths is the source, and the box, mesh, edges and chains are derived from it.
// Whoever changes paths has to call RebuildBlock, then RebuildChains for this block and its four
// neighbours.
struct Block {
    Paths paths;
    // Outlines in this block alone; holes are not counted.
    int pieces = 0;
    // Lets neighbours treat the shared side as buried without comparing edges.
    bool full = false;  // still the untouched square
    IntBox box;
    // Created with the first chain, so it stays null for a block that has never had an exposed
    // edge.
    b2Body* body = nullptr;
    // Set while the block waits in chainQueue, so one cut queues it only once.
    bool chainsQueued = false;
    // Set by RebuildBlock and cleared by RebuildChains; forces new chains even when the kept flags
    // come out the same.
    bool pathsChanged = false;
    // 1 for an edge that became part of a chain, 0 for a hidden one, with the loops' flags one
    // after another.
    std::vector<char> kept;  // per chain edge, as last built
    std::vector<Vec2> meshPoints;
    std::vector<int> meshTriangles;
    std::vector<Edge> edges;
};

// The block across a side of block (col, row), or null at the edge of the grid.
const Block* Neighbour(const std::vector<Block>& blocks, int columns, int rows, int col, int row,
                       Side side) {
    int nc = col + (side == Side::Left ? -1 : side == Side::Right ? 1 : 0);
    int nr = row + (side == Side::Bottom ? -1 : side == Side::Top ? 1 : 0);
    // Side::None moves neither index and would return the block itself, so it is refused along
    // with positions off the grid.
    if (side == Side::None || nc < 0 || nr < 0 || nc >= columns || nr >= rows) return nullptr;
    // Blocks are stored row by row: in a grid of 5 columns, column 3 of row 2 is at 2 * 5 + 3 =
    // 13.
    return &blocks[static_cast<size_t>(nr) * columns + nc];
}

}  // namespace

// State kept between calls, plus scratch buffers whose storage is reused from one rebuild to the
// next.
struct SandTerrain::Impl {
    bool built = false;
    std::vector<Block> blocks;
    // The sum of pieces over all blocks, kept up to date by EnsureBuilt and Cut.
    int pieces = 0;
    // Null until the grid is built, after a refused setup and after OnDestroy; FixedUpdate and
    // OnDestroy do nothing then.
    PhysicsWorld2D* world = nullptr;
    // Every fixture stores this object's address, so it has to stay in place for as long as the
    // bodies exist.
    FixtureOwner owner;
    // Where the bodies stand now. FixedUpdate compares the node's position with it to notice a
    // move.
    Vec2 bodyOrigin;
    bool meshDirty = true;
    // Together with drawnDepth, the placement the cached vertices were made for.
    Vec3 drawnAt;
    Vec3 drawnDepth;
    std::vector<Vertex2D> frontVertices, sideVertices;
    std::vector<int> frontIndices, sideIndices;
    std::vector<b2Vec2> runScratch;
    std::vector<std::vector<b2Vec2>> loopScratch;
    std::vector<char> keepScratch;
    std::vector<size_t> chainQueue;
    Paths clipScratch;
};

SandTerrain::SandTerrain() : impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
SandTerrain::~SandTerrain() = default;

void SandRect::Declare(StructFields<SandRect>& f) {
    f.Field("min", &SandRect::min, Within{-1e4, 1e4});
    f.Field("max", &SandRect::max, Within{-1e4, 1e4});
}

void SandPolygon::Declare(StructFields<SandPolygon>& f) {
    f.Field("points", &SandPolygon::points, ListLength{3, 1000}, Within{-1e4, 1e4});
}

void SandTerrain::Declare(Fields<SandTerrain>& f) {
    f.Field("blockSize", &SandTerrain::blockSize, Within{0.1, 10});
    f.Field("columns", &SandTerrain::columns, Within{1, MaxBlocks});
    f.Field("rows", &SandTerrain::rows, Within{1, MaxBlocks});
    f.Field("rectangles", &SandTerrain::rectangles, ListLength{0, 1000});
    f.Field("polygons", &SandTerrain::polygons, ListLength{0, 1000});
    f.Field("friction", &SandTerrain::friction, Within{0, 10});
    f.Field("bounciness", &SandTerrain::bounciness, Within{0, 2});
    f.Field("color", &SandTerrain::color);
    f.Field("sideColor", &SandTerrain::sideColor);
    f.Field("thickness", &SandTerrain::thickness, Within{0, 100});
    f.Field("sortingOrder", &SandTerrain::sortingOrder, Within{-32768, 32767});
    f.Check("columns", [](const SandTerrain& t) {
        long long blocks = static_cast<long long>(t.columns) * t.rows;
        return blocks > MaxBlocks
                   ? std::to_string(t.columns) + " columns by " + std::to_string(t.rows) +
                         " rows make " + std::to_string(blocks) +
                         " blocks, more than the limit of " + std::to_string(MaxBlocks)
                   : std::string();
    });
}

Vec2 SandTerrain::Origin() const {
    return GetNode().GetPosition().XY();
}

// ---- Building blocks ----

namespace {

// Whether two segments meet, ends included; integer exact (coordinates well under 2^31).
bool SegmentsMeet(const IntPoint& a, const IntPoint& b, const IntPoint& c, const IntPoint& d) {
    auto side = [](const IntPoint& o, const IntPoint& p, const IntPoint& q) {
        long long v = static_cast<long long>(p.X - o.X) * (q.Y - o.Y) -
                      static_cast<long long>(p.Y - o.Y) * (q.X - o.X);
        return (v > 0) - (v < 0);
    };
    auto within = [](const IntPoint& o, const IntPoint& p, const IntPoint& q) {
        return std::min(o.X, p.X) <= q.X && q.X <= std::max(o.X, p.X) &&
               std::min(o.Y, p.Y) <= q.Y && q.Y <= std::max(o.Y, p.Y);
    };
    int d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) ||
           (d3 == 0 && within(c, d, a)) || (d4 == 0 && within(c, d, b));
}

// Every ring moved delta to its right (out of an outline, into a hole) with mitred corners, a
// sharp outward corner bevelled: what ClipperOffset's mitre gives, without the union it runs
// after, which costs more than the cut itself. False where a grown ring would cross itself or
// another (a sharp inward corner, a neck thinner than 2 delta): ClipperOffset then sorts it out.
bool GrowRings(const Paths& in, double delta, Paths& out) {
    constexpr double kMitreLimit = 0.5;  // 1 + cos of the turn: a mitre up to twice delta long
    out.clear();
    for (const Path& ring : in) {
        size_t n = ring.size();
        if (n < 3) return false;
        Path grown;
        grown.reserve(n + 4);
        for (size_t i = 0; i < n; ++i) {
            const IntPoint& prev = ring[(i + n - 1) % n];
            const IntPoint& p = ring[i];
            const IntPoint& next = ring[(i + 1) % n];
            double ax = static_cast<double>(p.X - prev.X), ay = static_cast<double>(p.Y - prev.Y);
            double bx = static_cast<double>(next.X - p.X), by = static_cast<double>(next.Y - p.Y);
            double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            if (la == 0 || lb == 0) return false;
            double n1x = ay / la, n1y = -ax / la, n2x = by / lb, n2y = -bx / lb;
            double k = 1 + n1x * n2x + n1y * n2y;
            auto at = [&](double dx, double dy) {
                return IntPoint(static_cast<cInt>(std::llround(static_cast<double>(p.X) + dx)),
                                static_cast<cInt>(std::llround(static_cast<double>(p.Y) + dy)));
            };
            if (k >= kMitreLimit) {
                grown.push_back(at((n1x + n2x) * delta / k, (n1y + n2y) * delta / k));
            } else if (ax * by - ay * bx > 0) {
                grown.push_back(at(n1x * delta, n1y * delta));
                grown.push_back(at(n2x * delta, n2y * delta));
            } else {
                return false;
            }
        }
        // A hole smaller than the growth would turn inside out.
        if (ClipperLib::Orientation(grown) != ClipperLib::Orientation(ring)) return false;
        out.push_back(std::move(grown));
    }
    // Neighbouring edges of a ring share a corner; every other pair must stay apart.
    for (size_t r = 0; r < out.size(); ++r) {
        const Path& pr = out[r];
        for (size_t i = 0; i < pr.size(); ++i) {
            const IntPoint& a = pr[i];
            const IntPoint& b = pr[(i + 1) % pr.size()];
            for (size_t s = r; s < out.size(); ++s) {
                const Path& ps = out[s];
                for (size_t j = s == r ? i + 1 : 0; j < ps.size(); ++j) {
                    if (s == r && (j == i + 1 || (i == 0 && j + 1 == ps.size()))) continue;
                    if (SegmentsMeet(a, b, ps[j], ps[(j + 1) % ps.size()])) return false;
                }
            }
        }
    }
    return true;
}

void MeshBlock(Block& b, const SandTerrain& t, int col, int row) {
    b.meshPoints.clear();
    b.meshTriangles.clear();
    b.edges.clear();
    if (b.paths.empty()) return;
    float e = t.blockSize;
    float x0 = col * e, y0 = row * e, x1 = x0 + e, y1 = y0 + e;
    if (b.full) {
        float g = static_cast<float>(kFrontGrowth / ClipScale::kScale);
        b.meshPoints = {{x0 - g, y0 - g}, {x1 + g, y0 - g}, {x1 + g, y1 + g}, {x0 - g, y1 + g}};
        b.meshTriangles = {0, 1, 2, 0, 2, 3};
    } else {
        // Mitred, so the grown outline keeps the sand's corners and its number of points.
        Paths grown;
        if (!GrowRings(b.paths, kFrontGrowth, grown)) {
            ClipperLib::ClipperOffset grow(2.0);
            grow.AddPaths(b.paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            grow.Execute(grown, kFrontGrowth);
        }
        std::vector<Path> pieces;
        SplitHoles(grown, 0, pieces);
        std::vector<Vec2> pts;
        std::vector<int> tris;
        for (auto& piece : pieces) {
            pts.clear();
            tris.clear();
            for (auto& q : piece) pts.push_back(ClipScale::ToVec2(q));
            PolygonTriangulator::Triangulate(pts, tris);
            int base = static_cast<int>(b.meshPoints.size());
            b.meshPoints.insert(b.meshPoints.end(), pts.begin(), pts.end());
            for (int i : tris) b.meshTriangles.push_back(base + i);
        }
    }
    for (auto& path : b.paths) {
        for (size_t i = 0; i < path.size(); ++i) {
            Vec2 a = ClipScale::ToVec2(path[i]);
            Vec2 c = ClipScale::ToVec2(path[(i + 1) % path.size()]);
            b.edges.push_back({a, c, BorderOf(a, c, x0, y0, x1, y1)});
        }
    }
}

}  // namespace

void SandTerrain::EnsureBuilt() {
    Impl& m = *impl;
    if (m.built) return;
    // Set before the work starts, so a refused setup is logged once and not on every later call.
    m.built = true;
    // Written as a negated test so that a NaN blockSize is refused too.
    if (!(blockSize > 0) || columns < 1 || rows < 1) {
        Log::Error("SandTerrain " + GetNode().name + ": blockSize must be positive and columns " +
                   "and rows at least 1; it has no sand.");
        columns = rows = 0;
        return;
    }
    m.world = &GetScene().GetSystem<PhysicsWorld2D>();
    // The owner and bodyOrigin must be filled in before RebuildChains below creates the bodies and
    // fixtures that use them.
    m.owner.node = &GetNode();
    m.bodyOrigin = Origin();

    Paths initial;
    for (auto& r : rectangles) {
        // The corners may be given in any order; min and max put them right, which also gives
        // Square its counter-clockwise winding.
        initial.push_back(Square(ClipScale::ToInt(std::min(r.min.x, r.max.x)),
                                 ClipScale::ToInt(std::min(r.min.y, r.max.y)),
                                 ClipScale::ToInt(std::max(r.min.x, r.max.x)),
                                 ClipScale::ToInt(std::max(r.min.y, r.max.y))));
    }
    for (auto& poly : polygons) {
        if (poly.points.size() < 3) {
            Log::Error("SandTerrain " + GetNode().name +
                       ": a sand polygon needs at least 3 points; it is left out.");
            continue;
        }
        Path p;
        for (Vec2 v : poly.points) p.push_back(ClipScale::ToIntPoint(v));
        // With one winding for all shapes, overlapping ones add up under the non-zero fill rule
        // instead of cancelling each other out.
        if (!ClipperLib::Orientation(p)) ClipperLib::ReversePath(p);
        initial.push_back(std::move(p));
    }
    // Judged by the authored lists, not by what was accepted: a terrain whose only polygon was
    // left out has no sand, not a full grid.
    bool wholeGrid = rectangles.empty() && polygons.empty();

    m.blocks.assign(static_cast<size_t>(columns) * rows, Block{});
    m.pieces = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            Block& b = m.blocks[static_cast<size_t>(row) * columns + col];
            // Adjacent squares compute their common line with the same expression, so both get the
            // same integer there and leave no gap.
            Path square = Square(
                ClipScale::ToInt(col * blockSize), ClipScale::ToInt(row * blockSize),
                ClipScale::ToInt((col + 1) * blockSize), ClipScale::ToInt((row + 1) * blockSize));
            if (wholeGrid) {
                b.paths = {square};
                b.pieces = 1;
                b.full = true;
            } else {
                ClipperLib::Clipper c;
                c.AddPaths(initial, ClipperLib::ptSubject, true);
                c.AddPath(square, ClipperLib::ptClip, true);
                ClipperLib::PolyTree tree;
                // Joins the overlapping shapes and clips them to the square in one step. The tree
                // form tells outlines from holes, which CollectTree relies on.
                c.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero,
                          ClipperLib::pftNonZero);
                CollectTree(tree, b.paths, b.pieces);
                // One path with the square's area to within one squared integer unit can only be
                // the whole square, since the sand was clipped to it.
                b.full = b.paths.size() == 1 &&
                         std::fabs(ClipperLib::Area(b.paths[0]) - ClipperLib::Area(square)) < 1.0;
            }
            m.pieces += b.pieces;
        }
    }
    // Chains need every block's fullness first: sides against untouched sand are left out.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) RebuildBlock(col, row);
    // A second pass also because BorderCover reads the neighbours' edges, which MeshBlock fills in
    // the pass above.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) RebuildChains(col, row);
}

// Renews what depends on this block's paths alone. Chains depend on the neighbours too and are
// left to the caller, which must call RebuildChains afterwards.
void SandTerrain::RebuildBlock(int col, int row) {
    Impl& m = *impl;
    Block& b = m.blocks[static_cast<size_t>(row) * columns + col];
    b.box = BoxOf(b.paths);
    MeshBlock(b, *this, col, row);
    b.pathsChanged = true;
    m.meshDirty = true;
}

namespace {

// The stretches of one side of a block that its sand lines, as merged intervals along it.
void BorderCover(const Block& b, Side side, std::vector<std::pair<float, float>>& out) {
    out.clear();
    for (const Edge& e : b.edges) {
        if (e.border != side) continue;
        // Two blocks trace their common side in opposite directions, so only the position along it
        // matters, lowest end first.
        float u = Upright(side) ? e.a.y : e.a.x, v = Upright(side) ? e.b.y : e.b.x;
        out.push_back({std::min(u, v), std::max(u, v)});
    }
    std::sort(out.begin(), out.end());
    size_t w = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Sorted by start, the intervals merge in one pass: 0 to 0.4 and 0.4 to 1 become 0 to 1,
        // while 0 to 0.3 and 0.5 to 1 stay apart.
        if (w > 0 && out[i].first <= out[w - 1].second + kEdgeOnBorder)
            out[w - 1].second = std::max(out[w - 1].second, out[i].second);
        else
            out[w++] = out[i];
    }
    out.resize(w);
}

// The edge must lie wholly within one interval. An edge from 0.2 to 0.8 against cover from 0 to
// 0.5 is not covered and stays solid along its whole length.
bool Covered(const std::vector<std::pair<float, float>>& cover, float u, float v) {
    float lo = std::min(u, v), hi = std::max(u, v);
    for (auto& [a, b] : cover)
        if (a <= lo + kEdgeOnBorder && hi <= b + kEdgeOnBorder) return true;
    return false;
}

}  // namespace

// One-sided chains along the sand's outline, solid on their left. A side lying against sand of
// the neighbouring block can never be reached, so it is left out and the rest become open
// chains whose ghost vertices keep the corners smooth.
void SandTerrain::RebuildChains(int col, int row) {
    Impl& m = *impl;
    Block& b = m.blocks[static_cast<size_t>(row) * columns + col];
    b2World& w = m.world->Native();
    float e = blockSize;
    float x0 = col * e, y0 = row * e, x1 = x0 + e, y1 = y0 + e;

    // Which edges stay, path by path after merging points too close for Box2D.
    auto& keep = m.keepScratch;
    std::vector<std::pair<float, float>> cover[kSides];
    // A neighbour's cover is worked out only when an edge on that side asks for it, then shared by
    // the other edges there.
    bool coverReady[kSides] = {false, false, false, false};
    std::vector<std::vector<b2Vec2>>& loops = m.loopScratch;
    loops.resize(b.paths.size());
    keep.clear();
    for (size_t p = 0; p < b.paths.size(); ++p) {
        auto& loop = loops[p];
        loop.clear();
        for (auto& q : b.paths[p]) {
            b2Vec2 v(ClipScale::ToUnits(q.X), ClipScale::ToUnits(q.Y));
            // Compares with the last point that was kept, so a row of close points can't shrink
            // the gap step by step.
            if (!loop.empty() && b2DistanceSquared(loop.back(), v) <= kMinChainGap * kMinChainGap)
                continue;
            loop.push_back(v);
        }
        while (loop.size() >= 3 &&
               b2DistanceSquared(loop.back(), loop.front()) <= kMinChainGap * kMinChainGap)
            loop.pop_back();
        // A loop dropped here adds no flags, and the chain pass below skips it without moving
        // flag; the two have to agree or later loops would read the wrong flags.
        if (loop.size() < 3) {
            loop.clear();
            continue;
        }
        int n = static_cast<int>(loop.size());
        for (int i = 0; i < n; ++i) {
            b2Vec2 a = loop[i], c = loop[(i + 1) % n];
            Side side = BorderOf({a.x, a.y}, {c.x, c.y}, x0, y0, x1, y1);
            bool hidden = false;
            // Null for an edge inside the block or at the rim of the grid; such an edge stays
            // exposed.
            if (const Block* other = Neighbour(m.blocks, columns, rows, col, row, side)) {
                if (other->full) {
                    hidden = true;
                } else {
                    int k = Index(side);
                    if (!coverReady[k]) {
                        // Our left side is compared with the left neighbour's right side, and so
                        // on.
                        BorderCover(*other, Facing(side), cover[k]);
                        coverReady[k] = true;
                    }
                    hidden =
                        Upright(side) ? Covered(cover[k], a.y, c.y) : Covered(cover[k], a.x, c.x);
                }
            }
            keep.push_back(hidden ? 0 : 1);
        }
    }
    // Equal flags alone prove nothing, as a cut can change the shape and leave the same pattern of
    // kept edges.
    if (!b.pathsChanged && keep == b.kept) return;  // a neighbour changed, nothing here did
    b.pathsChanged = false;
    b.kept = keep;

    // The body itself is kept for the new chains; only its fixtures go.
    if (b.body) {
        while (b2Fixture* f = b.body->GetFixtureList()) b.body->DestroyFixture(f);
    }
    if (b.paths.empty()) {
        if (b.body) {
            w.DestroyBody(b.body);
            b.body = nullptr;
        }
        return;
    }
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = bounciness;
    // Leads from a fixture back to the terrain's node through owner.node.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&m.owner);
    auto add = [&](const b2ChainShape& chain) {
        if (!b.body) {
            b2BodyDef bodyDef;
            bodyDef.type = b2_staticBody;
            bodyDef.position.Set(m.bodyOrigin.x, m.bodyOrigin.y);
            // OnEnable and OnDisable reach only bodies that exist already, so a body made later
            // has to take the current state here.
            bodyDef.enabled = GetNode().IsActiveInHierarchy() && IsEnabled();
            b.body = w.CreateBody(&bodyDef);
        }
        def.shape = &chain;
        // Box2D clones the shape into the fixture, so the caller's local chain may go out of scope
        // afterwards.
        b.body->CreateFixture(&def);
    };
    auto& run = m.runScratch;
    size_t flag = 0;
    for (auto& loop : loops) {
        int n = static_cast<int>(loop.size());
        if (n < 3) continue;
        const char* k = keep.data() + flag;
        flag += n;
        // Starting just after a hidden edge means no run of exposed edges is cut in two where the
        // loop's array wraps round.
        int firstHidden = -1;
        for (int i = 0; i < n && firstHidden < 0; ++i)
            if (!k[i]) firstHidden = i;
        if (firstHidden < 0) {
            b2ChainShape chain;
            chain.CreateLoop(loop.data(), n);
            add(chain);
            continue;
        }
        run.clear();
        int runStart = 0;
        // Runs up to n so the last step lands on firstHidden again and closes the final run. With
        // 4 edges and edge 1 hidden, it visits 2, 3, 0, 1 and makes one chain through points 2, 3,
        // 0, 1.
        for (int step = 1; step <= n; ++step) {
            int i = (firstHidden + step) % n;
            if (k[i]) {
                if (run.empty()) {
                    runStart = i;
                    run.push_back(loop[i]);
                }
                run.push_back(loop[(i + 1) % n]);
            } else if (!run.empty()) {
                b2ChainShape chain;
                // The ghosts are the loop's points just before and just after the run: points 1
                // and 2 in the example above.
                chain.CreateChain(run.data(), static_cast<int32>(run.size()),
                                  loop[(runStart + n - 1) % n], loop[(i + 1) % n]);
                add(chain);
                run.clear();
            }
        }
    }
}

// ---- Cutting ----

bool SandTerrain::Cut(ClipShape& shape, bool /*checkCompletion*/) {
    EnsureBuilt();
    Impl& m = *impl;
    // Kept for the result, which is true only if the total count of pieces has dropped: 5 to 4 is
    // true, while a cut that splits a piece and makes it 6 is false.
    int before = m.pieces;
    const std::vector<IntPoint>& ring = shape.GetVertices();
    ShapeBounds bounds = shape.GetBounds();
    if (bounds.upper.x < 0 || bounds.upper.y < 0 || bounds.lower.x > Width() ||
        bounds.lower.y > Height())
        return false;
    auto cell = [this](float v, int count) {
        // Clamped because the shape may stick out of the grid. With 5 columns of size 2, -0.5
        // gives column 0 and 10 gives column 4.
        return std::clamp(static_cast<int>(std::floor(v / blockSize)), 0, count - 1);
    };
    int c0 = cell(bounds.lower.x, columns), c1 = cell(bounds.upper.x, columns);
    int r0 = cell(bounds.lower.y, rows), r1 = cell(bounds.upper.y, rows);
    IntBox ringBox;
    for (auto& q : ring) ringBox.Add(q);
    auto queueChains = [&](int col, int row) {
        if (col < 0 || row < 0 || col >= columns || row >= rows) return;
        size_t i = static_cast<size_t>(row) * columns + col;
        // Neighbouring blocks cut by the same shape queue each other; the flag keeps each one in
        // the list once.
        if (m.blocks[i].chainsQueued) return;
        m.blocks[i].chainsQueued = true;
        m.chainQueue.push_back(i);
    };
    for (int row = r0; row <= r1; ++row) {
        for (int col = c0; col <= c1; ++col) {
            Vec2 centre{(col + 0.5f) * blockSize, (row + 0.5f) * blockSize};
            if (!shape.CheckBlockOverlapping(centre, blockSize)) continue;
            Block& b = m.blocks[static_cast<size_t>(row) * columns + col];
            // Nothing to take from, or the ring misses this block's sand: the difference would
            // give the same polygons back.
            if (b.paths.empty() || ring.size() < 3 || !ringBox.Overlaps(b.box)) continue;
            ClipperLib::Clipper c;
            c.AddPaths(b.paths, ClipperLib::ptSubject, true);
            c.AddPath(ring, ClipperLib::ptClip, true);
            ClipperLib::PolyTree tree;
            c.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
            // Read before CollectTree, which resets b.pieces and counts afresh.
            int old = b.pieces;
            CollectTree(tree, m.clipScratch, b.pieces);
            // The swap leaves the old paths in the scratch list, which CollectTree clears on its
            // next use.
            b.paths.swap(m.clipScratch);
            b.full = false;
            m.pieces += b.pieces - old;
            RebuildBlock(col, row);
            // Its neighbours' sides against it may be bare now.
            queueChains(col, row);
            queueChains(col - 1, row);
            queueChains(col + 1, row);
            queueChains(col, row - 1);
            queueChains(col, row + 1);
        }
    }
    // Runs after the whole cut, so every chain is compared with its neighbours' final edges and no
    // block is rebuilt twice.
    for (size_t i : m.chainQueue) {
        m.blocks[i].chainsQueued = false;
        // Turns the index back into a cell: with 5 columns, 13 is column 3 of row 2.
        RebuildChains(static_cast<int>(i % columns), static_cast<int>(i / columns));
    }
    m.chainQueue.clear();
    return m.pieces < before;
}

// Counts per block, so sand that spans blocks counts once in each: an untouched grid of 3 by 2
// gives 6.
int SandTerrain::PolygonCount() {
    EnsureBuilt();
    return impl->pieces;
}

bool SandTerrain::IsSolid(Vec2 local) {
    EnsureBuilt();
    // The upper limits are excluded, so a point exactly on the grid's right or top rim is not
    // solid.
    if (local.x < 0 || local.y < 0 || local.x >= Width() || local.y >= Height()) return false;
    // Truncation equals floor here because negative values are gone; min guards against a division
    // that rounds up to the column count.
    int col = std::min(columns - 1, static_cast<int>(local.x / blockSize));
    int row = std::min(rows - 1, static_cast<int>(local.y / blockSize));
    return PointInSand(impl->blocks[static_cast<size_t>(row) * columns + col].paths,
                       ClipScale::ToIntPoint(local));
}

const ClipperLib::Paths& SandTerrain::BlockPaths(int column, int row) {
    EnsureBuilt();
    // Static, so the reference handed out for a cell off the grid stays valid after the call.
    static const Paths kNone;
    if (column < 0 || row < 0 || column >= columns || row >= rows) return kNone;
    return impl->blocks[static_cast<size_t>(row) * columns + column].paths;
}

// ---- Lifecycle ----

void SandTerrain::Start() {
    EnsureBuilt();
}

void SandTerrain::FixedUpdate() {
    Impl& m = *impl;
    // Nothing to move before the grid is built or once the world has been let go.
    if (!m.built || !m.world) return;
    Vec2 o = Origin();
    if (o == m.bodyOrigin) return;
    m.bodyOrigin = o;
    // Chain points are terrain-local, so moving the bodies is enough and no chain is rebuilt. The
    // angle stays 0: the node's rotation only tilts the drawn depth.
    for (Block& b : m.blocks)
        if (b.body) b.body->SetTransform({o.x, o.y}, 0);
}

// Before the grid is built there are no blocks and this does nothing; bodies made later read the
// state for themselves.
void SandTerrain::OnEnable() {
    for (Block& b : impl->blocks)
        if (b.body) b.body->SetEnabled(true);
}

void SandTerrain::OnDisable() {
    for (Block& b : impl->blocks)
        if (b.body) b.body->SetEnabled(false);
}

void SandTerrain::OnDestroy() {
    Impl& m = *impl;
    if (!m.world) return;
    for (Block& b : m.blocks) {
        // Takes its fixtures with it, and with them the pointers to m.owner.
        if (b.body) m.world->Native().DestroyBody(b.body);
        b.body = nullptr;
    }
    m.world->Forget(m.owner);
    // Makes a second call, or a later FixedUpdate, return at once.
    m.world = nullptr;
}

// ---- Drawing ----

void SandTerrain::Draw(RenderList& list) {
    EnsureBuilt();
    Impl& m = *impl;
    Node& n = GetNode();
    Vec3 at = n.GetPosition();
    // The vector from the front face to the back edge of the sides, turned with the node; its x
    // and y are what shows beside the front.
    Vec3 depth = n.GetRotation() * Vec3{0, 0, thickness};
    if (m.meshDirty || !(at == m.drawnAt) || !(depth == m.drawnDepth)) {
        m.meshDirty = false;
        m.drawnAt = at;
        m.drawnDepth = depth;
        // One picture across the width, repeated upwards: a tall terrain would stretch it.
        float w = std::max(Width(), 1e-6f);
        // Both axes are divided by the width, so a terrain 10 wide and 25 tall has v running from
        // 0 to 2.5.
        auto uv = [&](Vec2 p) { return Vec2{p.x / w, p.y / w}; };
        m.frontVertices.clear();
        m.frontIndices.clear();
        m.sideVertices.clear();
        m.sideIndices.clear();
        Vec2 shift = depth.XY();
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < columns; ++col) {
                const Block& b = m.blocks[static_cast<size_t>(row) * columns + col];
                int base = static_cast<int>(m.frontVertices.size());
                for (Vec2 p : b.meshPoints)
                    m.frontVertices.push_back({{at.x + p.x, at.y + p.y, at.z}, color, uv(p)});
                for (int i : b.meshTriangles) m.frontIndices.push_back(base + i);
                for (const Edge& e : b.edges) {
                    Vec2 d = e.b - e.a;
                    float len = d.Magnitude();
                    if (len <= 0) continue;
                    // The right-hand side of the edge, away from the sand: a bottom edge running
                    // along (1, 0) gives (0, -1), straight down.
                    Vec2 normal{d.y / len, -d.x / len};
                    // Only faces turned towards the viewer by the tilt show past the front face.
                    if (Vec2::Dot(normal, shift) <= 1e-6f) continue;
                    const Block* other = Neighbour(m.blocks, columns, rows, col, row, e.border);
                    if (other && other->full) continue;  // buried against untouched sand
                    // A sideways or downward face gets 0.62, one tilted up at 45 degrees about
                    // 0.62 + 0.38 * 0.71 = 0.89.
                    float shade = kSideShadeMin + kSideShadeUp * std::max(0.0f, normal.y);
                    Color c{sideColor.r * shade, sideColor.g * shade, sideColor.b * shade,
                            sideColor.a};
                    int s = static_cast<int>(m.sideVertices.size());
                    // Each face a little longer than its edge, for the same reason as the
                    // front's growth: neighbouring faces overlap instead of leaving a hairline.
                    Vec2 along = d * (static_cast<float>(kFrontGrowth / ClipScale::kScale) / len);
                    Vec2 a1 = e.a - along, b1 = e.b + along;
                    Vec2 a2 = a1 + shift, b2 = b1 + shift;
                    m.sideVertices.push_back({{at.x + a1.x, at.y + a1.y, at.z}, c, uv(a1)});
                    m.sideVertices.push_back({{at.x + b1.x, at.y + b1.y, at.z}, c, uv(b1)});
                    m.sideVertices.push_back(
                        {{at.x + b2.x, at.y + b2.y, at.z + depth.z}, c, uv(b2)});
                    m.sideVertices.push_back(
                        {{at.x + a2.x, at.y + a2.y, at.z + depth.z}, c, uv(a2)});
                    // Two triangles for the quad, sharing the diagonal from the front start to the
                    // back end.
                    m.sideIndices.insert(m.sideIndices.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
                }
            }
        }
    }
    if (!m.sideIndices.empty()) {
        // The cached arrays are copied into the list on each call, also when nothing was rebuilt
        // above.
        auto& side = list.Add(RenderList::Layer::World, sortingOrder, "sand");
        side.vertices = m.sideVertices;
        side.indices = m.sideIndices;
    }
    auto& front = list.Add(RenderList::Layer::World, sortingOrder, "sand");
    front.vertices = m.frontVertices;
    front.indices = m.frontIndices;
}

}  // namespace sluice
