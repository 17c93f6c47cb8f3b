/*
 * Follows the stars of a run from collection to the praise word, the tiny stars, the completed
 * panel and the stored rating and total. Tests start a level through StartOn, often with seeded
 * store keys, and step game.sim until a TruckManager value or a panel shows that the wanted stage
 * is reached. They then compare the rating of this run in the truck, the stored values in Gamedata
 * and what is on screen. These change at different moments: the praise comes first, the stored
 * rating after the drive-off and the total's caption last.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/Gamedata.h"
#include "game/map/UIManager.h"
#include "game/truck/TruckManager.h"
#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// A star counts as shown by its enabled Image, not by its node, so a node that is active with its
// image switched off is not counted.
int BigStarsShown(TruckManager& truck) {
    int shown = 0;
    for (Node* star : truck.bigStarts)
        if (auto* image = star->GetComponent<Image>(); image && image->IsEnabled()) ++shown;
    return shown;
}

TEST(StarRatingTest, ThreeStarsShowOneByOneWithTheirWords) {
    GameTest game(StartOn("three-stars", 0, {{"gameStart", 1}}));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    // The comparison is strict because the rating starts at the first exit beyond the required
    // number, not at the one that fills the truck.
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] { return truck->collectedWPCount > truck->thisRequiredWPCount; }, 10));
    ASSERT_EQ(truck->newLevelStarRating, 3) << "all three stars are full before the truck";
    Text* praise = truck->perfectText;
    EXPECT_EQ(praise->GetText(), "GOOD!");
    EXPECT_TRUE(game.Shown("TinyStar1"));
    EXPECT_FALSE(game.Shown("TinyStar2"));

    // The steps bracket each change, counted from the start of the rating: still one star at 0.25
    // s, two at 0.35 s, still two words in at 0.55 s and the third at 0.65 s.
    game.sim.Advance(0.25f);
    EXPECT_EQ(praise->GetText(), "GOOD!");
    game.sim.Advance(0.1f);
    EXPECT_EQ(praise->GetText(), "EXCELLENT!");
    EXPECT_TRUE(game.Shown("TinyStar2"));
    EXPECT_FALSE(game.Shown("TinyStar3"));
    game.sim.Advance(0.2f);
    EXPECT_EQ(praise->GetText(), "EXCELLENT!");
    game.sim.Advance(0.1f);
    EXPECT_EQ(praise->GetText(), "PERFECT!");
    EXPECT_TRUE(game.Shown("TinyStar3"));
    // Later sequences find every star shown and change nothing.
    game.sim.Advance(2);
    EXPECT_EQ(praise->GetText(), "PERFECT!");
}

TEST(StarRatingTest, EachRunEndsWithItsStarsWordOfferAndStoredRating) {
    struct Case {
        const char* level;
        int stars;
        const char* praise;
        bool offer;
    };
    // The through-star level gives one star, and the offer appears for one or two stars but not
    // for three, when there is nothing left to gain.
    for (Case c : {Case{"through-star", 1, "GOOD!", true}, Case{"two-stars", 2, "EXCELLENT!", true},
                   Case{"three-stars", 3, "PERFECT!", false}}) {
        SCOPED_TRACE(c.level);
        GameTest game(StartOn(c.level, 0, {{"gameStart", 1}}));
        auto* truck = game.Get<TruckManager>();
        ASSERT_NE(truck, nullptr);
        ASSERT_TRUE(game.sim.AdvanceUntil([&] { return truck->playOnce; }, 10));
        // Two seconds are enough for all three stars to appear but well short of the drive-off, 8
        // s after the decision, so the stored rating must still be 0 below.
        game.sim.Advance(2);
        EXPECT_EQ(truck->newLevelStarRating, c.stars);
        EXPECT_EQ(truck->perfectText->GetText(), c.praise);
        // With two stars, TinyStar1 and TinyStar2 are shown and TinyStar3 is not.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(game.Shown("TinyStar" + std::to_string(i + 1)), i < c.stars) << i;
        EXPECT_EQ(Gamedata::GetRatingLevel("rating_level_0"), 0) << "stored after the drive-off";

        ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelCompletedPanel"); }, 8));
        EXPECT_EQ(Gamedata::GetRatingLevel("rating_level_0"), c.stars);
        EXPECT_EQ(BigStarsShown(*truck), c.stars);
        EXPECT_EQ(game.Shown("StarReward"), c.offer) << "the offer is on the completed card";
    }
}

TEST(StarRatingTest, AWorseRunNeverLowersTheStoredRating) {
    struct Case {
        int stored;
        int after;
    };
    // The run earns one star in both cases. A stored 3 stays 3, while a stored 0 becomes 1, which
    // rules out a pass because nothing is ever written.
    for (Case c : {Case{3, 3}, Case{0, 1}}) {
        SCOPED_TRACE(c.stored);
        GameTest game(StartOn("through-star", 0, {{"gameStart", 1}, {"rating_level_0", c.stored}}));
        auto* truck = game.Get<TruckManager>();
        ASSERT_NE(truck, nullptr);
        ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelCompletedPanel"); }, 20));
        // The rating from before the run is kept apart from the new one, so the stored 3 can stand
        // while the panel shows one star.
        EXPECT_EQ(truck->prevLevelStarRating, c.stored);
        EXPECT_EQ(Gamedata::GetRatingLevel("rating_level_0"), c.after);
        EXPECT_EQ(BigStarsShown(*truck), 1) << "the panel shows this run's stars";
    }
}

TEST(StarRatingTest, TheStarTotalIsRebuiltFromTheUnlockedLevelsRatings) {
    LogCapture log;
    // The rebuilt total covers levels 0 to 4: 3 + 2 + 0 + 1 + 0 = 6. This run's one star does not
    // lower the 3 of level 0, and the 3 of level 5 lies past the unlocked levels. Counting one
    // level too many would give 9, the same as the seeded total, so the log lines are checked as
    // well.
    GameTest game(StartOn("through-star", 0,
                          {{"gameStart", 1},
                           {"starCount", 9},
                           {"totalLevelCount", 4},
                           {"rating_level_0", 3},
                           {"rating_level_1", 2},
                           {"rating_level_2", 0},
                           {"rating_level_3", 1},
                           {"rating_level_4", 0},
                           {"rating_level_5", 3}}));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    game.sim.Frames(1);
    EXPECT_EQ(truck->starCountText->GetText(), "9") << "the stored total until it is rebuilt";
    // The completed panel rebuilds it once its card stands.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelCompletedPanel"); }, 20));
    game.sim.Advance(0.5f);
    EXPECT_EQ(Gamedata::GetStarCount(), 6);
    EXPECT_EQ(truck->starCountText->GetText(), "6");
    EXPECT_EQ(UIManager::instance->levelMapTotalStarsText->GetText(), "6") << "and the map's";
    EXPECT_TRUE(log.ContainsInfo("totalStarCount 6,Index 4,TotalUnlocksLevelscount 4"));
    EXPECT_TRUE(log.ContainsInfo("StarCount 6"));
    // No line may mention index 5, which shows that the sum stopped at the last unlocked level.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find(",Index 5,"), std::string::npos) << line.text;
}

// The rating and the total reach the store in the same frame, so one commit holds both; the
// caption keeps the old total until the completed panel rebuilds it.
TEST(StarRatingTest, TheStoredTotalMovesWithTheRating) {
    LogCapture log;
    // The seeded total of 4 matches the ratings 2 + 2 of levels 1 and 2. Level 0 goes from 0 to 1
    // star in this run, so the stored total must become 5.
    GameTest game(StartOn("through-star", 0,
                          {{"gameStart", 1},
                           {"starCount", 4},
                           {"totalLevelCount", 2},
                           {"rating_level_1", 2},
                           {"rating_level_2", 2}}));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    // The wait ends in the frame in which the rating is first seen, so the checks below catch the
    // moment when the store already says 5 and the caption still says 4.
    ASSERT_TRUE(
        game.sim.AdvanceUntil([&] { return Gamedata::GetRatingLevel("rating_level_0") == 1; }, 20));
    EXPECT_EQ(Gamedata::GetStarCount(), 5);
    EXPECT_EQ(truck->starCountText->GetText(), "4");
    EXPECT_FALSE(log.ContainsInfo("StarCount 5"));
}

TEST(StarRatingTest, TheRatingStopsAtThree) {
    LogCapture log;
    GameTest game(StartOn("sealed"));
    game.sim.Frames(1);
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    // The rating goes 1, 2, 3 and stays at 3 on the fourth call. That call still logs, so the line
    // with 3 appears twice.
    for (int i = 0; i < 4; ++i) truck->CollectLevelStar();
    EXPECT_EQ(truck->newLevelStarRating, 3);
    EXPECT_EQ(log.Count("StarCollected : 3"), 2);
}

TEST(StarRatingTest, UntilTheFirstTouchEverEveryLevelsRatingAndStatusResetsAtEachStart) {
    // gameStart is not among the seeded keys, unlike in the runs above, because the reset depends
    // on the game never having been touched.
    GameTest game(StartOn("sealed", 0,
                          {{"rating_level_0", 3},
                           {"status_level0", 1},
                           {"rating_level_99", 2},
                           {"status_level99", 1},
                           {"rating_level_100", 3}}));
    auto& store = game.engine.GetStore();
    game.sim.Frames(1);
    // Levels 0 and 99 are the ends of the reset range and had values before, while 57 had none.
    // HasKey and the default of -1 tell a written 0 from a missing key.
    for (int i : {0, 57, 99}) {
        EXPECT_TRUE(store.HasKey("rating_level_" + std::to_string(i))) << i;
        EXPECT_EQ(store.GetInt("rating_level_" + std::to_string(i), -1), 0) << i;
        EXPECT_EQ(store.GetInt("status_level" + std::to_string(i), -1), 0) << i;
    }
    EXPECT_EQ(store.GetInt("rating_level_100", 0), 3) << "only levels below totalLevelCount";

    // Another start without a touch: reset again.
    store.SetInt("rating_level_3", 2);
    // The frame after the load lets the new scene's start code run before the store is read.
    CallInFrame(game, [&] { game.engine.LoadScene(1); });
    game.sim.Frames(1);
    EXPECT_EQ(store.GetInt("rating_level_3", -1), 0);

    // After the first touch the ratings stay.
    game.sim.Tap(game.ScreenOf({-3, 0, 0}));
    // The rest means nothing unless the tap was taken as the first touch, so the test stops here
    // if it was not.
    ASSERT_TRUE(Gamedata::IsGameStarted());
    store.SetInt("rating_level_3", 2);
    CallInFrame(game, [&] { game.engine.LoadScene(1); });
    game.sim.Frames(1);
    EXPECT_EQ(store.GetInt("rating_level_3", -1), 2);
}

}  // namespace
}  // namespace sluice::test
