/*
 * Builds a walled well of sand with a dug channel and a pool of liquid above it, then times single
 * cuts into that sand. The constructor does all the building and runs one frame, so the timed
 * steps start from a level that has already been stepped. DigStep and DiscStep share one reusable
 * shape and one step counter: each advances the counter, shapes a cut on a fixed path and times
 * only the terrain's Cut. Shapes and finger points are in the sand node's own coordinates, where x
 * runs from 0 to 10.
 */
#include "ReferenceLevel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "CpuClock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/liquid/LiquidComponents.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/terrain/TerrainComponents.h"

namespace sluice::bench {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWallThickness = 1;
constexpr float kWallHeight = 40;
constexpr float kChannelRadius = 0.6f;
// The finger wanders over the sand on a slow figure, about 0.1 to 0.2 units per frame.
constexpr float kFingerPace = 0.03f;

void StaticBox(Scene& scene, const char* name, Vec2 centre, Vec2 size) {
    Node* n = scene.CreateNode(name);
    n->localPosition = {centre.x, centre.y, 0};
    n->AddComponent<BoxCollider2D>()->size = size;
}
}  // namespace

ReferenceLevel::ReferenceLevel(const Options& o) {
    // The registry is filled before the engine is made, because the engine takes it over and the
    // local pointer is null afterwards.
    auto registry = std::make_unique<ComponentRegistry>();
    RegisterPhysicsComponents(*registry);
    RegisterTerrainComponents(*registry);
    RegisterLiquidComponents(*registry);
    engine = std::make_unique<Engine>(EngineConfig{}, std::move(registry));
    Scene& scene = engine->GetActiveScene();
    scene.GetSystem<PhysicsWorld2D>().SetSettings(o.physics);

    float half = kWellWidth * 0.5f;
    // Centred half a thickness below zero, the floor has its top face at y = 0, level with the
    // bottom of the sand, and its width of 12 reaches under both walls.
    StaticBox(scene, "Floor", {0, -kWallThickness * 0.5f}, {kWellWidth + 2 * kWallThickness, 1});
    StaticBox(scene, "Left", {-half - kWallThickness * 0.5f, kWallHeight * 0.5f},
              {kWallThickness, kWallHeight});
    StaticBox(scene, "Right", {half + kWallThickness * 0.5f, kWallHeight * 0.5f},
              {kWallThickness, kWallHeight});

    Node* sand = scene.CreateNode("Sand");
    sand->tag = "Sand";
    // Puts the sand's local x = 0 at the left wall's inner face, so a local x of 5 is the middle
    // of the well.
    sand->localPosition = {-half, 0, 0};
    terrain = sand->AddComponent<SandTerrain>();
    terrain->blockSize = o.blockSize;
    // Rounds instead of truncating, so a quotient that lands just under a whole number, such as
    // 39.9999, still gives 40 columns.
    terrain->columns = static_cast<int>(std::lround(kWellWidth / o.blockSize));
    terrain->rows = static_cast<int>(std::lround(kWellDepth / o.blockSize));

    // The pool: as wide as the well, as tall as its particles need.
    float pitch = 2.0f * o.radius * 1.02f;
    // With a radius of 0.1 the pitch is 0.204, and 9.8 / 0.204 = 48.04 gives 48 gaps, hence 49
    // particles in a row.
    int perRow = static_cast<int>((kWellWidth - 2 * o.radius) / pitch) + 1;
    // The division drops the remainder and the + 1 makes up for it: 600 particles at 49 a row give
    // 12 + 1 = 13 rows, about 2.5 high.
    float height = (o.particles / perRow + 1) * pitch * 0.8660254f + 2 * o.radius;
    Node* pool = scene.CreateNode("Pool");
    pool->localPosition = {0, kWellDepth + 0.3f + height * 0.5f, 0};
    // The node stays inactive until the spawner's count, radius and size are set, so it is never
    // active with the defaults.
    pool->SetActive(false);
    spawner = pool->AddComponent<LiquidSpawner>();
    spawner->count = o.particles;
    spawner->radius = o.radius;
    spawner->spawnSize = {kWellWidth, height};
    pool->SetActive(true);

    // The channel the pool pours into: a zigzag from the top to near the bottom.
    const Vec2 path[] = {{5, 18.5f}, {5, 15}, {2, 12}, {8, 7}, {3, 3}, {5, 1.2f}};
    for (size_t i = 0; i + 1 < std::size(path); ++i) {
        Vec2 a = path[i];
        // Walks each leg in pieces of 0.3 and stops when 0.3 or less is left. The first leg, 3.5
        // long, takes 11 cuts and ends 0.2 short; the radius of 0.6 covers that gap. The condition
        // also keeps the division by the length away from zero.
        while ((path[i + 1] - a).Magnitude() > 0.3f) {
            Vec2 step = path[i + 1] - a;
            Vec2 next = a + step * (0.3f / step.Magnitude());
            shape.radius = kChannelRadius;
            shape.MakeCapsule(a, next);
            terrain->Cut(shape);
            a = next;
        }
    }
    Frame();
}

ReferenceLevel::~ReferenceLevel() = default;

PhysicsWorld2D& ReferenceLevel::World() {
    return engine->GetActiveScene().GetSystem<PhysicsWorld2D>();
}

void ReferenceLevel::Frame() {
    engine->Frame(kFrame);
}

// Depends on the step alone, so every run digs the same path. x stays within 1 to 9 and y within 1
// to 17, which leaves room for the 0.6 radius inside the sand. Step 0 is at about (5, 15.7).
Vec2 ReferenceLevel::FingerAt(int step) const {
    float t = step * kFingerPace;
    return {kWellWidth * 0.5f + 4.0f * std::sin(0.7f * t),
            kWellDepth * 0.5f + 8.0f * std::sin(0.45f * t + 1.0f)};
}

double ReferenceLevel::BareDifference() {
    // The blocks the terrain would cut: under the ring's bounds, passing the shape's own block
    // test, with sand whose box the ring's box meets.
    const auto& ring = shape.GetVertices();
    ShapeBounds bounds = shape.GetBounds();
    float size = terrain->blockSize;
    auto cell = [size](float v, int count) {
        // A shape reaching past the sand is clamped to the edge blocks: with blocks of 1 and 10
        // columns, -0.2 gives column 0 and 12.3 gives column 9.
        return std::clamp(static_cast<int>(std::floor(v / size)), 0, count - 1);
    };
    ClipperLib::IntRect ringBox;
    {
        ClipperLib::Clipper c;
        c.AddPath(ring, ClipperLib::ptClip, true);
        ringBox = c.GetBounds();
    }
    blockCopies.clear();
    for (int row = cell(bounds.lower.y, terrain->rows); row <= cell(bounds.upper.y, terrain->rows);
         ++row) {
        for (int col = cell(bounds.lower.x, terrain->columns);
             col <= cell(bounds.upper.x, terrain->columns); ++col) {
            if (!shape.CheckBlockOverlapping({(col + 0.5f) * size, (row + 0.5f) * size}, size))
                continue;
            const ClipperLib::Paths& paths = terrain->BlockPaths(col, row);
            if (paths.empty()) continue;
            ClipperLib::Clipper c;
            c.AddPaths(paths, ClipperLib::ptSubject, true);
            ClipperLib::IntRect box = c.GetBounds();
            if (box.right < ringBox.left || ringBox.right < box.left || box.bottom < ringBox.top ||
                ringBox.bottom < box.top)
                continue;
            blockCopies.push_back(paths);
        }
    }
    // The blocks were chosen and copied before the clock starts, so only Clipper's own work is
    // timed, including setting up a clipper and a result tree for each block. The results are
    // thrown away and the terrain is left as it was.
    auto t0 = CpuClock::now();
    for (const ClipperLib::Paths& paths : blockCopies) {
        ClipperLib::Clipper c;
        c.AddPaths(paths, ClipperLib::ptSubject, true);
        c.AddPath(ring, ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        c.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    }
    return std::chrono::duration<double, std::milli>(CpuClock::now() - t0).count();
}

double ReferenceLevel::DigStep(double* bareClipperMs) {
    // Each capsule starts where the one before it ended, so successive calls dig one unbroken
    // groove.
    Vec2 from = FingerAt(fingerStep), to = FingerAt(fingerStep + 1);
    ++fingerStep;
    shape.radius = kChannelRadius;
    shape.MakeCapsule(from, to);
    if (bareClipperMs) *bareClipperMs = BareDifference();
    auto t0 = CpuClock::now();
    terrain->Cut(shape);
    return std::chrono::duration<double, std::milli>(CpuClock::now() - t0).count();
}

double ReferenceLevel::DiscStep() {
    // Far enough along the path that each disc lands on fresh sand.
    fingerStep += 9;
    shape.radius = kChannelRadius;
    shape.MakeDisc(FingerAt(fingerStep));
    auto t0 = CpuClock::now();
    terrain->Cut(shape);
    return std::chrono::duration<double, std::milli>(CpuClock::now() - t0).count();
}

}  // namespace sluice::bench
