/*
 * Checks that an orthographic camera converts between screen pixels and world points consistently.
 * For several screen shapes it builds an engine with one camera, maps the corners and the middle
 * of the screen into the world, and sends points there and back. Screen y grows downwards while
 * world and viewport y grow upwards, so many checks turn on the sign of y. A last test covers how
 * the main camera of a scene is chosen.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace sluice {
namespace {

struct CameraCase {
    const char* name;
    int width, height;
    float size;
    Vec3 position;
    Vec3 topLeftWorld;  // where screen pixel (0, 0) lands at depth 10
};

// A failing case names itself.
void PrintTo(const CameraCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraConversion : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversion, ScreenAndWorldMapOntoEachOther) {
    const CameraCase& c = GetParam();
    EngineConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    // No component registry is needed here, since the camera is added by its type.
    Engine engine(config, nullptr);
    Node* node = engine.GetActiveScene().CreateNode("Main Camera");
    node->localPosition = c.position;
    auto* cam = node->AddComponent<Camera>();
    cam->orthographicSize = c.size;

    EXPECT_NEAR(cam->GetAspect(), static_cast<float>(c.width) / c.height, 1e-6f);
    Vec3 tl = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(tl.x, c.topLeftWorld.x, 1e-3f);
    EXPECT_NEAR(tl.y, c.topLeftWorld.y, 1e-3f);
    // The depth is measured from the camera, so it adds to the camera's own z: for Landscape, 5 +
    // 10 = 15.
    EXPECT_NEAR(tl.z, c.position.z + 10, 1e-5f);
    // The middle of the screen is the camera's position; the bottom-right is the mirror corner.
    Vec3 mid = cam->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
    EXPECT_NEAR(mid.x, c.position.x, 1e-4f);
    EXPECT_NEAR(mid.y, c.position.y, 1e-4f);
    Vec3 br =
        cam->ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 0});
    // The two corners span the whole view, twice the orthographic size high and that times the
    // aspect wide: 5.625 by 10 for the default case.
    EXPECT_NEAR(br.x - tl.x, 2 * c.size * cam->GetAspect(), 1e-3f);
    EXPECT_NEAR(tl.y - br.y, 2 * c.size, 1e-3f);

    // And back again, depth included.
    for (Vec3 s : {Vec3{13, 27, 10}, Vec3{c.width * 0.8f, c.height * 0.1f, 3}}) {
        // The two points have different depths, 10 and 3, so a conversion that ignored z or used a
        // fixed one would fail.
        Vec3 w = cam->ScreenToWorldPoint(s);
        Vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, s.x, 1e-2f);
        EXPECT_NEAR(back.y, s.y, 1e-2f);
        EXPECT_NEAR(back.z, s.z, 1e-4f);
    }
    Vec3 vp = cam->WorldToViewportPoint(tl);
    // Viewport coordinates start at the bottom-left, so the top-left pixel is (0, 1).
    EXPECT_NEAR(vp.x, 0, 1e-5f);
    EXPECT_NEAR(vp.y, 1, 1e-5f);
}

// The expected corner is the position moved left by size * width / height and up by size. Default:
// 5 * 540 / 960 = 2.8125 to the left. Tablet: 6.6666667 * 0.75 = 5, so x is 1 - 5 = -4 and y is
// -20 + 6.6666667.
INSTANTIATE_TEST_SUITE_P(
    SizesAndAspects, CameraConversion,
    ::testing::Values(
        CameraCase{"Default540x960", 540, 960, 5, {0, 0, -10}, {-2.8125f, 5, 0}},
        // A 1080 × 1920 screen fitted to a scene 10 units wide.
        CameraCase{"MatchWidthPhone", 1080, 1920, 8.8888889f, {0, 3, -10}, {-5, 11.8888889f, 0}},
        CameraCase{"Tablet", 1536, 2048, 6.6666667f, {1, -20, -10}, {-4, -13.3333333f, 0}},
        CameraCase{"Landscape", 1920, 1080, 3, {-2, 0, 5}, {-7.3333333f, 3, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMain, TheFirstMainCameraIsFound) {
    Engine engine({}, nullptr);
    Scene& scene = engine.GetActiveScene();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    auto* side = scene.CreateNode("Side")->AddComponent<Camera>();
    // Created first but not marked as main, so the search must pass over it.
    side->isMain = false;
    auto* main = scene.CreateNode("Main")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), main);
    // An inactive node takes its camera out of the search, and the side camera must not step in
    // for it.
    main->GetNode().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

}  // namespace
}  // namespace sluice
