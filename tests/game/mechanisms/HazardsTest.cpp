/*
 * Runs small test levels of the whole game in simulated time and checks what becomes of liquid
 * particles at lava, hot spikes, sinks and grey water, and which reason a failed run gives. Each
 * test builds its own GameTest, moves it on by frames, seconds or until a condition holds, then
 * reads components, captured log lines and the run summary. The lava tests count reactions by
 * their log lines and compare that with the particles left, the steam and the sizzle. The sink
 * tests work close to the limits where a level turns to failed, and the last tests tie each cause
 * in the summary to the text on the panel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/core/ObjectPooling.h"
#include "game/mechanisms/HotSpikes.h"
#include "game/mechanisms/LavaEvents.h"
#include "game/mechanisms/SpilledWaterRemover.h"
#include "game/mechanisms/WaterMergeController.h"
#include "game/truck/TruckManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/Script.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// The reference points into the game's scene, so it is good only while that GameTest lives.
LiquidSpawner& Spawner(GameTest& game, const std::string& name) {
    Node* n = game.Find(name);
    EXPECT_NE(n, nullptr) << name;
    return *n->GetComponent<LiquidSpawner>();
}

// A level without the Sizzle node answers false, just as one whose sound is not playing.
bool SizzleRequested(GameTest& game) {
    Node* n = game.Find("Sizzle");
    return n && n->GetComponent<AudioSource>()->IsPlaying();
}

// Counts the dispatcher's own list of puffs, so the answer can't exceed the size of that pool.
int PlayingSteam(GameTest& game) {
    auto* events = game.Get<LavaEvents>();
    return static_cast<int>(std::count_if(events->steamP.begin(), events->steamP.end(),
                                          [](ParticleEffect* e) { return e->IsPlaying(); }));
}

TEST(LavaTest, WaterAndLavaDestroyEachOtherPairwiseWithSteamFromThePool) {
    LogCapture log;
    GameTest game(StartOn("lava-water"));
    LiquidSpawner& lava = Spawner(game, "Lava");
    LiquidSpawner& water = Spawner(game, "Pool");
    // One frame lets the level start and its spawners fill before the starting counts are read.
    game.sim.Frames(1);
    ASSERT_EQ(lava.ActiveCount(), 100);
    ASSERT_EQ(water.ActiveCount(), 160);
    Node& dispatcher = game.Get<LavaEvents>()->GetNode();
    ASSERT_EQ(dispatcher.Children().size(), 8u) << "the scene's puff and seven copies";

    int mostSteam = 0;
    bool sizzled = false;
    // Four seconds at 60 frames a second. Steam and sizzle are short-lived, so they are sampled on
    // each frame; a look at the end alone could miss them.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        game.sim.Frames(1);
        mostSteam = std::max(mostSteam, PlayingSteam(game));
        sizzled = sizzled || SizzleRequested(game);
    }
    // Each reaction writes one Lava line, which makes the log an independent count. With 100 lava
    // against 160 water, 100 reactions leave no lava and 60 water, and 160 - 60 gives the 100
    // again.
    int reactions = log.Count("Lava");
    EXPECT_EQ(lava.ActiveCount(), 0) << "the water outnumbers the lava";
    EXPECT_EQ(reactions, 100);
    EXPECT_EQ(160 - water.ActiveCount(), reactions) << "one water particle for each of lava";
    EXPECT_GT(mostSteam, 1);
    EXPECT_TRUE(sizzled);
    EXPECT_EQ(dispatcher.Children().size(), 8u) << "no puff is made during play";
    // A puff shown at a particle's place must still be a child of the dispatcher, or the count of
    // eight children would not hold.
    for (ParticleEffect* e : game.Get<LavaEvents>()->steamP)
        EXPECT_EQ(e->GetNode().GetParent(), &dispatcher);
}

// The dispatcher's rules, reported by a pair of particles of the lava level before they meet.
TEST(LavaTest, OnlyWaterOrGreyWaterFromItsOwnSideReactsWithLava) {
    // The first tag goes on the particle that is passed first to OnCollideLava, the second on the
    // other one.
    struct Case {
        const char* first;
        const char* second;
        bool reacts;
    };
    // Order matters only for grey water: it reacts when it comes first and lava second, but not
    // the other way round. Plain water reacts with lava in either order. Two particles of the same
    // kind, or water and sand, leave each other alone.
    const Case cases[] = {
        {"Metaball_liquid", "Player", true}, {"Player", "Metaball_liquid", true},
        {"GreyWater", "Player", true},       {"Player", "GreyWater", false},
        {"Player", "Player", false},         {"Metaball_liquid", "Metaball_liquid", false},
        {"Metaball_liquid", "Sand", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        LogCapture log;
        // A fresh log and game for each case keep the particles, steam and log lines of one pair
        // out of the next pair's counts.
        GameTest game(StartOn("lava-water"));
        game.sim.Frames(1);
        Node& a = Spawner(game, "Pool").Particles()[0]->GetNode();
        Node& b = Spawner(game, "Lava").Particles()[0]->GetNode();
        // The tags are overwritten, so the spawner a particle came from does not decide its kind
        // here.
        a.tag = c.first;
        b.tag = c.second;
        // The dispatcher is called directly, so the outcome rests on the two tags and not on a
        // physical contact.
        CallInFrame(game, [&] { game.Get<LavaEvents>()->OnCollideLava(a, b); });
        // Both particles go or both stay; a reaction that removed just one would break the
        // pairwise count in the level test.
        EXPECT_EQ(!a.IsActiveSelf(), c.reacts);
        EXPECT_EQ(!b.IsActiveSelf(), c.reacts);
        EXPECT_EQ(log.Count("Lava"), c.reacts ? 1 : 0);
        EXPECT_EQ(PlayingSteam(game), c.reacts ? 1 : 0);
        EXPECT_EQ(SizzleRequested(game), c.reacts);
    }
}

// Ten pairs are reported against a pool of eight puffs. The first eight use up the pool and the
// last two find none free, yet all ten pairs must still vanish and be logged.
TEST(LavaTest, WithEveryPuffShowingLavaAndWaterStillGoWithTheSizzle) {
    LogCapture log;
    GameTest game(StartOn("lava-water"));
    game.sim.Frames(1);
    auto& water = Spawner(game, "Pool").Particles();
    auto& lava = Spawner(game, "Lava").Particles();
    // All ten reports come inside one call, so no puff has time to finish and be used again.
    CallInFrame(game, [&] {
        for (int i = 0; i < 10; ++i)
            game.Get<LavaEvents>()->OnCollideLava(lava[i]->GetNode(), water[i]->GetNode());
    });
    EXPECT_EQ(log.Count("Lava"), 10);
    EXPECT_EQ(PlayingSteam(game), 8);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(lava[i]->IsActive());
        EXPECT_FALSE(water[i]->IsActive());
    }
    EXPECT_TRUE(SizzleRequested(game));
    // The first puff is shown where the reporting lava particle was.
    Vec3 puff = game.Get<LavaEvents>()->steamP[0]->GetNode().GetPosition();
    // A particle that was switched off keeps its last position, so it can still be compared with
    // the puff.
    EXPECT_NEAR(puff.x, lava[0]->GetNode().GetPosition().x, 1e-4f);
    EXPECT_NEAR(puff.y, lava[0]->GetNode().GetPosition().y, 1e-4f);
}

// The fill is set to green twice. Three frames, about 0.05 s, are too few for the lava colour to
// come back; by about 0.2 s it has. The second green is gone after another 0.12 s, which shows
// that the colour is put back repeatedly and not just once at the start.
TEST(LavaTest, LavaKeepsItsColourFromATenthOfASecondOn) {
    GameTest game(StartOn("lava-water"));
    LiquidSpawner& lava = Spawner(game, "Lava");
    lava.SetFillColor({0, 1, 0, 1});
    game.sim.Frames(3);
    EXPECT_EQ(lava.GetFillColor(), Color(0, 1, 0, 1));
    game.sim.Advance(0.15f);
    EXPECT_NEAR(lava.GetFillColor().r, 1.0f, 1e-6f);
    EXPECT_NEAR(lava.GetFillColor().g, 0.32f, 1e-6f);
    lava.SetFillColor({0, 1, 0, 1});
    game.sim.Advance(0.12f);
    EXPECT_NEAR(lava.GetFillColor().g, 0.32f, 1e-6f);
}

// Within a shade of the colour: the water's surface lightens and darkens its fill with depth.
bool HasColor(const RenderList::Item& item, Color c) {
    // The margin applies to red, green and blue separately; alpha is not compared.
    constexpr float kShade = 0.05f;
    // One matching vertex is enough, so an item that mixed both liquids would match both colours.
    // The surface test relies on this to notice a shared surface.
    for (const Vertex2D& v : item.vertices)
        if (std::fabs(v.color.r - c.r) < kShade && std::fabs(v.color.g - c.g) < kShade &&
            std::fabs(v.color.b - c.b) < kShade)
            return true;
    return false;
}

TEST(LavaTest, LavaDrawsAsItsOwnGlowingSurfaceApartFromTheWater) {
    GameTest game(StartOn("lava-water"));
    // By now the lava has taken its own colour, which happens about a tenth of a second in;
    // reading the fill earlier could give another one.
    game.sim.Advance(0.2f);
    Color lava = Spawner(game, "Lava").GetFillColor();
    Color water = Spawner(game, "Pool").GetFillColor();
    RenderList list;
    Renderer::Collect(game.engine, list);
    int lavaItems = 0, waterItems = 0, halos = 0;
    for (const RenderList::Item& item : list.Items()) {
        if (item.layer != RenderList::Layer::World) continue;
        bool hasLava = HasColor(item, lava), hasWater = HasColor(item, water);
        EXPECT_FALSE(hasLava && hasWater) << "one surface for both liquids";
        lavaItems += hasLava;
        waterItems += hasWater;
        // A halo is an additive item whose first vertex is strongly red with little blue. The
        // check for an empty item must come before the first vertex is read. Each true result adds
        // one.
        halos += item.blend == RenderList::Blend::Additive && !item.vertices.empty() &&
                 item.vertices[0].color.r > 0.9f && item.vertices[0].color.b < 0.2f;
    }
    EXPECT_EQ(lavaItems, 1);
    EXPECT_EQ(waterItems, 1);
    EXPECT_EQ(halos, 1) << "the lava's glow";
}

TEST(HotSpikeTest, TheSpikeBoilsWaterAwayWithSmokeAndTheSlabShrinksOnce) {
    LogCapture log;
    GameTest game(StartOn("hot-spike"));
    Node* slab = game.Find("Slab");
    ASSERT_NE(slab, nullptr);
    // The smoke belongs to the spike's component, so it is reached through that and not by a node
    // name.
    ParticleEffect* smoke = game.Find("Spike")->GetComponent<HotSpikes>()->SmokeParticles;
    ASSERT_NE(smoke, nullptr);
    float lastScale = slab->localScale.x;
    bool grew = false, smoked = false;
    int waterBefore = Spawner(game, "Pool").count;
    // Eight seconds of play. The slab's width is compared with the frame before, with a small
    // margin for rounding, so a shrink that restarted from full size would show up as growth even
    // if the final size were right.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        game.sim.Frames(1);
        grew = grew || slab->localScale.x > lastScale + 1e-6f;
        lastScale = slab->localScale.x;
        smoked = smoked || smoke->IsPlaying();
    }
    EXPECT_FALSE(grew) << "the shrink never starts again";
    EXPECT_NEAR(slab->localScale.x, 0.15f, 1e-5f);
    int boiled = log.Count("HOT SPIKES!");
    EXPECT_GT(boiled, 0);
    EXPECT_TRUE(smoked);
    // Each particle can boil away once at most, so the log can't hold more lines than the pool had
    // water.
    EXPECT_LE(boiled, waterBefore);
    auto summary = game.Summary();
    EXPECT_EQ(summary["result"], "won") << "the rest of the water gets past both";
}

TEST(HotSpikeTest, ASpikeNotTaggedHotSpikeLetsWaterPass) {
    LogCapture log;
    GameTest game(StartOn("hot-spike"));
    // Only the tag differs from the test above, and it is cleared before the first frame. Water in
    // the truck then proves that the level really ran, so the zero count isn't just water that
    // never moved.
    game.Find("Spike")->tag = "";
    game.sim.Advance(6);
    EXPECT_EQ(log.Count("HOT SPIKES!"), 0);
    EXPECT_GT(game.Get<TruckManager>()->collectedWPCount, 0);
}

// `lost` water falls into the sink, `kept` water rests apart from it.
struct SinkCase {
    const char* folder;
    // Counted from 1, while StartOn takes an index from 0, hence the level - 1 at the call.
    int level;
    int kept;
    bool fails;
    // Null where the level goes on; it is read only when fails is true.
    const char* cause;
};

// A failing case names itself.
void PrintTo(const SinkCase& c, std::ostream* out) {
    *out << c.folder << " level " << c.level;
}

class SinkTest : public ::testing::TestWithParam<SinkCase> {};

TEST_P(SinkTest, TheLevelFailsOnlyWhenTooLittleWaterIsLeft) {
    const SinkCase& c = GetParam();
    GameTest game(StartOn(c.folder, c.level - 1));
    LiquidSpawner& lost = Spawner(game, "Lost");
    // First all the lost water has to be gone, within 6 s. The further 6 s give a failure time to
    // come, so a result of running means that none came.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return lost.ActiveCount() == 0; }, 6));
    game.sim.Advance(6);
    EXPECT_EQ(Spawner(game, "Kept").ActiveCount(), c.kept);
    auto summary = game.Summary();
    EXPECT_EQ(summary["result"], c.fails ? "failed" : "running");
    if (c.fails)
        EXPECT_EQ(summary["fail_cause"], c.cause);
    else
        EXPECT_TRUE(summary["fail_cause"].is_null());
}

// The drain and spill rows sit on both sides of their limits: the drain fails with 4 particles
// kept but not with 5, the spill with 10 but not with 11. A limit moved by one turns a row red.
INSTANTIATE_TEST_SUITE_P(Sinks, SinkTest,
                         ::testing::Values(SinkCase{"drain", 1, 4, true, "drain"},
                                           SinkCase{"drain", 2, 5, false, nullptr},
                                           SinkCase{"spill", 1, 11, false, nullptr},
                                           SinkCase{"spill", 2, 10, true, "spill"},
                                           SinkCase{"delete", 1, 5, false, nullptr}));

TEST(SinkTest, TheSpillZoneFailsTheLevelAtItsLimitNotBefore) {
    GameTest game(StartOn("spill", 1));
    auto* zone = game.Get<SpilledWaterRemover>();
    ASSERT_NE(zone, nullptr);
    // Several particles can enter in one frame and carry the count past 29, so the wait accepts
    // more and the check below runs only when it stopped at exactly 29.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return zone->spilledWaterParticles >= 29; }, 6));
    if (zone->spilledWaterParticles == 29) {
        EXPECT_EQ(game.Summary()["result"], "running") << "one short of 40 tracked - 10";
    }
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return zone->spilledWaterParticles == 30; }, 6));
    // The result is read one frame after the thirtieth particle, so the failure has time to reach
    // the summary.
    game.sim.Frames(1);
    EXPECT_EQ(game.Summary()["result"], "failed");
    EXPECT_EQ(game.Get<LevelManager>()->blueWaterDrops.size(), 40u)
        << "the spill zone does not count the water again";
}

TEST(SinkTest, TheDrainShowsOneSplashAtATimeFromThePoolAndRecountsWhenItEnds) {
    GameTest game(StartOn("drain"));
    auto* pool = game.Get<ObjectPooling>();
    ASSERT_NE(pool, nullptr);
    auto* level = game.Get<LevelManager>();
    ASSERT_NE(level, nullptr);
    // The list holds the splashes not in use: four at rest, three while one is showing, four again
    // when it has gone back.
    ASSERT_EQ(pool->poolList.size(), 4u);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return pool->poolList.size() == 3; }, 4));
    size_t childrenWhileShowing = pool->GetNode().Children().size();
    size_t trackedBefore = level->blueWaterDrops.size();
    EXPECT_EQ(trackedBefore, 34u);
    // Recounted when the splash goes back, 1.5 s after it came.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return pool->poolList.size() == 4; }, 1.6f));
    // The tracked count falls only now, although water was already going down the drain while the
    // splash showed.
    EXPECT_LT(level->blueWaterDrops.size(), trackedBefore);
    EXPECT_EQ(pool->GetNode().Children().size(), childrenWhileShowing) << "the pool did not grow";
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["result"] == "failed"; }, 10));
    EXPECT_EQ(game.Summary()["fail_cause"], "drain");
}

TEST(SinkTest, ADrainWithoutASplashStillSwallowsWaterButNeverRecounts) {
    GameTest game(StartOn("drain"));
    auto* pool = game.Get<ObjectPooling>();
    ASSERT_NE(pool, nullptr);
    // Growth must be off before the loop empties the pool; otherwise the pool could go on making
    // splashes and the loop might not end.
    pool->willGrow = false;
    CallInFrame(game, [&] {
        while (pool->PlaceIntoScene()) {
        }
    });
    LiquidSpawner& lost = Spawner(game, "Lost");
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return lost.ActiveCount() == 0; }, 6));
    game.sim.Advance(6);
    // All the lost water is gone, yet the list still holds the 34 counted at the start. With no
    // recount the level runs on, where the same start with splashes fails.
    EXPECT_EQ(game.Get<LevelManager>()->blueWaterDrops.size(), 34u) << "counted at 1 s only";
    EXPECT_EQ(game.Summary()["result"], "running");
}

TEST(GreyWaterTest, HeldUntilTouchedThenWokenAndCountedByTheTruck) {
    GameTest game(StartOn("grey-water"));
    LiquidSpawner& grey = Spawner(game, "Grey");
    game.sim.Frames(1);
    // The starting heights are kept so that after nearly three seconds each grey particle can be
    // shown to have stayed where it was, still kinematic and still tagged as grey.
    std::vector<Vec3> start;
    for (LiquidParticle* p : grey.Particles()) start.push_back(p->GetNode().GetPosition());
    game.sim.Advance(2.9f);
    for (size_t i = 0; i < start.size(); ++i) {
        Node& n = grey.Particles()[i]->GetNode();
        EXPECT_EQ(n.tag, "GreyWater");
        EXPECT_NEAR(n.GetPosition().y, start[i].y, 1e-4f);
        EXPECT_TRUE(grey.Particles()[i]->GetRigidbody()->IsKinematic());
    }
    auto* merge = game.Get<WaterMergeController>();
    ASSERT_NE(merge, nullptr);
    EXPECT_FALSE(merge->isActive);

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(TestLevels("grey-water") + "/wake.script", error)) << error;
    game.sim.UseScript(std::move(script));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return merge->isActive; }, 3));
    // The first waking counts the water again a second later, grey water that woke included.
    auto* level = game.Get<LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->blueWaterDrops.size(), 30u);
    // A little over the one-second delay, so the recount has happened when the list is read.
    game.sim.Advance(1.05f);
    EXPECT_GT(level->blueWaterDrops.size(), 30u);
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return !truck->isLevelNotCompleted; }, 12));
    int wokenInTruck = 0;
    for (Node* n : truck->collectedWPObj) {
        auto* p = n->GetComponent<LiquidParticle>();
        // The truck holds ordinary water too; only particles from the grey spawner say anything
        // about waking.
        if (p->GetSpawner() != &grey) continue;
        ++wokenInTruck;
        // Waking gives a grey particle both the tag and the colour of ordinary water.
        EXPECT_EQ(n->tag, "Metaball_liquid");
        EXPECT_EQ(p->GetColor(), merge->waterColor);
    }
    EXPECT_GT(wokenInTruck, 0);
    EXPECT_EQ(game.Summary()["result"], "won");
}

// Each way a run can end in the failed panel says why, there and in the summary line.
TEST(FailCauseTest, TheFailedPanelSaysWhy) {
    // The cause is the word in the summary, the line is the text the player reads, and the store
    // holds saved values the game starts with.
    struct Case {
        const char* folder;
        int level;
        std::map<std::string, int> store;
        const char* cause;
        const char* line;
    };
    const Case cases[] = {
        {"sealed", 1, {{"gameStart", 1}}, "idle", "Nothing was dug for 15 seconds."},
        {"lava-first", 1, {}, "lava", "Lava reached the truck."},
        {"drain", 1, {}, "drain", "Too much water went down the drain."},
        {"spill", 2, {}, "spill", "Too much water spilled away."},
        {"past-star", 1, {}, "no_star", "The truck needs water that passed a star."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        GameTest game(StartOn(c.folder, c.level - 1, c.store));
        if (std::string(c.cause) == "idle") {
            // The idle clock runs from the press that starts play.
            game.sim.Frames(2);
            game.sim.Tap(game.ScreenOf({-3, 0, 0}));
        }
        // The limit of 25 s leaves room for the slowest cause, the 15 s without digging.
        ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelFailedPanel"); }, 25));
        game.sim.Advance(1);
        EXPECT_EQ(game.Summary()["fail_cause"], c.cause);
        EXPECT_EQ(Manager::instance->failCauseText->GetText(), c.line);
        // Whatever the cause, the card shows the run's stars, all empty, above the reason.
        for (const char* star : {"FailStar1", "FailStar2", "FailStar3"})
            EXPECT_TRUE(game.Shown(star)) << star;
    }
}

TEST(FailCauseTest, TheFirstCauseStaysAndAWonRunHasNone) {
    {
        GameTest lost(StartOn("lava-first", 0, {{"gameStart", 1}}));
        ASSERT_TRUE(lost.sim.AdvanceUntil([&] { return lost.Shown("LevelFailedPanel"); }, 10));
        // Longer than the 15 s of the idle rule, so a second cause has had its chance to replace
        // the first.
        lost.sim.Advance(16);  // the idle time-out comes too, and keeps asking
        EXPECT_EQ(lost.Summary()["fail_cause"], "lava");
        EXPECT_EQ(Manager::instance->failCauseText->GetText(), "Lava reached the truck.");
    }
    GameTest won(StartOn("through-star"));
    ASSERT_TRUE(won.sim.AdvanceUntil([&] { return won.Summary()["result"] == "won"; }, 30));
    EXPECT_TRUE(won.Summary()["fail_cause"].is_null());
}

}  // namespace
}  // namespace sluice::test
