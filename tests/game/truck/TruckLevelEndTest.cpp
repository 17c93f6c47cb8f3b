/*
 * Plays levels with real water and lava and checks how each one ends: won, failed for want of a
 * star, or failed by lava. playOnce marks the moment when a full truck decides the level, whether
 * won or lost, and isLevelNotCompleted tells the two apart. From there the tests step time to just
 * before and just after a delay, 5 s to the failed panel or 8 s to the drive-off. Lava that
 * arrives before the win ends the level without that decision.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/Gamedata.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// A missing node or a node without an AudioSource counts as silent, so a false result does not
// show that the node exists.
bool Playing(GameTest& game, const std::string& audioNode) {
    Node* n = game.Find(audioNode);
    auto* source = n ? n->GetComponent<AudioSource>() : nullptr;
    return source && source->IsPlaying();
}

TEST(TruckLevelEndTest, WaterThroughAStarWinsWithOneStarAndDrivesOff) {
    GameTest game(StartOn("through-star"));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 30));
    EXPECT_FALSE(truck->isLevelNotCompleted);
    EXPECT_TRUE(game.Shown("PreLevelCompletePanel"));
    EXPECT_TRUE(truck->leftConfetti->IsPlaying());
    EXPECT_TRUE(truck->rightConfetti->IsPlaying());
    EXPECT_TRUE(Playing(game, "LevelEnd")) << "the level-complete sound";
    // Ten seconds cover the 8 s wait and the drive of about one second, so the completed panel is
    // up.
    game.sim.Advance(10);
    auto summary = game.Summary();
    EXPECT_EQ(summary["result"], "won");
    EXPECT_EQ(summary["rating"], 1);
    EXPECT_EQ(summary["panel"], "completed");
    EXPECT_EQ(Gamedata::GetRatingLevel(Gamedata::RatingKey(0)), 1);
    EXPECT_FALSE(truck->digSand);
}

// A player who taps during the celebration gets the drive-off at once and Next soon after;
// the rating is stored as it would be at the end of the wait.
TEST(TruckLevelEndTest, ATapAfterTheWinShowsNextWithinThreeSeconds) {
    GameTest game(StartOn("through-star", 0, {{"gameStart", 1}}));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 30));
    ASSERT_TRUE(game.Shown("PreLevelCompletePanel"));
    float won = game.engine.GetTime().time;
    game.sim.Advance(0.5f);
    game.sim.Tap({270, 820});
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("Next"); }, 3));
    // The wait above starts half a second after the win and may last 3 s, which alone would allow
    // 3.5 s. This holds the whole time since the win under 3 s.
    EXPECT_LT(game.engine.GetTime().time - won, 3.0f);
    EXPECT_TRUE(truck->hasTruckDroveOff);
    EXPECT_FLOAT_EQ(truck->truck->localPosition.x, 8);
    EXPECT_TRUE(game.Shown("LevelCompletedPanel"));
    EXPECT_FALSE(game.Shown("PreLevelCompletePanel"));
    EXPECT_EQ(Gamedata::GetRatingLevel(Gamedata::RatingKey(0)), 1);
    EXPECT_EQ(game.Summary()["panel"], "completed");
    // The delayed drive-off that the tap overtook changes nothing.
    game.sim.Advance(9);
    // The nine seconds carry the game past the 8 s mark, where the delayed drive-off falls due.
    // The truck must still stand at 8, the end of its drive.
    EXPECT_FLOAT_EQ(truck->truck->localPosition.x, 8);
    EXPECT_EQ(game.Summary()["panel"], "completed");
}

TEST(TruckLevelEndTest, TheDriveOffStartsEightSecondsAfterTheWinWithTheLoadOnBoard) {
    GameTest game(StartOn("through-star", 0, {{"gameStart", 1}}));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 30));
    // The two steps stop at 7.9 s and 8.1 s after the win, on either side of the 8 s delay.
    game.sim.Advance(7.9f);
    EXPECT_FALSE(truck->hasTruckDroveOff);
    EXPECT_TRUE(game.Shown("TruckTriggers"));
    game.sim.Advance(0.2f);
    ASSERT_TRUE(truck->hasTruckDroveOff);
    EXPECT_FALSE(game.Shown("TruckTriggers"));
    EXPECT_TRUE(game.Shown("Smoke"));
    EXPECT_TRUE(Playing(game, "Main")) << "the drive-off sound";
    // Each collected particle has to be kinematic and a child of the truck, so that it moves with
    // the truck and is not left to the physics.
    int frozen = 0;
    for (Node* n : truck->collectedWPObj) {
        auto* body = n->GetComponent<Rigidbody2D>();
        if (body && body->IsKinematic() && n->GetParent() == truck->truck) ++frozen;
    }
    EXPECT_EQ(frozen, static_cast<int>(truck->collectedWPObj.size()));
    // With an empty list the comparison above would hold as 0 equal to 0, so some load is
    // required.
    EXPECT_FALSE(truck->collectedWPObj.empty());

    // At about 8.6 s the truck is under way and the panel is still hidden; at about 9.2 s it has
    // arrived. hasTruckDroveOff therefore turns true at the start of the drive, not at its end.
    game.sim.Advance(0.5f);
    EXPECT_GT(truck->truck->localPosition.x, 0.5f);
    EXPECT_FALSE(game.Shown("LevelCompletedPanel"));
    game.sim.Advance(0.6f);
    EXPECT_FLOAT_EQ(truck->truck->localPosition.x, 8);
    EXPECT_FALSE(game.Shown("Smoke"));
    EXPECT_TRUE(game.Shown("LevelCompletedPanel"));
    EXPECT_FALSE(game.Shown("PreLevelCompletePanel"));
    EXPECT_FALSE(game.Shown("CommonPanel"));
    EXPECT_EQ(truck->levelIndexText->GetText(), "LEVEL 1");
    EXPECT_FALSE(truck->digSand);
    // A second drive-off, from a control, does nothing.
    truck->AnimateTruck();
    game.sim.Advance(1);
    EXPECT_FLOAT_EQ(truck->truck->localPosition.x, 8);
}

TEST(TruckLevelEndTest, WaterThatMissesTheStarFailsFiveSecondsAfterTheTruckIsFull) {
    GameTest game(StartOn("past-star"));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 30));
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    EXPECT_FALSE(game.Shown("PreLevelCompletePanel"));
    EXPECT_FALSE(truck->leftConfetti->IsPlaying());
    EXPECT_FALSE(Playing(game, "LevelEnd"));
    EXPECT_TRUE(truck->isLevelNotCompleted);
    // The failed panel and its stars are absent at 4.9 s after the decision and present at 5.1 s.
    game.sim.Advance(4.9f);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    EXPECT_FALSE(game.Shown("FailStar1"));
    game.sim.Advance(0.2f);
    EXPECT_TRUE(game.Shown("LevelFailedPanel"));
    for (const char* star : {"FailStar1", "FailStar2", "FailStar3"})
        EXPECT_TRUE(game.Shown(star)) << star;
    EXPECT_FALSE(game.Shown("InLevelPanel"));
    EXPECT_FALSE(game.Shown("CommonPanel"));
    EXPECT_EQ(game.Summary()["result"], "failed");
    EXPECT_EQ(game.Summary()["panel"], "failed");
    // The truck never drives off.
    game.sim.Advance(10);
    // About 15 s have passed since the decision, well beyond the 8 s after which a won level
    // drives off.
    EXPECT_FALSE(truck->hasTruckDroveOff);
    EXPECT_FLOAT_EQ(truck->truck->localPosition.x, 0);
}

// The lowest particle of a spawner, world height.
float Lowest(LiquidSpawner* spawner) {
    // The start value lies above any level, so a spawner without particles never counts as having
    // reached the truck.
    float y = 1e9f;
    for (LiquidParticle* p : spawner->Particles()) y = std::min(y, p->GetNode().GetPosition().y);
    return y;
}

// The result is null when the name or the component is missing. Lowest needs a real spawner, so
// the name has to exist in the loaded level.
LiquidSpawner* Spawner(GameTest& game, const std::string& name) {
    Node* n = game.Find(name);
    return n ? n->GetComponent<LiquidSpawner>() : nullptr;
}

constexpr float kInsideTruck = -7.8f;  // below the trigger area

TEST(TruckLevelEndTest, LavaBeforeTheWinFailsAtOnceAndStopsTheCount) {
    GameTest game(StartOn("lava-first"));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->isLavaInsideTruck; }, 10));
    EXPECT_TRUE(game.Shown("LevelFailedPanel"));
    EXPECT_EQ(truck->collectedWPCount, 0);
    // The water follows into the truck, uncounted.
    ASSERT_TRUE(
        game.sim.AdvanceUntil([&] { return Lowest(Spawner(game, "Pool")) < kInsideTruck; }, 10));
    // Some water is already below the trigger area, and three more seconds let more follow. A
    // count still at 0 therefore means that counting has stopped, not that no water came.
    game.sim.Advance(3);
    EXPECT_EQ(truck->collectedWPCount, 0);
    EXPECT_FALSE(truck->playOnce);
    EXPECT_EQ(game.Summary()["result"], "failed");
    EXPECT_EQ(game.Summary()["fail_cause"], "lava");
}

TEST(TruckLevelEndTest, LavaAfterTheWinChangesNothing) {
    GameTest game(StartOn("lava-late"));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    LiquidSpawner* lava = Spawner(game, "Lava");
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 10));
    ASSERT_FALSE(truck->isLevelNotCompleted);
    // The test is only meaningful if the win comes before the lava, so its lowest particle must
    // still be above the truck at this moment.
    ASSERT_GT(Lowest(lava), -7.0f) << "the lava is still on its way";
    // The limit of 7 s keeps the lava's arrival before the drive-off at 8 s, while the truck is
    // still in place to receive it.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return Lowest(lava) < kInsideTruck; }, 7));
    EXPECT_FALSE(truck->isLavaInsideTruck);
    EXPECT_FALSE(game.Shown("LevelFailedPanel"));
    game.sim.Advance(10);
    EXPECT_EQ(game.Summary()["panel"], "completed");
    EXPECT_TRUE(game.Summary()["fail_cause"].is_null());
}

// The fullest levels' load, poured straight in, settles with no particle above the truck's
// drawn sides (whose top its walls share).
TEST(TruckLevelEndTest, AFullLoadSettlesInsideTheTrucksDrawnSides) {
    GameTest game(StartOn("truck-load", 0, {{"gameStart", 1}}));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 30));
    // Six seconds let the load settle and still end before the drive-off, as the next line
    // confirms.
    game.sim.Advance(6);
    ASSERT_FALSE(truck->hasTruckDroveOff);
    constexpr float kSidesTop = -7.66f, kInnerHalfWidth = 1.34f;
    float truckX = truck->truck->GetPosition().x;
    int inside = 0;
    for (LiquidParticle* p : Spawner(game, "Pool")->Particles()) {
        // Particles taken out of play are skipped, since their positions say nothing about the
        // settled load.
        if (!p->IsActive()) continue;
        Vec2 at = p->GetNode().GetPosition().XY();
        ASSERT_LT(std::fabs(at.x - truckX), kInnerHalfWidth + 0.01f) << "spilled to " << at.x;
        // The particle's upper edge is compared, not its centre. With a radius of 0.1, a centre at
        // -7.75 puts the edge at -7.65, which passes because the limit with its tolerance is
        // -7.64.
        EXPECT_LE(at.y + p->GetRadius(), kSidesTop + 0.02f) << "at " << at.x << ", " << at.y;
        ++inside;
    }
    EXPECT_GE(inside, 36);  // all but those the star keeps
}

}  // namespace
}  // namespace sluice::test
