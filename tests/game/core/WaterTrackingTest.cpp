#include <gtest/gtest.h>

#include <vector>

#include "GameTest.h"
#include "game/core/LevelManager.h"
#include "platform/audio/AudioSource.h"

namespace sluice::test {
namespace {

// Three bare nodes tagged as water at heights 4 (DropA), -2 (DropB) and 7 (DropC): they stay
// where they are put, so the test is the liquid.
GameStart WaterHeights() {
    GameStart start;
    start.assetDirs = {TestLevels("water-heights")};
    return start;
}

bool WaterSoundPlaying(GameTest& game) {
    Node* n = game.Find("WaterFlowing");
    auto* source = n ? n->GetComponent<AudioSource>() : nullptr;
    if (!source) {
        ADD_FAILURE() << "no source";
        return {};
    }
    return source && source->IsPlaying();
}

TEST(WaterTrackingTest, TheLowestTrackedParticleAndTheSortedHeights) {
    GameTest game(WaterHeights());
    auto* lm = game.Get<LevelManager>();
    ASSERT_NE(lm, nullptr);
    float lowest = 0;
    game.sim.Advance(0.5f);
    EXPECT_FALSE(lm->TrackFirstParticle(lowest))
        << "nothing is tracked before the first collection";

    game.sim.Advance(0.6f);
    ASSERT_TRUE(lm->TrackFirstParticle(lowest));
    EXPECT_EQ(lowest, -2);
    EXPECT_EQ(lm->yPosOfDrops, (std::vector<float>{-2, 4, 7}));
    EXPECT_EQ(lm->ypositions.size(), 3u);

    // Switched off, a particle keeps its last place; destroyed, it is gone.
    game.Find("DropB")->SetActive(false);
    ASSERT_TRUE(lm->TrackFirstParticle(lowest));
    EXPECT_EQ(lowest, -2);
    game.Find("DropB")->Destroy();
    game.sim.Frames(1);
    ASSERT_TRUE(lm->TrackFirstParticle(lowest));
    EXPECT_EQ(lowest, 4);
    EXPECT_EQ(lm->yPosOfDrops, (std::vector<float>{4, 7}));
    EXPECT_EQ(lm->ypositions.size(), 3u) << "the ranks' heights only grow";

    game.Find("DropA")->Destroy();
    game.Find("DropC")->Destroy();
    game.sim.Frames(1);
    EXPECT_FALSE(lm->TrackFirstParticle(lowest));
}

TEST(WaterTrackingTest, AFallOfMoreThanTheThresholdStartsTheFlowingWaterSound) {
    GameTest game(WaterHeights());
    // The camera asks for the lowest particle every frame once it moves, 3 s in; the first
    // check takes the lowest rank's height then.
    game.sim.Advance(3.5f);
    EXPECT_FALSE(WaterSoundPlaying(game));
    Node* drop = game.Find("DropB");
    drop->SetPosition({1, -3, 0});  // exactly the threshold, 1.0, below -2
    game.sim.Advance(0.5f);
    EXPECT_FALSE(WaterSoundPlaying(game));
    drop->SetPosition({1, -3.0625f, 0});
    game.sim.Frames(2);
    EXPECT_TRUE(WaterSoundPlaying(game));
}

}  // namespace
}  // namespace sluice::test
