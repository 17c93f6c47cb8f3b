#include <gtest/gtest.h>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/WorldHash.h"

namespace sluice::test {
namespace {

uint64_t HashAfter(float seconds, bool dig) {
    GameTest game(StartOn("through-star", 0, {{"gameStart", 1}}));
    game.sim.Advance(0.5f);
    if (dig) {
        game.sim.Press({200, 600});
        game.sim.Frames(2);
        game.sim.Move({300, 650});
        game.sim.Frames(2);
        game.sim.Release();
    }
    game.sim.Advance(seconds);
    return WorldHash::Of(game.GetScene());
}

// The same play gives the same hash; a moment later, or one dig more, gives another.
TEST(WorldHashTest, FollowsThePlayAndNothingElse) {
    uint64_t once = HashAfter(2, false);
    EXPECT_EQ(HashAfter(2, false), once);
    EXPECT_NE(HashAfter(2.5f, false), once) << "the liquid moved on";
    EXPECT_NE(HashAfter(2, true), once) << "the sand was dug";
    EXPECT_EQ(WorldHash::Hex(0x0123456789abcdefull), "0123456789abcdef");
}

}  // namespace
}  // namespace sluice::test
