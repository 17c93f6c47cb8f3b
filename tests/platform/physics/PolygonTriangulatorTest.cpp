/*
 * Runs a polygon triangulator over named outlines and judges the result by area instead of by an
 * expected list of triangles. The output is a flat list of indices into the outline, three to a
 * triangle. Positive areas that add up to the outline's own area show that no triangle is flipped
 * and that the shape is covered by the right amount. A separate test checks the convexity answer
 * for both windings and for a dented shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/physics/PolygonTriangulator.h"

namespace sluice {
namespace {

// Half the cross product of the two edges leaving a, so the sign gives the winding: (0,0), (1,0),
// (1,1) gives 0.5, and the reverse order gives -0.5.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& t, size_t i) {
    Vec2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

struct Outline {
    const char* name;
    std::vector<Vec2> points;
};

// A failing case names itself.
void PrintTo(const Outline& c, std::ostream* out) {
    *out << c.name;
}

class PolygonTriangulatorTest : public ::testing::TestWithParam<Outline> {};

TEST_P(PolygonTriangulatorTest, TrianglesCoverTheAreaWithoutFlips) {
    const auto& pts = GetParam().points;
    std::vector<int> tris;
    PolygonTriangulator::Triangulate(pts, tris);
    // Fatal, because the loop below reads t[i + 1] and t[i + 2] and would run past the end of a
    // list with a partial triangle.
    ASSERT_EQ(tris.size() % 3, 0u);
    float sum = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        float a = TriangleArea(pts, tris, i);
        // Strictly above zero, so a flat triangle made of three points on one line fails as well
        // as a clockwise one. The Collinear outline offers such points.
        EXPECT_GT(a, 0) << "triangle " << i / 3 << " is not counter-clockwise";
        sum += a;
    }
    // The absolute value lets the clockwise outline use the same check. For UShape the sum must be
    // 8 - 2 = 6, and an empty index list fails here with a sum of 0.
    EXPECT_NEAR(sum, std::fabs(PolygonTriangulator::SignedArea(pts)), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonTriangulatorTest,
    ::testing::Values(
        Outline{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        Outline{"Clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        Outline{"UShape", {{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}}},
        Outline{"Collinear", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
        Outline{"Comb",
                {{0, 0},
                 {5, 0},
                 {5, 3},
                 {4, 3},
                 {4, 1},
                 {3, 1},
                 {3, 3},
                 {2, 3},
                 {2, 1},
                 {1, 1},
                 {1, 3},
                 {0, 3}}},
        Outline{"Notched", {{0, 0}, {1, 0}, {1, 0.4f}, {0.5f, 0.5f}, {1, 0.6f}, {1, 1}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonTriangulatorConvexTest, Convexity) {
    EXPECT_TRUE(PolygonTriangulator::IsConvex({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(PolygonTriangulator::IsConvex({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // The corner at (1, 0.5) turns right while its neighbours turn left, which makes the outline
    // concave.
    EXPECT_FALSE(PolygonTriangulator::IsConvex({{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}));
}

}  // namespace
}  // namespace sluice
