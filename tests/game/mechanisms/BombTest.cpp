#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "MechanismLevel.h"
#include "game/mechanisms/Bomb.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice::test {
namespace {

// The bomb level: a dug plug lets the water down onto a wall of frozen 3D bricks with 2D
// stand-ins; the bomb above them needs 10 particles and waits 1 s; a rock far away is frozen too.
TEST(BombTest, CountsDownFromItsRequiredWaterThenFreesOnlyTheBodiesInReach) {
    GameTest game(OnMechanismLevel("bomb"));
    PlayWinScript(game, "bomb");
    Bomb* bomb = game.Get<Bomb>();
    ASSERT_NE(bomb, nullptr);
    auto* countdown = bomb->GetNode().GetComponent<TweenAnimation>();
    ASSERT_NE(countdown, nullptr);
    Rigidbody3D* brick = game.Find("Brick00")->GetComponent<Rigidbody3D>();
    Rigidbody3D* rock = game.Find("FarRock")->GetComponent<Rigidbody3D>();

    float started = -1;
    int waterWhenStarted = 0;
    while (!countdown->IsPlaying()) {
        ASSERT_LT(game.engine.GetTime().time, 10) << "the countdown never started";
        EXPECT_LT(bomb->collectedWater, bomb->requiredWater) << "it waited with enough water";
        game.sim.Frames(1);
        // The bricks' stand-ins hold the water above them.
        ASSERT_EQ(WaterBelow(game, -2.6f), 0) << game.engine.GetTime().time;
    }
    started = game.engine.GetTime().time;
    waterWhenStarted = static_cast<int>(bomb->collectedWater);
    EXPECT_GE(waterWhenStarted, 10) << "the frame that brought the 10th";

    int activeBefore = 0;
    while (bomb->GetNode().IsActiveSelf()) {
        ASSERT_LT(game.engine.GetTime().time, started + 2);
        EXPECT_EQ(brick->GetConstraints(), kFreeze3DAll);
        activeBefore = ActiveWater(game);
        game.sim.Frames(1);
    }
    float exploded = game.engine.GetTime().time;
    EXPECT_NEAR(exploded - started, bomb->delay, 1.5f / 60);
    EXPECT_GT(bomb->collectedWater, waterWhenStarted) << "later particles started more countdowns";
    // One explosion, whatever the number of countdowns.
    int blasts = 0;
    for (ParticleEffect* e : game.GetScene().FindObjectsOfType<ParticleEffect>())
        blasts += e->preset == "smoke" && e->IsPlaying();
    EXPECT_EQ(blasts, 1);
    // Bricks in reach are freed, the far rock is not, and the water is all still there.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            Node* b = game.Find("Brick" + std::to_string(r) + std::to_string(c));
            EXPECT_EQ(b->GetComponent<Rigidbody3D>()->GetConstraints(), 0) << b->name;
        }
    EXPECT_EQ(rock->GetConstraints(), kFreeze3DAll);
    EXPECT_EQ(ActiveWater(game), activeBefore);
    auto* crate = game.Find("Crate2D")->GetComponent<Rigidbody2D>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetConstraints(), kFreezeAll) << "2D bodies in reach stay as they were";

    // Pushed towards the viewer, the bricks leave the plane and the water goes through.
    game.sim.Advance(0.5f);
    EXPECT_LT(brick->GetNode().GetPosition().z, -1);
    EXPECT_GT(WaterBelow(game, -2.6f), 0);
    EXPECT_EQ(rock->GetNode().GetPosition(), Vec3(-3.2f, 2.5f, 0));
    EXPECT_NEAR(crate->GetPosition().x, 1.7f, 0.02f);
    EXPECT_NEAR(crate->GetPosition().y, -1.4f, 0.02f);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["result"] == "won"; }, 15));
    EXPECT_EQ(game.Summary()["rating"], 1);
}

// The ring drawn round a waiting bomb is its reach: the bricks it frees lie inside it, the rock it
// leaves lies outside, and the ring keeps its size through the countdown's pulse and goes with
// the blast.
TEST(BombTest, ItsRingIsItsReachUntilItGoesOff) {
    GameTest game(OnMechanismLevel("bomb"));
    PlayWinScript(game, "bomb");
    Bomb* bomb = game.Get<Bomb>();
    ASSERT_NE(bomb, nullptr);
    game.sim.Frames(1);
    Node* reach = bomb->GetNode().FindChild("Reach");
    ASSERT_NE(reach, nullptr);
    auto* ring = reach->GetComponent<LineRenderer>();
    ASSERT_NE(ring, nullptr);
    Vec3 centre = bomb->GetNode().GetPosition();
    auto radiusOf = [&] {
        float lo = 1e9f, hi = 0;
        for (Vec3 p : ring->positions) {
            Vec3 w = ring->useWorldSpace ? p : reach->TransformPoint(p);
            float d = std::hypot(w.x - centre.x, w.y - centre.y);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
    };
    ASSERT_GE(ring->positions.size(), 16u);
    EXPECT_TRUE(ring->loop);
    auto [lo, hi] = radiusOf();
    EXPECT_NEAR(lo, bomb->explosionRadius, 1e-3f);
    EXPECT_NEAR(hi, bomb->explosionRadius, 1e-3f);
    auto inside = [&](const char* name) {
        Vec3 at = game.Find(name)->GetPosition();
        return std::hypot(at.x - centre.x, at.y - centre.y) < bomb->explosionRadius;
    };
    EXPECT_TRUE(inside("Brick00"));
    EXPECT_TRUE(inside("Brick13"));
    EXPECT_FALSE(inside("FarRock"));

    auto* countdown = bomb->GetNode().GetComponent<TweenAnimation>();
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return countdown->IsPlaying(); }, 10));
    game.sim.Frames(6);  // into the pulse
    ASSERT_NE(bomb->GetNode().GetLossyScale().x, 1.0f);
    EXPECT_TRUE(reach->IsActiveInHierarchy());
    std::tie(lo, hi) = radiusOf();
    EXPECT_NEAR(hi, bomb->explosionRadius, 1e-3f) << "the pulse left the reach alone";
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return !bomb->GetNode().IsActiveSelf(); }, 3));
    EXPECT_FALSE(reach->IsActiveInHierarchy());
}

TEST(BombTest, WithoutItsWaterABombNeverGoesOff) {
    // No dig: the plug holds the water above the bomb.
    GameTest game(OnMechanismLevel("bomb"));
    game.sim.Advance(6);
    Bomb* bomb = game.Get<Bomb>();
    EXPECT_EQ(bomb->collectedWater, 0);
    EXPECT_TRUE(bomb->GetNode().IsActiveSelf());
    EXPECT_EQ(game.Find("Brick00")->GetComponent<Rigidbody3D>()->GetConstraints(), kFreeze3DAll);
}

}  // namespace
}  // namespace sluice::test
