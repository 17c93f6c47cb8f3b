#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameTest.h"
#include "game/camera/CameraFollow.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/mechanisms/StarManager.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Script.h"
#include "platform/render/Camera.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice::test {
namespace {

Node* FindUnder(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (auto& child : parent->Children()) {
        if (child->name == name) return child.get();
        if (Node* n = FindUnder(child.get(), name)) return n;
    }
    return nullptr;
}

GameStart TallLevel() {
    GameStart start;
    start.assetDirs = {TestLevels("tall")};
    start.levelIndex = 6;
    start.store = {{"gameStart", 1}};
    return start;
}

// Before play, a tall level shows itself once: down to the truck and back, while the level's
// title waits, which goes out of the way while the view moves. A one-screen level stays still.
TEST(TallLevelTest, BeforePlayTheViewGoesDownToTheTruckAndBackOnce) {
    GameTest game(TallLevel());
    Camera* camera = Camera::Main(game.GetScene());
    game.sim.Frames(1);
    auto y = [&] { return camera->GetNode().GetPosition().y; };
    Node* title = FindUnder(game.Find("HomePanel"), "LevelCaption");
    Node* card = FindUnder(game.Find("HomePanel"), "Firsts");  // a first-time card's place
    ASSERT_TRUE(title && card);
    EXPECT_EQ(y(), 16);
    game.sim.Advance(1.4f);
    EXPECT_EQ(y(), 16) << "a moment on the title first";
    EXPECT_TRUE(title->IsActiveInHierarchy());
    float bottom = game.Find("CheckPoint01")->GetPosition().y;
    float lowest = y();
    bool titleWhileMoving = false;
    for (int i = 0; i < 60 * 6; ++i) {
        game.sim.Frames(1);
        lowest = std::min(lowest, y());
        // More than half a pixel away from the start.
        if (std::fabs(y() - 16) > 0.01f &&
            (title->IsActiveInHierarchy() || card->IsActiveInHierarchy()))
            titleWhileMoving = true;
    }
    EXPECT_FLOAT_EQ(lowest, bottom) << "down to where the truck shows";
    EXPECT_EQ(y(), 16) << "and back to the start";
    EXPECT_FALSE(titleWhileMoving) << "the title and a card would hide the truck";
    EXPECT_TRUE(title->IsActiveInHierarchy());
    EXPECT_TRUE(card->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shown("HomePanel")) << "still waiting for the first touch";
    game.sim.Advance(6);
    EXPECT_EQ(y(), 16) << "once only";

    GameStart flat;
    flat.levelIndex = 1;  // one screen high
    flat.store = {{"gameStart", 1}};
    GameTest one(flat);
    one.sim.Frames(1);
    float start = Camera::Main(one.GetScene())->GetNode().GetPosition().y;
    one.sim.Advance(8);
    EXPECT_EQ(Camera::Main(one.GetScene())->GetNode().GetPosition().y, start);
}

// The first touch ends the look where the view is: its stroke cuts under the finger, the view
// holds while the finger is down, then goes back to the level's start.
TEST(TallLevelTest, TheFirstTouchStopsTheLookAndItsStrokeLandsWhereAimed) {
    GameTest game(TallLevel());
    auto* sand = game.Get<SandTerrain>();
    Camera* camera = Camera::Main(game.GetScene());
    ASSERT_TRUE(sand && camera);
    auto y = [&] { return camera->GetNode().GetPosition().y; };
    auto solid = [&](Vec3 world) { return sand->IsSolid(world.XY() - sand->Origin()); };
    game.sim.Advance(2.3f);  // part way down
    float there = y();
    ASSERT_LT(there, 15);
    ASSERT_GT(there, -3);
    Vec2 aim{300, 620};
    Vec3 aimed = camera->ScreenToWorldPoint({aim.x, aim.y, 10});
    ASSERT_TRUE(solid(aimed));
    game.sim.Press(aim);
    game.sim.Frames(2);
    EXPECT_FALSE(solid(aimed)) << "cut where the finger came down";
    float held = y();
    for (int i = 1; i <= 20; ++i) {
        game.sim.Move({aim.x, aim.y + 6.0f * i});
        game.sim.Frames(1);
        EXPECT_EQ(y(), held) << "still under the finger";
    }
    Vec3 end = camera->ScreenToWorldPoint({aim.x, aim.y + 120, 10});
    game.sim.Release();
    game.sim.Frames(1);
    EXPECT_FALSE(solid(end)) << "the stroke's end, as the screen showed it";
    EXPECT_FALSE(game.Shown("HomePanel")) << "the touch started play";
    EXPECT_TRUE(game.sim.AdvanceUntil([&] { return y() == 16; }, 2)) << "back at the level's start";
}

// The tall level (Level (7), two screens high) played by its recorded strokes: from the pool
// down through the star, and on to the truck as the camera follows the water.
TEST(TallLevelTest, DiggingFromThePoolThroughTheStarToTheTruckWinsWithTheCameraAtTheBottom) {
    GameStart start;
    start.assetDirs = {TestLevels("tall")};
    start.levelIndex = 6;
    GameTest game(start);
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(TestLevels("tall") + "/win.script", error)) << error;
    game.sim.UseScript(script);
    auto* follower = game.Get<CameraFollow>();
    ASSERT_NE(follower, nullptr);
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    auto* star = game.Get<StarManager>();
    ASSERT_NE(star, nullptr);
    game.sim.Frames(1);
    EXPECT_FLOAT_EQ(follower->GetNode().GetPosition().y, 16) << "level 7's start height";

    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 40));
    auto summary = game.Summary();
    EXPECT_EQ(summary["result"], "won");
    EXPECT_EQ(summary["rating"], 1);
    EXPECT_TRUE(star->isCompleted);
    EXPECT_EQ(Gamedata::GetRatingLevel(Gamedata::RatingKey(6)), 1);

    // The bottom marker holds the camera above the water in the truck.
    game.sim.Advance(3);
    float bottom = game.Find("CheckPoint01")->GetPosition().y;
    float y = follower->GetNode().GetPosition().y;
    EXPECT_EQ(bottom, -4);
    EXPECT_EQ(y, bottom);
    float lowest = 0;
    ASSERT_TRUE(LevelManager::instance->TrackFirstParticle(lowest));
    EXPECT_GT(y, lowest + 2) << "it does not follow the water into the truck";
    EXPECT_FALSE(truck->isLevelNotCompleted);
}

// Strokes begun a tenth of a second after a lift, while the camera follows the water down the
// tall level, cut the sand where the player aimed: under the pixel as the screen showed it when
// the finger lifted, the disc's top and bottom edges included.
TEST(TallLevelTest, StrokesBegunJustAfterALiftLandWhereAimed) {
    GameStart start;
    start.assetDirs = {TestLevels("tall")};
    start.levelIndex = 6;
    start.store = {{"gameStart", 1}};
    GameTest game(start);
    auto* sand = game.Get<SandTerrain>();
    ASSERT_NE(sand, nullptr);
    Camera* camera = Camera::Main(game.GetScene());
    ASSERT_TRUE(sand && camera);
    game.sim.Frames(1);
    // Open the pool down the middle: the water then runs down and the camera follows it.
    Vec2 from = game.ScreenOf({0, 18.8f, 0});
    game.sim.Press(from);
    for (int i = 1; i <= 30; ++i) {
        game.sim.Frames(1);
        game.sim.Move({from.x, from.y + 20.0f * static_cast<float>(i)});
    }
    game.sim.Release();
    game.sim.Advance(3);

    auto solid = [&](Vec3 world) { return sand->IsSolid(world.XY() - sand->Origin()); };
    int moving = 0;
    for (int stroke = 0; stroke < 8; ++stroke) {
        SCOPED_TRACE("stroke " + std::to_string(stroke));
        // A short stroke on the sand beside the water's path, then the lift.
        float x = stroke % 2 ? -3.5f : 3.5f;
        Vec2 at = game.ScreenOf({x, camera->GetNode().GetPosition().y + 1, 0});
        game.sim.Press(at);
        game.sim.Advance(0.2f);
        game.sim.Move({at.x, at.y + 30});
        game.sim.Advance(0.2f);
        game.sim.Release();
        game.sim.Frames(1);
        // What the player sees as the finger lifts is where the next stroke is aimed.
        Vec2 aim = {at.x, at.y + 110};
        Vec3 aimed = camera->ScreenToWorldPoint({aim.x, aim.y, 10});
        float y = camera->GetNode().GetPosition().y;
        game.sim.Advance(0.1f);
        ASSERT_TRUE(solid(aimed)) << "fresh sand under the aim";
        game.sim.Press(aim);
        game.sim.Frames(2);
        for (float dy : {-0.45f, 0.0f, 0.45f})
            EXPECT_FALSE(solid({aimed.x, aimed.y + dy, 0})) << dy;
        game.sim.Release();
        game.sim.Advance(1.2f);
        // The camera still follows between strokes: the test is about strokes during a descent.
        if (camera->GetNode().GetPosition().y < y - 0.3f) ++moving;
    }
    EXPECT_GE(moving, 4) << "the camera was following the water between the strokes";
}

}  // namespace
}  // namespace sluice::test
