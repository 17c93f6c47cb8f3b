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

struct ScreenCase {
    int width, height;
    bool tablet;
};

const ScreenCase kScreens[] = {
    {1080, 1920, false},  // 9:16
    {1536, 2048, true},   // 0.75
    {650, 1000, true},    // 0.65: the narrowest tablet
    {790, 1000, true},    // 0.79: the widest tablet
    {800, 1000, false},   // 0.8
    {640, 1000, false},   // 0.64
};

TEST(MatchWidthTest, TheViewIsTenUnitsWideAndTheMarkerFollowsTheAspect) {
    for (const ScreenCase& c : kScreens) {
        GameTest game(OnScreen(c.width, c.height));
        game.sim.Frames(1);
        auto* fit = game.Get<MatchWidth>();
        Camera* camera = Camera::Main(game.GetScene());
        float size = camera->orthographicSize;
        EXPECT_FLOAT_EQ(2 * size * c.width / c.height, 10) << c.width << "x" << c.height;
        EXPECT_EQ(fit->isIpadRes, c.tablet) << c.width << "x" << c.height;
        EXPECT_EQ(game.Find("CheckPoint01")->localPosition, (Vec3{0, c.tablet ? -7.0f : -4.0f, 0}))
            << c.width << "x" << c.height;
    }
    GameTest phone(OnScreen(1080, 1920));
    phone.sim.Frames(1);
    EXPECT_NEAR(Camera::Main(phone.GetScene())->orthographicSize, 8.889, 5e-4);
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
        game.engine.Frame(0.25f);
        auto* fit = game.Get<MatchWidth>();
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
