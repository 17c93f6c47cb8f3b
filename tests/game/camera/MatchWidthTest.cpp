#include <gtest/gtest.h>

#include "GameTest.h"
#include "game/camera/MatchWidth.h"
#include "platform/render/Camera.h"

namespace sluice::test {
namespace {

GameStart OnScreen(int width, int height) {
    GameStart start;
    start.assetDirs = {TestLevels("through-star")};
    start.screenWidth = width;
    start.screenHeight = height;
    return start;
}

// The game's camera keeps the 9:16 view the levels are made for: a narrower phone sees the full
// width and more height, with the same bottom edge at the marker; a wider screen (tablet,
// desktop) the full height and more width, where the walls stand.
struct ScreenCase {
    int width, height;
    bool tablet;
    float viewWidth, viewHeight, marker;
};

const ScreenCase kScreens[] = {
    {1080, 1920, false, 10, 17.7778f, -4},        // 9:16
    {540, 960, false, 10, 17.7778f, -4},          // 9:16
    {1080, 2400, false, 10, 22.2222f, -1.7778f},  // 9:20
    {1536, 2048, true, 13.3333f, 17.7778f, -4},   // 0.75
    {768, 1024, true, 13.3333f, 17.7778f, -4},    // 0.75
    {650, 1000, true, 11.5556f, 17.7778f, -4},    // 0.65: the narrowest tablet
    {790, 1000, true, 14.0444f, 17.7778f, -4},    // 0.79: the widest tablet
    {800, 1000, false, 14.2222f, 17.7778f, -4},   // 0.8
    {1600, 900, false, 31.6049f, 17.7778f, -4},   // 16:9
    {1920, 1080, false, 31.6049f, 17.7778f, -4},  // 16:9
};

TEST(MatchWidthTest, TheViewKeepsTheDesignViewAndTheMarkerItsBottomEdge) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameTest game(OnScreen(c.width, c.height));
        game.sim.Frames(1);
        auto* fit = game.Get<MatchWidth>();
        ASSERT_NE(fit, nullptr);
        Camera* camera = Camera::Main(game.GetScene());
        float size = camera->orthographicSize;
        EXPECT_NEAR(2 * size * c.width / c.height, c.viewWidth, 1e-3);
        EXPECT_NEAR(2 * size, c.viewHeight, 1e-3);
        EXPECT_EQ(fit->isIpadRes, c.tablet);
        Vec3 marker = game.Find("CheckPoint01")->localPosition;
        EXPECT_NEAR(marker.y, c.marker, 1e-3);
        EXPECT_NEAR(marker.y - size, -12.8889f, 1e-3) << "the lowest view's bottom edge";
    }
    // On 9:16 nothing moves: the size and marker are exactly those of the width fit.
    GameTest phone(OnScreen(540, 960));
    phone.sim.Frames(1);
    EXPECT_FLOAT_EQ(Camera::Main(phone.GetScene())->orthographicSize, 10.0f / 540 * 0.5f * 960);
    EXPECT_EQ(phone.Find("CheckPoint01")->localPosition, (Vec3{0, -4, 0}));
}

// Without a design aspect the fit keeps the width on every screen and lowers the marker on a
// tablet, which is what a scene that sets none asks for.
TEST(MatchWidthTest, WithoutADesignAspectTheWidthIsKeptAndTabletsLowerTheMarker) {
    struct Case {
        int width, height;
        bool tablet;
    };
    for (Case c : {Case{1080, 1920, false}, Case{1536, 2048, true}, Case{650, 1000, true},
                   Case{790, 1000, true}, Case{800, 1000, false}, Case{640, 1000, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameTest game(OnScreen(c.width, c.height));
        auto* fit = game.Get<MatchWidth>();
        ASSERT_NE(fit, nullptr);
        fit->designAspect = 0;
        game.sim.Frames(1);
        float size = Camera::Main(game.GetScene())->orthographicSize;
        EXPECT_FLOAT_EQ(2 * size * c.width / c.height, 10);
        EXPECT_EQ(fit->isIpadRes, c.tablet);
        EXPECT_EQ(game.Find("CheckPoint01")->localPosition, (Vec3{0, c.tablet ? -7.0f : -4.0f, 0}));
    }
}

TEST(MatchWidthTest, IncreaseFovWidensTheViewWithAnEasedStepEachFrame) {
    struct Case {
        int width, height;
        float to;
    };
    // Quarter-second frames: c = 0.25, 0.5, 0.75, then 1.
    const float eased[] = {0.103515625f, 0.5f, 0.896484375f, 1};
    for (Case c : {Case{1080, 1920, 18.2f}, Case{1536, 2048, 17}}) {
        GameTest game(OnScreen(c.width, c.height));
        auto* fit = game.Get<MatchWidth>();
        ASSERT_NE(fit, nullptr);
        fit->designAspect = 0;  // the width alone, as the widening is stated
        game.engine.Frame(0.25f);
        Camera* camera = Camera::Main(game.GetScene());
        fit->increaseFOV();
        for (float s : eased) {
            float width = 10 + s * (c.to - 10);
            EXPECT_NEAR(fit->sceneWidth, width, 1e-4) << c.to << " at " << s;
            game.engine.Frame(0.25f);
            EXPECT_NEAR(2 * camera->orthographicSize * c.width / c.height, width, 1e-3)
                << "the fit shows it";
        }
        game.engine.Frame(0.25f);
        EXPECT_FLOAT_EQ(fit->sceneWidth, c.to) << "the widening has ended";
    }
}

TEST(MatchWidthTest, IncreaseFovAgainRestartsFromTheCurrentWidth) {
    GameTest game(OnScreen(1080, 1920));
    game.engine.Frame(0.25f);
    auto* fit = game.Get<MatchWidth>();
    ASSERT_NE(fit, nullptr);
    fit->increaseFOV();
    game.engine.Frame(0.25f);  // c = 0.5: halfway
    float from = fit->sceneWidth;
    ASSERT_NEAR(from, 14.1f, 1e-4);
    fit->increaseFOV();
    EXPECT_NEAR(fit->sceneWidth, from + 0.103515625f * (18.2f - from), 1e-4);
    for (int i = 0; i < 3; ++i) game.engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(fit->sceneWidth, 18.2f);
}

}  // namespace
}  // namespace sluice::test
