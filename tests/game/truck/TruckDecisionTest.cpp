/*
 * Feeds the truck particle exits one by one and checks at which of them it decides, how far its
 * base sinks, when the rating starts and when particles leave play. The Truck helper starts the
 * sealed level, sets the required number and the stars, and calls OnTriggerExit2D itself, which
 * makes each count exact. Exit then runs a frame, because the decision falls at the end of the
 * frame in which the exit happened.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/truck/TruckManager.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// The sealed level: no water reaches the truck by itself, so every exit here is one the test
// makes, one per frame, as the truck's trigger area would report it.
struct Truck {
    explicit Truck(float required, int stars = 0) : game(StartOn("sealed", 0, {{"gameStart", 1}})) {
        // The first frame lets the level start up before the required number is set, so start-up
        // code cannot overwrite it.
        game.sim.Frames(1);
        truck = game.Get<TruckManager>();
        truck->thisRequiredWPCount = required;
        for (int i = 0; i < stars; ++i) truck->CollectLevelStar();
    }
    Node& NewParticle() {
        Node* n = game.GetScene().CreateNode("TestDrop");
        // The tag is what makes a node count as water for the truck; the node has no
        // LiquidParticle of its own.
        n->tag = "Metaball_liquid";
        return *n;
    }
    void Exit(Node& particle) {
        truck->OnTriggerExit2D(particle);
        game.sim.Frames(1);
    }
    float BaseY() const { return truck->truckBase->localPosition.y; }

    GameTest game;
    TruckManager* truck;
};

TEST(TruckDecisionTest, TheDecisionComesAtTheExitWhoseBaseSinksPastTheMark) {
    struct Case {
        float required;
        int decidingExit;
    };
    // The base stands at -8 - 1.24 * exits / required, and the decision needs it below -9.23. For
    // 125 required, exit 124 gives -8 - 1.24 * 0.992 = -9.23008, which is past the mark one exit
    // early. For 200, exit 198 gives -9.2276 and exit 199 gives -9.2338. For 50, exit 49 reaches
    // only -9.2152, so all 50 are needed.
    for (Case c : {Case{50, 50}, Case{124, 124}, Case{125, 124}, Case{200, 199}}) {
        SCOPED_TRACE(c.required);
        Truck t(c.required);
        Node& drop = t.NewParticle();
        int decided = 0;
        // One exit more than required is allowed, so a late decision shows up as a wrong number
        // and a missing one as 0.
        for (int exit = 1; exit <= c.required + 1 && !decided; ++exit) {
            t.Exit(drop);
            if (t.truck->playOnce) decided = exit;
        }
        EXPECT_EQ(decided, c.decidingExit);
        EXPECT_LT(t.BaseY(), -9.23f);
    }
}

TEST(TruckDecisionTest, TheBaseSinksWithTheLoadFromMinusEightToMinusNinePointTwoFour) {
    Truck t(40);
    EXPECT_FLOAT_EQ(t.BaseY(), -8);
    Node& drop = t.NewParticle();
    for (int i = 0; i < 10; ++i) t.Exit(drop);
    // Ten of 40 exits are a quarter of the load: 1.24 * 0.25 = 0.31, so the base is at -8.31.
    EXPECT_NEAR(t.BaseY(), -8 - 1.24f * 0.25f, 1e-5f);
    for (int i = 0; i < 30; ++i) t.Exit(drop);
    EXPECT_NEAR(t.BaseY(), -9.24f, 1e-5f);
    for (int i = 0; i < 5; ++i) t.Exit(drop);
    EXPECT_NEAR(t.BaseY(), -9.24f, 1e-5f) << "past full the base stays";
}

TEST(TruckDecisionTest, AFullTruckWithAStarWaitsForTheNextExitToShowTheRating) {
    Truck t(50, 1);
    Node& drop = t.NewParticle();
    Text* count = t.truck->waterparticleCountText;
    for (int i = 0; i < 49; ++i) t.Exit(drop);
    EXPECT_EQ(count->GetText(), "1");
    EXPECT_TRUE(count->GetNode().IsActiveSelf());

    // The trigger is called directly, without Exit's frame, to see the state between the 50th exit
    // and the end of its frame.
    t.truck->OnTriggerExit2D(drop);
    EXPECT_FALSE(count->GetNode().IsActiveSelf()) << "hidden at once";
    EXPECT_FALSE(t.truck->playOnce) << "decided at the end of the frame";
    t.game.sim.Frames(1);
    EXPECT_TRUE(t.truck->playOnce);
    EXPECT_FALSE(t.truck->isLevelNotCompleted);
    EXPECT_TRUE(t.game.Shown("PreLevelCompletePanel"));
    EXPECT_FALSE(t.game.Shown("InLevelPanel"));
    EXPECT_FALSE(t.game.Shown("TinyStar1"));
    EXPECT_EQ(t.truck->perfectText->GetText(), "");

    // No 51st exit: the truck still drives off 8 s after the decision.
    t.game.sim.Advance(7.9f);
    EXPECT_FALSE(t.truck->hasTruckDroveOff);
    t.game.sim.Advance(0.2f);
    EXPECT_TRUE(t.truck->hasTruckDroveOff);
    t.game.sim.Advance(1.1f);
    EXPECT_TRUE(t.game.Shown("LevelCompletedPanel"));
    EXPECT_FALSE(t.game.Shown("TinyStar1"));
}

TEST(TruckDecisionTest, TheFirstExitBeyondTheRequiredNumberStartsTheRating) {
    Truck t(50, 1);
    Node& drop = t.NewParticle();
    for (int i = 0; i < 50; ++i) t.Exit(drop);
    EXPECT_FALSE(t.game.Shown("TinyStar1"));
    t.Exit(drop);
    EXPECT_TRUE(t.game.Shown("TinyStar1"));
    EXPECT_EQ(t.truck->perfectText->GetText(), "GOOD!");
}

TEST(TruckDecisionTest, FromThe81stCountedExitOnEachParticleLeavesPlay) {
    Truck t(200);
    std::vector<Node*> drops;
    for (int i = 0; i < 82; ++i) {
        // The exit numbered 81 belongs to index 80. With 200 required, 82 exits leave the level
        // undecided, so only the count can take particles out of play.
        drops.push_back(&t.NewParticle());
        t.Exit(*drops.back());
    }
    for (int i = 0; i < 80; ++i) EXPECT_TRUE(drops[i]->IsActiveSelf()) << i;
    EXPECT_FALSE(drops[80]->IsActiveSelf());
    EXPECT_FALSE(drops[81]->IsActiveSelf());
    EXPECT_EQ(t.truck->collectedWPObj.size(), 82u);
}

TEST(TruckDecisionTest, AParticleLeavingTwiceCountsTwiceAndSplashesOnce) {
    Truck t(40);
    // A particle from the spawner is needed here, since isInsideTruck belongs to LiquidParticle
    // and NewParticle's nodes have none.
    LiquidParticle* particle = t.game.Get<LiquidSpawner>()->Particles().front();
    ParticleEffect* splash = t.truck->waterSplashVFX;
    ASSERT_FALSE(particle->isInsideTruck);
    t.Exit(particle->GetNode());
    EXPECT_TRUE(particle->isInsideTruck);
    EXPECT_TRUE(splash->IsPlaying());
    // The first splash has to end before the second exit, or a restarted splash could not be told
    // from one still running.
    ASSERT_TRUE(t.game.sim.AdvanceUntil([&] { return !splash->IsPlaying(); }, 5));
    t.Exit(particle->GetNode());
    EXPECT_FALSE(splash->IsPlaying());
    EXPECT_EQ(t.truck->collectedWPCount, 2);
    // The count goes up with each exit, but the list holds each particle once. The caption follows
    // the count: 40 - 2 = 38.
    EXPECT_EQ(t.truck->collectedWPObj.size(), 1u);
    EXPECT_EQ(t.truck->waterparticleCountText->GetText(), "38");
}

TEST(TruckDecisionTest, OtherCollidersAreIgnored) {
    Truck t(40);
    Node& rock = t.NewParticle();
    rock.tag = "GreyWater";
    t.Exit(rock);
    EXPECT_EQ(t.truck->collectedWPCount, 0);
    EXPECT_TRUE(t.truck->collectedWPObj.empty());
}

}  // namespace
}  // namespace sluice::test
