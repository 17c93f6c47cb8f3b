/*
 * Checks how a star takes in water, both with particles handed to it one at a time and with a
 * level's own flow. The fixture starts a level whose stars the water does not reach, then calls
 * the star's trigger handler directly and runs a frame, so a test knows exactly how many particles
 * have entered. Assertions follow the particle's active state, the fill's height and the
 * completion flag, and finally the truck's rating and the log.
 */
#include <gtest/gtest.h>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/LevelManager.h"
#include "game/mechanisms/StarManager.h"
#include "game/truck/TruckManager.h"
#include "platform/base/Log.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/render/ParticleEffect.h"

namespace sluice::test {
namespace {

// The sealed level's stars sit away from its water; the test hands them particles, one per
// frame, as their trigger areas would.
struct Stars {
    // The spawner is looked up only after a frame has run, and Feed depends on that pointer.
    Stars() : game(StartOn("sealed", 0, {{"gameStart", 1}})) {
        game.sim.Frames(1);
        spawner = game.Get<LiquidSpawner>();
    }
    StarManager* Star(const std::string& name) {
        Node* n = game.Find(name);
        return n ? n->GetComponent<StarManager>() : nullptr;
    }
    // Takes the next unused particle from the spawner's list, so no particle is fed twice. The
    // caller must not feed more than the level holds.
    LiquidParticle* Feed(StarManager& star) {
        LiquidParticle* p = spawner->Particles()[next++];
        star.OnTriggerEnter2D(p->GetNode());
        game.sim.Frames(1);
        return p;
    }

    // Declared before the game because members are built in this order, so the capture also covers
    // the game's start-up.
    LogCapture log;
    GameTest game;
    LiquidSpawner* spawner;
    int next = 0;
};

TEST(StarManagerTest, AStarAbsorbsSixParticlesFillingByAFifthAndCreditsOnce) {
    Stars s;
    StarManager* star = s.Star("Star");
    ASSERT_NE(star, nullptr);
    ParticleEffect* ripple = star->starRippleVFX;
    ASSERT_EQ(ripple, LevelManager::instance->starVFX);
    // The fill grows by 0.2 a particle and reaches 1.0 at the fifth, yet completion waits for the
    // sixth, which leaves the height at 1.0.
    for (int i = 1; i <= 5; ++i) {
        LiquidParticle* p = s.Feed(*star);
        EXPECT_FALSE(p->IsActive()) << i;
        EXPECT_NEAR(star->fill->localScale.y, 0.2f * i, 1e-6f) << i;
        EXPECT_FALSE(star->isCompleted) << i;
    }
    EXPECT_TRUE(ripple->IsPlaying());
    EXPECT_EQ(ripple->GetNode().GetPosition(), star->GetNode().GetPosition());
    LiquidParticle* sixth = s.Feed(*star);
    EXPECT_FALSE(sixth->IsActive());
    EXPECT_TRUE(star->isCompleted);
    EXPECT_EQ(star->fill->localScale.y, 1.0f);
    EXPECT_EQ(s.game.Get<TruckManager>()->newLevelStarRating, 0) << "credited when it has popped";

    // Full: water passes untouched and the ripple rests.
    ASSERT_TRUE(s.game.sim.AdvanceUntil([&] { return !ripple->IsPlaying(); }, 5));
    LiquidParticle* seventh = s.Feed(*star);
    EXPECT_TRUE(seventh->IsActive());
    EXPECT_FALSE(ripple->IsPlaying());
    s.game.sim.Advance(1);
    EXPECT_EQ(s.game.Get<TruckManager>()->newLevelStarRating, 1);
    EXPECT_EQ(s.log.Count("StarCollected : 1"), 1);
    EXPECT_EQ(s.log.Count("StarCollected : 2"), 0);
}

TEST(StarManagerTest, AStarNeedingFewerThanFourNeverCompletesAndKeepsAbsorbing) {
    Stars s;
    StarManager* star = s.Star("WeakStar");
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->requiredAmount, 3);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(s.Feed(*star)->IsActive()) << i;
    // The count stops at 4 and the fill at 4 x 0.2 = 0.8, although all ten particles were
    // absorbed.
    EXPECT_EQ(star->currentAmount, 4);
    EXPECT_NEAR(star->fill->localScale.y, 0.8f, 1e-6f);
    EXPECT_FALSE(star->isCompleted);
    s.game.sim.Advance(1);
    EXPECT_EQ(s.game.Get<TruckManager>()->newLevelStarRating, 0);
}

TEST(StarManagerTest, OnlyWaterFillsAStar) {
    Stars s;
    StarManager* star = s.Star("Star");
    Node* lava = s.game.GetScene().CreateNode("Lava");
    lava->tag = "Player";
    star->OnTriggerEnter2D(*lava);
    s.game.sim.Frames(1);
    EXPECT_TRUE(lava->IsActiveSelf());
    EXPECT_EQ(star->currentAmount, 0);
}

// Nothing is fed by hand here: the simulated water has to reach the star within six seconds.
TEST(StarManagerTest, WaterFlowingThroughAStarCreditsItExactlyOnce) {
    LogCapture log;
    GameTest game(StartOn("through-star"));
    game.sim.Advance(6);
    StarManager* star = game.Get<StarManager>();
    EXPECT_TRUE(star->isCompleted);
    EXPECT_EQ(star->currentAmount, 6);
    EXPECT_EQ(log.Count("StarCollected : 1"), 1);
    EXPECT_EQ(log.Count("StarCollected : 2"), 0);
}

}  // namespace
}  // namespace sluice::test
