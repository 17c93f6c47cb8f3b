#include <gtest/gtest.h>

#include <cmath>

#include "platform/liquid/LiquidSurface.h"

namespace sluice {
namespace {

// Whether the point lies in one of the item's triangles.
bool Covered(const RenderList::Item& item, Vec2 p) {
    for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        Vec3 a = item.vertices[item.indices[i]].position;
        Vec3 b = item.vertices[item.indices[i + 1]].position;
        Vec3 c = item.vertices[item.indices[i + 2]].position;
        auto side = [](Vec3 o, Vec3 q, Vec2 r) {
            return (q.x - o.x) * (r.y - o.y) - (q.y - o.y) * (r.x - o.x);
        };
        if (side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0) return true;
    }
    return false;
}

TEST(LiquidSurfaceTest, NeighboursMergeAndDistantParticlesDoNot) {
    LiquidSurface surface;
    RenderList::Item touching, apart;
    surface.Build({{{0, 0}, 0.1f}, {{0.2f, 0}, 0.1f}}, {0, 0, 1, 1}, 0, touching);
    surface.Build({{{0, 0}, 0.1f}, {{0.8f, 0}, 0.1f}}, {0, 0, 1, 1}, 0, apart);
    EXPECT_TRUE(Covered(touching, {0.1f, 0}));
    EXPECT_TRUE(Covered(apart, {0, 0}));
    EXPECT_TRUE(Covered(apart, {0.8f, 0}));
    EXPECT_FALSE(Covered(apart, {0.4f, 0}));
    // A lone particle shows as a blob a little larger than itself, not a dot.
    EXPECT_TRUE(Covered(apart, {0.11f, 0}));
    EXPECT_FALSE(Covered(apart, {0.25f, 0}));
}

TEST(LiquidSurfaceTest, PoolIsOneSurfaceWithALighterRim) {
    std::vector<LiquidSurface::Disc> pool;
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i) pool.push_back({{i * 0.2f, j * 0.2f}, 0.1f});
    LiquidSurface surface;
    RenderList::Item item;
    Color blue{0.1f, 0.3f, 0.9f, 0.8f};
    surface.Build(pool, blue, -1, item);
    ASSERT_FALSE(item.indices.empty());
    // Everywhere between the particles is liquid.
    for (float x = 0; x <= 1.8f; x += 0.05f)
        for (float y = 0; y <= 1.8f; y += 0.05f)
            ASSERT_TRUE(Covered(item, {x, y})) << x << "," << y;
    EXPECT_FALSE(Covered(item, {-0.3f, 0.9f}));
    // Deep inside: the fill colour; along the edge: lighter, same alpha.
    float edgeBlue = 0, centreBlue = 0;
    int edge = 0, centre = 0;
    for (auto& v : item.vertices) {
        EXPECT_FLOAT_EQ(v.position.z, -1);
        EXPECT_FLOAT_EQ(v.color.a, 0.8f);
        float cx = v.position.x - 0.9f, cy = v.position.y - 0.9f;
        if (cx * cx + cy * cy < 0.25f) {
            centreBlue += v.color.r;
            ++centre;
        } else if (v.position.x < -0.1f) {
            edgeBlue += v.color.r;
            ++edge;
        }
    }
    ASSERT_GT(centre, 0);
    ASSERT_GT(edge, 0);
    EXPECT_NEAR(centreBlue / centre, blue.r, 0.02f);
    EXPECT_GT(edgeBlue / edge, blue.r + 0.2f);
}

TEST(LiquidSurfaceTest, EmptyInputAddsNothing) {
    LiquidSurface surface;
    RenderList::Item item;
    surface.Build({}, {1, 1, 1, 1}, 0, item);
    EXPECT_TRUE(item.vertices.empty());
    EXPECT_TRUE(item.indices.empty());
}

// With depth shading: where the pool meets the air above it is lighter than its fill, its
// sides and bottom are not, and it darkens towards the bottom.
TEST(LiquidSurfaceTest, APoolShowsItsSurfaceLineAndDarkensWithDepth) {
    std::vector<LiquidSurface::Disc> pool;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 20; ++i) pool.push_back({{i * 0.3f, j * 0.26f}, 0.15f});
    LiquidSurface::Settings look;
    look.rimLighten = 0.2f;
    look.surfaceLighten = 0.8f;
    look.highlightLighten = 0.4f;
    look.depthDarken = 0.5f;
    look.depthScale = 2.0f;
    LiquidSurface surface(look);
    RenderList::Item item;
    Color fill{0.2f, 0.5f, 0.9f, 0.9f};
    surface.Build(pool, fill, 0, item);
    float top = 15 * 0.26f, width = 19 * 0.3f;
    // The brightest colour near a point, over the vertices within a cell or two of it.
    auto brightest = [&](Vec2 at) {
        float best = -1;
        for (const Vertex2D& v : item.vertices)
            if (std::fabs(v.position.x - at.x) < 0.2f && std::fabs(v.position.y - at.y) < 0.2f)
                best = std::max(best, v.color.r + v.color.g + v.color.b);
        return best;
    };
    float fillSum = fill.r + fill.g + fill.b;
    float surfaceLine = brightest({width / 2, top + 0.2f});
    float side = brightest({-0.25f, top / 2});
    float bottom = brightest({width / 2, -0.25f});
    float deep = brightest({width / 2, 0.5f});
    float shallow = brightest({width / 2, top - 0.6f});
    EXPECT_GT(surfaceLine, fillSum + 0.5f);
    EXPECT_LT(side, fillSum + 0.3f);
    EXPECT_LT(bottom, fillSum + 0.3f);
    EXPECT_LT(deep, shallow - 0.2f);
}

}  // namespace
}  // namespace sluice
