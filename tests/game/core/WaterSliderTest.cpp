#include <gtest/gtest.h>

#include <algorithm>

#include "GameTest.h"
#include "game/camera/CameraFollow.h"
#include "game/core/LevelManager.h"
#include "game/truck/TruckManager.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace sluice::test {
namespace {

// The tall level with an open channel: the water runs from the pool (y 19 to 21) to the truck
// by itself, and the camera follows it from 16 once the game has started.
GameStart TallOpen() {
    GameStart start;
    start.assetDirs = {TestLevels("tall-open")};
    start.levelIndex = 6;
    start.store = {{"gameStart", 1}};
    return start;
}

class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lm = game.Get<LevelManager>();
        follower = game.Get<CameraFollow>();
        // The open channel fills the truck by itself, and a press on the sand after a win sends
        // the truck away: these runs are about the slider, so the truck asks for more than the
        // pool holds.
        game.sim.Frames(1);
        game.Get<TruckManager>()->thisRequiredWPCount = 1000;
        // Nor may the level run dry once the rest has poured in: one drop stays in the pool.
        LiquidSpawner* pool = game.GetScene().FindObjectOfType<LiquidSpawner>();
        ASSERT_TRUE(pool && !pool->Particles().empty());
        pool->Particles().front()->GetRigidbody()->SetKinematic(true);
        // The camera follows once play has started: a press on the sand beside the channel.
        game.sim.Tap(game.ScreenOf({-4, 12, 0}));
        ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("CameraSlider"); }, 10));
        ASSERT_TRUE(lm->cameraSlider);
    }

    float CameraY() { return follower->GetNode().GetPosition().y; }
    // A point on the slider's track, 0 at its top and 1 at its bottom.
    Vec2 OnTrack(float along) {
        auto* rect = game.Find("CameraSlider")->GetComponent<RectTransform>();
        if (!rect) {
            ADD_FAILURE() << "no rect";
            return {};
        }
        RectTransform::Rect r = rect->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height * along};
    }
    // The handle's centre: only the handle takes a finger.
    Vec2 OnHandle() {
        auto* rect = game.Find("Handle")->GetComponent<RectTransform>();
        if (!rect) {
            ADD_FAILURE() << "no rect";
            return {};
        }
        RectTransform::Rect r = rect->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Press(Vec2 screen) {
        game.sim.Press(screen);
        game.sim.Frames(1);
    }
    void Release() {
        game.sim.Release();
        game.sim.Frames(1);
    }

    GameTest game{TallOpen()};
    LevelManager* lm = nullptr;
    CameraFollow* follower = nullptr;
};

TEST_F(SliderTest, HoldingTheSliderMovesTheCameraAndBlocksDigging) {
    Press(OnHandle());
    EXPECT_TRUE(lm->isSliderUsed);
    EXPECT_FALSE(lm->canDig);
    // The follow's last value tweens run out first (0.1 s); then the finger sets the value.
    game.sim.Advance(0.2f);
    game.sim.Move(OnTrack(0.02f));
    game.sim.Frames(1);
    EXPECT_GT(lm->sliderCameraValue.y, 15) << "the top of the slider is the level's start";
    float before = CameraY();
    game.sim.Advance(1.5f);
    EXPECT_GT(CameraY(), before + 3) << "the camera climbs towards the slider's height";
    game.sim.Move(OnTrack(1));
    game.sim.Frames(1);
    EXPECT_NEAR(lm->sliderCameraValue.y, -4, 1e-4) << "its bottom is the bottom marker";
}

TEST_F(SliderTest, TheSliderAtItsBottomHoldsTheCameraAtTheMarkerNotPastIt) {
    Press(OnHandle());
    game.sim.Advance(0.2f);
    game.sim.Move(OnTrack(1));
    float lowest = CameraY();
    for (int i = 0; i < 3 * 60; ++i) {
        game.sim.Frames(1);
        lowest = std::min(lowest, CameraY());
    }
    EXPECT_EQ(lowest, -4) << "each step aims past the slider's height; the marker is a floor";
    Release();
}

// Let go, the slider keeps the view where the player put it, however long they look; the next
// dig hands the camera back to the water once the finger has lifted.
TEST_F(SliderTest, ALetGoSliderKeepsTheViewUntilThePlayerDigs) {
    Press(OnHandle());
    game.sim.Advance(0.2f);
    game.sim.Move(OnTrack(0.3f));
    game.sim.Advance(1.5f);
    Release();
    EXPECT_TRUE(lm->canDig) << "digging is allowed again at once";
    game.sim.Advance(1.5f);  // the last easing step settles
    float kept = CameraY();
    ASSERT_GT(kept, 5) << "the player looked up the level";
    game.sim.Advance(6);
    EXPECT_TRUE(lm->isSliderUsed);
    EXPECT_NEAR(CameraY(), kept, 0.05f) << "no spring back";

    Vec2 sand = game.ScreenOf({-3.5f, CameraY() - 2, 0});
    Press(sand);
    ASSERT_TRUE(follower->isDiggingSand);
    game.sim.Advance(2);
    EXPECT_TRUE(lm->isSliderUsed) << "not while the finger is down";
    EXPECT_NEAR(CameraY(), kept, 0.05f);
    Release();
    EXPECT_FALSE(lm->isSliderUsed);
    game.sim.Advance(1.9f);
    EXPECT_LT(CameraY(), kept - 2) << "following the water again";
}

TEST_F(SliderTest, APressOnTheTrackAwayFromTheHandleDigsTheSandUnderIt) {
    game.sim.Advance(0.2f);
    Vec2 handle = OnHandle();
    Vec2 track = OnTrack(handle.y > OnTrack(0.5f).y ? 0.1f : 0.9f);
    Press(track);
    EXPECT_FALSE(lm->isSliderUsed);
    EXPECT_TRUE(lm->canDig);
    EXPECT_TRUE(follower->isDiggingSand) << "the track lies over the sand, not in its way";
    Release();
}

TEST_F(SliderTest, FollowingKeepsTheSliderOnTheWatersHeightPastItsEnd) {
    // Water in the truck lies below the bottom marker, past the slider's end, until the camera
    // reaches the marker and takes the marker's height instead.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return lm->CurrentSliderPos() > 1; }, 8));
    game.sim.Advance(0.2f);
    EXPECT_FLOAT_EQ(lm->cameraSlider->value, 1);
}

}  // namespace
}  // namespace sluice::test
