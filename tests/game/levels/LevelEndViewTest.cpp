#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTest.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Script.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/render/Camera.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    auto file = [](int n) {
        return fs::path(SLUICE_ASSETS_DIR) / "Levels" / ("Level (" + std::to_string(n) + ").json");
    };
    // Themes may land out of order, so a missing level leaves a gap rather than an end.
    for (int n = 1; n <= 100; ++n)
        if (fs::exists(file(n))) levels.push_back(n);
    return levels;
}

struct View {
    float bottom, top;
};

View CameraView(GameTest& game) {
    Camera* camera = Camera::Main(game.GetScene());
    float y = camera->GetNode().GetPosition().y;
    return {y - camera->orthographicSize, y + camera->orthographicSize};
}

class LevelEndViewTest : public ::testing::TestWithParam<int> {};

// From just after the win until the truck drives away the player watches the truck: all of it
// shows, the wheels' bottom and the body's top. After the drive-off the water left behind is gone
// from the view and from play instead of falling on for ever.
TEST_P(LevelEndViewTest, TheWholeTruckShowsAtTheWinAndNoWaterFallsAfterTheDriveOff) {
    int level = GetParam();
    GameStart start;
    start.levelIndex = level - 1;
    GameTest game(start);
    InputScript solution;
    std::string error;
    fs::path file =
        fs::path(SLUICE_ASSETS_DIR) / "Levels" / ("Level (" + std::to_string(level) + ").solution");
    ASSERT_TRUE(solution.LoadFile(file.string(), error)) << error;
    game.sim.UseScript(solution);
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return !truck->isLevelNotCompleted; }, 60));
    // A finger still on the last stroke may hold the camera as the truck fills; at the win the
    // camera is free and comes down to the truck.
    game.sim.Advance(0.6f);

    Node* wheel = game.Find("WheelBack");
    Node* body = game.Find("Body");
    ASSERT_TRUE(wheel && body);
    const float wheelRadius = 0.475f, bodyHalfHeight = 1.15f;
    int frames = 0;
    while (!truck->hasTruckDroveOff && frames < 20 * 60) {
        View view = CameraView(game);
        ASSERT_GE(wheel->GetPosition().y - wheelRadius, view.bottom) << "frame " << frames;
        ASSERT_LE(body->GetPosition().y + bodyHalfHeight, view.top) << "frame " << frames;
        game.sim.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(truck->hasTruckDroveOff);

    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 5));
    game.sim.Advance(10);
    View view = CameraView(game);
    int off = 0;
    for (LiquidSpawner* spawner : game.GetScene().FindObjectsOfType<LiquidSpawner>(true))
        for (LiquidParticle* p : spawner->Particles()) {
            if (!p->IsActive()) {
                ++off;
                continue;
            }
            EXPECT_GE(p->GetNode().GetPosition().y, view.bottom) << "a particle fell out of view";
        }
    EXPECT_GT(off, 0);
}

// Level 1 starts at the bottom marker, which the camera never passes: its view stays put from
// the first press to the completed panel.
TEST(LevelEndViewTest, LevelOnesCameraNeverMoves) {
    GameStart start;
    GameTest game(start);
    InputScript solution;
    std::string error;
    ASSERT_TRUE(solution.LoadFile(
        (fs::path(SLUICE_ASSETS_DIR) / "Levels" / "Level (1).solution").string(), error))
        << error;
    game.sim.UseScript(solution);
    Camera* camera = Camera::Main(game.GetScene());
    game.sim.Frames(1);
    float y = camera->GetNode().GetPosition().y;
    EXPECT_EQ(y, -4);
    for (int i = 0; i < 30 * 60 && game.Summary()["panel"] != "completed"; ++i) {
        game.sim.Frames(1);
        ASSERT_EQ(camera->GetNode().GetPosition().y, y) << "frame " << i;
    }
    EXPECT_EQ(game.Summary()["panel"], "completed");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelEndViewTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace sluice::test
