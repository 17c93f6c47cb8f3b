#include <gtest/gtest.h>

#include <clipper.hpp>
#include <cmath>
#include <ostream>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/dig/AwakeClipper.h"
#include "game/dig/SandVisualiser.h"
#include "platform/base/Log.h"
#include "platform/terrain/ClipScale.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice::test {
namespace {

float SandArea(SandTerrain& terrain) {
    double area = 0;
    for (int row = 0; row < terrain.rows; ++row)
        for (int col = 0; col < terrain.columns; ++col)
            for (const auto& path : terrain.BlockPaths(col, row)) area += ClipperLib::Area(path);
    return static_cast<float>(area / (ClipScale::kScale * ClipScale::kScale));
}

Vec2 Local(SandTerrain& terrain, Vec2 world) {
    return world - terrain.Origin();
}

// The holes' levels (tests/assets/Levels/holes): one hole each on 10 x 11 units of sand made
// of 0.5-unit blocks, the hole's world centre and points just inside and outside its edge.
struct HoleCase {
    const char* what;
    int level;
    float removed;  // area cut away
    Vec2 centre;
    std::vector<Vec2> cut;   // world points that must be open
    std::vector<Vec2> kept;  // world points that must still be sand
};

// A failing case names itself.
void PrintTo(const HoleCase& c, std::ostream* out) {
    *out << c.what;
}

class HoleTest : public ::testing::TestWithParam<HoleCase> {};

TEST_P(HoleTest, CutsItsShapeOnTheFirstFrame) {
    const HoleCase& c = GetParam();
    GameTest game(StartOn("holes", c.level - 1));
    game.sim.Frames(1);
    auto* terrain = game.Get<SandTerrain>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_NEAR(SandArea(*terrain), 110.0f - c.removed, 0.01f);
    if (c.removed > 0) {
        EXPECT_FALSE(terrain->IsSolid(Local(*terrain, c.centre)));
    }
    for (Vec2 p : c.cut) EXPECT_FALSE(terrain->IsSolid(Local(*terrain, p))) << p.x << ", " << p.y;
    for (Vec2 p : c.kept) EXPECT_TRUE(terrain->IsSolid(Local(*terrain, p))) << p.x << ", " << p.y;
    // Once only: later frames leave the sand as it is.
    float after = SandArea(*terrain);
    game.sim.Advance(0.5f);
    EXPECT_FLOAT_EQ(SandArea(*terrain), after);
}

constexpr float kCos30 = 0.8660254f;
// A 10-point ring of radius 0.6: (n / 2) r² sin(2π / n).
const float kDiscArea = 5.0f * 0.36f * std::sin(2.0f * 3.14159265f / 10.0f);

INSTANTIATE_TEST_SUITE_P(
    Holes, HoleTest,
    ::testing::Values(
        // Centred on a block corner: four blocks share the disc.
        HoleCase{"disc across a block corner",
                 2,
                 kDiscArea,
                 {-3.0f, -1.5f},
                 {{-3.0f, -2.05f}, {-2.45f, -1.5f}, {-3.4f, -1.2f}},
                 {{-3.0f, -2.15f}, {-2.35f, -1.5f}, {-3.0f, -0.85f}}},
        // 1.2 x 0.6 turned 30 degrees about its centre.
        HoleCase{"turned rectangle",
                 3,
                 0.72f,
                 {2.25f, -1.25f},
                 {{2.25f + 0.55f * kCos30, -1.25f + 0.55f * 0.5f}},
                 {{2.25f + 0.65f * kCos30, -1.25f + 0.65f * 0.5f},
                  {2.25f - 0.35f * 0.5f, -1.25f + 0.35f * kCos30}}},
        // 3 x 0.4 with diameter 1: only the blocks whose centres lie within 0.5 are cut.
        HoleCase{"rectangle trimmed to its square",
                 4,
                 1.0f * 0.4f,
                 {0.0f, 2.5f},
                 {{0.45f, 2.5f}, {-0.45f, 2.5f}},
                 {{0.55f, 2.5f}, {-0.55f, 2.5f}, {0.0f, 2.75f}}},
        // Under a parent tilted 60 degrees about x: the breadth loses the z part, half of it.
        HoleCase{"rectangle under a tilted parent",
                 5,
                 1.0f * 0.4f,
                 {0.0f, -4.0f},
                 {{0.45f, -4.15f}},
                 {{0.0f, -3.75f}, {0.55f, -4.0f}}}),
    [](const ::testing::TestParamInfo<HoleCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A shape number the game has no shape for is refused with the level, and the game goes on.
TEST(AwakeClipperTest, AnUnknownShapeIsRefusedWithALine) {
    LogCapture log;
    GameTest game(StartOn("holes", 5));
    game.sim.Frames(2);
    int refusals = 0;
    for (const auto& line : log.Lines())
        refusals += line.level == Log::Level::Error &&
                    line.text.find("field 'holeShape': 2 names none of the field's values") !=
                        std::string::npos;
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(game.Get<SandTerrain>(), nullptr);
}

TEST(AwakeClipperTest, TheDiscRingStartsBelowTheCentreAndTheBoundsHoldTheShape) {
    GameTest game(StartOn("holes", 1));
    game.sim.Frames(1);
    auto* hole = game.Get<AwakeClipper>();
    ASSERT_NE(hole, nullptr);
    EXPECT_FLOAT_EQ(hole->radius, 0.6f);
    EXPECT_NEAR(hole->clipPosition.x, 2.0f, 1e-5f);
    EXPECT_NEAR(hole->clipPosition.y, 5.0f, 1e-5f);
    const auto& ring = hole->GetVertices();
    ASSERT_EQ(ring.size(), 10u);
    EXPECT_EQ(ring[0].X, ClipScale::ToInt(2.0f));
    EXPECT_NEAR(static_cast<double>(ring[0].Y), 4.4e5, 1.0);
    ShapeBounds b = hole->GetBounds();
    EXPECT_NEAR(b.lower.x, 1.4f, 1e-5f);
    EXPECT_NEAR(b.upper.y, 5.6f, 1e-5f);
    // The disc asks for the blocks its bounding square overlaps, strictly.
    EXPECT_TRUE(hole->CheckBlockOverlapping({2.8f, 5.0f}, 0.5f));
    EXPECT_FALSE(hole->CheckBlockOverlapping({2.9f, 5.0f}, 0.5f));
}

TEST(AwakeClipperTest, TheShowcaseLevelCutsTheUnionAndTheDesignersOutlineGoesAway) {
    GameTest game(StartOn("holes"));
    game.sim.Frames(1);
    auto* terrain = game.Get<SandTerrain>();
    ASSERT_NE(terrain, nullptr);
    // The overlapping second disc adds only what lies outside the first.
    EXPECT_FALSE(terrain->IsSolid(Local(*terrain, {-2.4f, -1.1f})));
    EXPECT_LT(SandArea(*terrain), 110.0f - kDiscArea);
    auto visuals = game.GetScene().FindObjectsOfType<SandVisualiser>(true);
    ASSERT_FALSE(visuals.empty());
    for (auto* visual : visuals) EXPECT_FALSE(visual->GetNode().IsActiveSelf());
}

TEST(AwakeClipperTest, AHoleWithoutSandSaysSoAndTheLevelRunsOn) {
    LogCapture log;
    GameTest game(StartOn("holes", 6));
    game.sim.Advance(1);
    EXPECT_TRUE(log.ContainsError("Level-start hole \"Lonely\" finds no sand terrain to cut"));
    EXPECT_EQ(game.Summary()["result"], "running");
}

}  // namespace
}  // namespace sluice::test
