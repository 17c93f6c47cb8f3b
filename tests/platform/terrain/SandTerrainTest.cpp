#include <cmath>
#include <random>
#include <set>

#include "AssertCatcher.h"
#include "PhysicsTestScene.h"
#include "TestShapes.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/terrain/TerrainComponents.h"

namespace sluice::test {
namespace {

class SandTerrainTest : public PhysicsTestScene {
  protected:
    void RegisterMore(ComponentRegistry& r) override { RegisterTerrainComponents(r); }

    // A 4 x 3 grid of unit blocks at (10, 20).
    SandTerrain* Terrain(std::vector<SandRect> rects = {}) {
        Node* n = GetScene().CreateNode("Sand");
        n->localPosition = {10, 20, 0};
        auto* t = n->AddComponent<SandTerrain>();
        t->blockSize = 1;
        t->columns = 4;
        t->rows = 3;
        t->rectangles = std::move(rects);
        return t;
    }
    static double SandArea(SandTerrain& t) {
        double area = 0;
        for (int r = 0; r < t.rows; ++r)
            for (int c = 0; c < t.columns; ++c)
                for (auto& p : t.BlockPaths(c, r)) area += ClipperLib::Area(p);
        return area / (ClipScale::kScale * ClipScale::kScale);
    }
    // The front face covers every point of sand and nothing farther from it than its overlap,
    // and its triangles all turn counter-clockwise.
    static void ExpectFrontCoversTheSand(SandTerrain& t, const RenderList::Item& front) {
        Vec2 origin = t.Origin();
        auto covered = [&](Vec2 local) {
            Vec2 p = local + origin;
            for (size_t i = 0; i + 2 < front.indices.size(); i += 3) {
                Vec3 a = front.vertices[front.indices[i]].position;
                Vec3 b = front.vertices[front.indices[i + 1]].position;
                Vec3 c = front.vertices[front.indices[i + 2]].position;
                auto cross = [&](Vec3 u, Vec3 v) {
                    return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
                };
                if (cross(a, b) >= 0 && cross(b, c) >= 0 && cross(c, a) >= 0) return true;
            }
            return false;
        };
        for (size_t i = 0; i + 2 < front.indices.size(); i += 3) {
            Vec3 a = front.vertices[front.indices[i]].position;
            Vec3 b = front.vertices[front.indices[i + 1]].position;
            Vec3 c = front.vertices[front.indices[i + 2]].position;
            EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-6)
                << "counter-clockwise";
        }
        // Far from the sand: a point whose surroundings within the overlap and a margin are empty.
        const float reach = 0.02f + 0.01f;
        int sandPoints = 0, clearPoints = 0;
        for (float x = -0.5f; x <= 4.5f; x += 0.037f)
            for (float y = -0.5f; y <= 3.5f; y += 0.041f) {
                if (t.IsSolid({x, y})) {
                    ++sandPoints;
                    EXPECT_TRUE(covered({x, y})) << x << ", " << y;
                    continue;
                }
                bool nearSand = false;
                for (int k = 0; k < 16 && !nearSand; ++k) {
                    float angle = k * 6.2831853f / 16;
                    nearSand =
                        t.IsSolid({x + reach * std::cos(angle), y + reach * std::sin(angle)});
                }
                if (nearSand) continue;
                ++clearPoints;
                EXPECT_FALSE(covered({x, y})) << x << ", " << y;
            }
        EXPECT_GT(sandPoints, 1000);
        EXPECT_GT(clearPoints, 1000) << "the hole and the grid's surroundings";
    }
};

TEST_F(SandTerrainTest, ScaleConversionTruncatesTowardZero) {
    EXPECT_EQ(ClipScale::ToInt(1.5f), 150000);
    // The product is about -12345.68: truncation gives -12345, where rounding down would give
    // -12346.
    EXPECT_EQ(ClipScale::ToInt(-0.123456789f), -12345);
    EXPECT_EQ(ClipScale::ToInt(0.6f), 60000);
    EXPECT_FLOAT_EQ(ClipScale::ToUnits(-250000), -2.5f);
}

TEST_F(SandTerrainTest, CutAsksTheShapeInContractOrder) {
    SandTerrain* t = Terrain();
    Run(1);
    EXPECT_EQ(t->Origin(), Vec2(10, 20));
    // The disc spans x 0.9 to 2.1 and y 0.6 to 1.8, which gives the 3 x 2 cells expected below.
    RingShape shape(Disc({1.5f, 1.2f}, 0.6f));  // reaches columns 0..2, rows 0..1
    t->Cut(shape);
    ASSERT_GE(shape.calls.size(), 2u);
    EXPECT_EQ(shape.calls[0], "GetVertices");
    EXPECT_EQ(shape.calls[1], "GetBounds");
    // The sets compare which cells were asked about, whatever their order, and would hide repeats,
    // so the plain count is checked as well. The centres are local: the first cell is (0.5, 0.5),
    // not (10.5, 20.5).
    std::set<std::pair<float, float>> asked;
    for (Vec2 c : shape.askedCentres) asked.insert({c.x, c.y});
    std::set<std::pair<float, float>> expected;
    for (int col = 0; col <= 2; ++col)
        for (int row = 0; row <= 1; ++row) expected.insert({col + 0.5f, row + 0.5f});
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(shape.askedCentres.size(), expected.size());  // each cell once
    for (float s : shape.askedSizes) EXPECT_FLOAT_EQ(s, 1.0f);
}

TEST_F(SandTerrainTest, BlocksTheShapeDeclinesAreLeftUntouched) {
    SandTerrain* t = Terrain();
    struct Picky : RingShape {
        using RingShape::RingShape;
        bool CheckBlockOverlapping(Vec2 centre, float size) override {
            // Called so the base class still takes part; its answer is dropped, and the next line
            // decides.
            RingShape::CheckBlockOverlapping(centre, size);
            return centre.x < 1;  // only column 0
        }
    } shape(Disc({1.0f, 1.5f}, 0.6f));
    t->Cut(shape);
    EXPECT_FALSE(t->IsSolid({0.8f, 1.5f}));
    // Inside the disc, which reaches from x 0.4 to 1.6, but in a block the shape declined.
    EXPECT_TRUE(t->IsSolid({1.2f, 1.5f}));
}

TEST_F(SandTerrainTest, BoundsWhollyOutsideTheGridCutNothing) {
    SandTerrain* t = Terrain();
    int before = t->PolygonCount();
    // One disc beyond each side of the grid. The call list ends at GetBounds, so no block is even
    // asked about.
    for (Vec2 c : {Vec2{-2, 1}, Vec2{6, 1}, Vec2{2, -2}, Vec2{2, 5}}) {
        RingShape shape(Disc(c, 0.6f));
        EXPECT_FALSE(t->Cut(shape));
        EXPECT_EQ(shape.calls, (std::vector<std::string>{"GetVertices", "GetBounds"}));
    }
    EXPECT_EQ(t->PolygonCount(), before);
    EXPECT_DOUBLE_EQ(SandArea(*t), 12.0);
}

TEST_F(SandTerrainTest, DentAndPierceReturnFalseRemovingAPieceReturnsTrue) {
    SandTerrain* t = Terrain({{{0.2f, 0.2f}, {0.6f, 0.6f}}, {{1, 0}, {4, 3}}});
    // The small square is one piece in block (0, 0), and the second rectangle fills 3 x 3 blocks
    // with one piece each.
    EXPECT_EQ(t->PolygonCount(), 1 + 9);

    RingShape dent(Disc({4.0f, 1.5f}, 0.4f));  // bites the right edge
    EXPECT_FALSE(t->Cut(dent));
    EXPECT_FALSE(t->IsSolid({3.8f, 1.5f}));
    EXPECT_EQ(t->PolygonCount(), 10);

    RingShape pierce(Disc({2.5f, 1.5f}, 0.3f));  // wholly inside one block: a hole
    EXPECT_FALSE(t->Cut(pierce));
    EXPECT_FALSE(t->IsSolid({2.5f, 1.5f}));
    EXPECT_TRUE(t->IsSolid({2.9f, 1.5f}));

    RingShape removal(Disc({0.4f, 0.4f}, 0.5f));  // swallows the lone square
    EXPECT_TRUE(t->Cut(removal));
    // One less than the 10 before: the hole pierced above did not count as a polygon of its own.
    EXPECT_EQ(t->PolygonCount(), 9);
    EXPECT_TRUE(t->BlockPaths(0, 0).empty());
}

TEST_F(SandTerrainTest, SplittingAPieceInTwoIsNotARemoval) {
    SandTerrain* t = Terrain();
    // A vertical slot through the middle of block (1, 1) leaves two pieces there.
    RingShape slot({{1.4f, 0.9f}, {1.6f, 0.9f}, {1.6f, 2.1f}, {1.4f, 2.1f}});
    EXPECT_FALSE(t->Cut(slot));
    EXPECT_EQ(t->PolygonCount(), 12 + 1);
}

TEST_F(SandTerrainTest, NoSandLeftInsideACutRing) {
    SandTerrain* t = Terrain();
    std::vector<Vec2> ring = Capsule({0.7f, 0.8f}, {3.1f, 2.2f}, 0.6f);
    RingShape shape(ring);
    t->Cut(shape);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(0, 4), uy(0, 3);
    int inside = 0;
    for (int i = 0; i < 4000; ++i) {
        Vec2 p{ux(rng), uy(rng)};
        // Distance to the capsule's core segment decides inside (with the ring's flat sides and
        // the cleaning tolerance as a margin).
        Vec2 a{0.7f, 0.8f}, b{3.1f, 2.2f}, ab = b - a;
        // Projects the point onto the segment and clamps to its ends, so d is the distance to the
        // nearest point of the segment, round caps included.
        float s = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
        float d = (p - (a + ab * s)).Magnitude();
        if (d < 0.55f) {
            ++inside;
            EXPECT_FALSE(t->IsSolid(p)) << p.x << ", " << p.y;
        } else if (d > 0.62f) {
            EXPECT_TRUE(t->IsSolid(p)) << p.x << ", " << p.y;
        }
    }
    // Guards against a loop that tests nothing. The inner capsule covers about 4 of the grid's 12
    // units of area, so some 1300 of the 4000 points should land in it.
    EXPECT_GT(inside, 500);
}

TEST_F(SandTerrainTest, InitialSandFromContentRectanglesAndPolygons) {
    Node* n = Load(R"({"nodes": [{"name": "Sand", "position": [-1, -1, 0], "components": [
        {"type": "SandTerrain", "blockSize": 0.5, "columns": 8, "rows": 8,
         "rectangles": [{"min": [0, 0], "max": [4, 1]}],
         "polygons": [{"points": [[0, 1], [4, 1], [2, 3]]}]}]}]})");
    ASSERT_NE(n, nullptr);
    auto* t = n->GetComponent<SandTerrain>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsSolid({3.9f, 0.5f}));
    EXPECT_TRUE(t->IsSolid({2, 2.5f}));
    EXPECT_FALSE(t->IsSolid({0.5f, 2.5f}));
    EXPECT_NEAR(SandArea(*t), 4 + 4, 1e-3);
    EXPECT_EQ(t->Origin(), Vec2(-1, -1));
}

TEST_F(SandTerrainTest, BadGridIsReportedAndHoldsNoSand) {
    LogCapture log;
    SandTerrain* t = Terrain();
    // Set before anything has asked for the sand; the count on the next line is what brings out
    // the error.
    t->blockSize = 0;
    EXPECT_EQ(t->PolygonCount(), 0);
    EXPECT_TRUE(log.ContainsError(
        "SandTerrain Sand: blockSize must be positive and columns and rows at least 1; it has no "
        "sand."));
    RingShape shape(Disc({1, 1}, 0.6f));
    EXPECT_FALSE(t->Cut(shape));
}

TEST_F(SandTerrainTest, OutlinesWindCounterClockwiseAndHolesClockwise) {
    Node* n = GetScene().CreateNode("Sand");
    auto* t = n->AddComponent<SandTerrain>();
    // One block wide enough to hold the whole disc. Across block borders the cut would leave
    // notches in several outlines and no hole.
    t->blockSize = 3;
    t->columns = t->rows = 1;
    RingShape hole(Disc({1.5f, 1.5f}, 0.5f));
    t->Cut(hole);
    const auto& paths = t->BlockPaths(0, 0);
    ASSERT_EQ(paths.size(), 2u);
    int outlines = 0, holes = 0;
    for (auto& p : paths) (ClipperLib::Area(p) > 0 ? outlines : holes)++;
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(holes, 1);
}

// The front face covers the sand, and reaches past it by no more than the small overlap that
// keeps neighbouring blocks from leaving a hairline between them; depth faces appear only when
// the node is tilted, and then only the ones the tilt turns towards the viewer.
// Whatever shape a cut leaves (a sharp inward corner, a neck thinner than the growth, a sliver of
// a hole), the front face grown from it covers it and stays clear of the air beyond.
TEST_F(SandTerrainTest, TheFrontFaceCoversWhateverSandACutLeaves) {
    struct Case {
        const char* what;
        std::vector<std::vector<Vec2>> cuts;
    };
    const Case cases[] = {
        {"a hole inside a block", {Disc({2.0f, 1.5f}, 0.3f)}},
        {"a sharp notch", {{{0.5f, 3.5f}, {1.02f, 1.2f}, {1.5f, 3.5f}}}},
        {"a thin neck", {Disc({1.2f, 1.5f}, 0.49f), Disc({2.2f, 1.5f}, 0.49f)}},
        {"a sliver of a hole", {{{1.2f, 1.5f}, {1.8f, 1.5f}, {1.8f, 1.51f}}}},
        {"a capsule across blocks", {Capsule({0.3f, 0.4f}, {3.4f, 2.2f}, 0.6f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SandTerrain* t = Terrain();
        for (const auto& outline : c.cuts) {
            RingShape shape(outline);
            t->Cut(shape);
        }
        RenderList list;
        t->Draw(list);
        ASSERT_EQ(list.Items().size(), 1u);
        ExpectFrontCoversTheSand(*t, list.Items()[0]);
        t->GetNode().Destroy();
        RunSeconds(1.0f / 60.0f);
    }
}

TEST_F(SandTerrainTest, DrawCoversTheSandAndShowsTopFacesWhenTilted) {
    SandTerrain* t = Terrain();
    RingShape hole(Disc({2.0f, 1.5f}, 0.8f));
    t->Cut(hole);
    RenderList flat;
    t->Draw(flat);
    ASSERT_EQ(flat.Items().size(), 1u);
    const auto& front = flat.Items()[0];
    EXPECT_EQ(front.texture, "sand");
    ExpectFrontCoversTheSand(*t, front);

    // Tilted so the depth rises on screen: top faces (the grid's top edge, the hole's floor)
    // show, bottom faces do not.
    t->GetNode().localRotation = Quat::Euler(-6, 0, 0);
    RenderList tilted;
    t->Draw(tilted);
    ASSERT_EQ(tilted.Items().size(), 2u);
    const auto& side = tilted.Items()[0];
    ASSERT_FALSE(side.indices.empty());
    float lowest = 1e9f, highest = -1e9f;
    for (auto& v : side.vertices) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    EXPECT_GE(lowest, 20 + 1.5f - 0.8f - 0.01f);  // nothing along the grid's bottom
    EXPECT_NEAR(highest, 23 + 2.0f * std::sin(6 * kDeg2Rad), 1e-3);
    // The front keeps the untilted x, y of the collisions.
    EXPECT_NEAR(tilted.Items()[1].vertices[0].position.y, front.vertices[0].position.y, 1e-5);
}

TEST_F(SandTerrainTest, AskingAboutAPointThatIsNoNumberFailsItsCheck) {
    if (!kAssertsOn) GTEST_SKIP() << "this build compiles its checks away (Release)";
    SandTerrain* t = Terrain();
    EXPECT_ASSERT(t->IsSolid({std::nanf(""), 1}), "a finite point");
    EXPECT_TRUE(t->IsSolid({0.5f, 0.5f}));
}

}  // namespace
}  // namespace sluice::test
