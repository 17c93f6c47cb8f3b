/*
 * Checks the object pool on two pools of the sealed level and on the scene's own. A pool makes its
 * copies up front as hidden children, hands them out from the front of its list and takes them
 * back at the end. When the list is empty it either makes another copy or gives null, depending on
 * the pool.
 */
#include <gtest/gtest.h>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/Manager.h"
#include "game/core/ObjectPooling.h"

namespace sluice::test {
namespace {

// The sealed level holds a pool of two copies that may grow and an empty one that may not.
ObjectPooling* PoolOn(GameTest& game, const std::string& nodeName) {
    // Null stands for a missing node as well as for a node without a pool.
    Node* n = game.Find(nodeName);
    return n ? n->GetComponent<ObjectPooling>() : nullptr;
}

TEST(ObjectPoolingTest, PreparedCopiesAreHiddenChildrenOfThePool) {
    GameTest game(StartOn("sealed"));
    ObjectPooling* pool = PoolOn(game, "PoolOfTwo");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->poolList.size(), 2u);
    for (Node* copy : pool->poolList) {
        EXPECT_NE(copy, pool->pooledObject);
        EXPECT_EQ(copy->GetParent(), &pool->GetNode());
        EXPECT_FALSE(copy->IsActiveSelf());
    }
    // obj points at the copy made last: the end of the list after preparation, and the extra copy
    // once the pool has grown.
    EXPECT_EQ(pool->obj, pool->poolList.back());
    // The scene's own pool, reached through the manager.
    ASSERT_NE(Manager::instance->OP, nullptr);
    EXPECT_FALSE(Manager::instance->OP->poolList.empty());
}

TEST(ObjectPoolingTest, CopiesGoOutFirstInFirstOutAndTheEmptyPoolGrows) {
    GameTest game(StartOn("sealed"));
    game.sim.Frames(1);
    ObjectPooling* pool = PoolOn(game, "PoolOfTwo");
    // Both pointers are kept before anything is taken, since handing a copy out removes it from
    // poolList.
    Node* first = pool->poolList[0];
    Node* second = pool->poolList[1];

    EXPECT_EQ(pool->PlaceIntoScene(), first);
    EXPECT_EQ(pool->PlaceIntoScene(), second);
    Node* grown = pool->PlaceIntoScene();
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, first);
    EXPECT_NE(grown, second);
    EXPECT_EQ(grown->GetParent(), &pool->GetNode());
    EXPECT_EQ(pool->obj, grown);
    for (Node* n : {first, second, grown}) EXPECT_TRUE(n->IsActiveInHierarchy());
    EXPECT_TRUE(pool->poolList.empty());

    pool->PlaceBackToList(second);
    EXPECT_FALSE(second->IsActiveSelf());
    EXPECT_EQ(pool->PlaceIntoScene(), second);

    // Returned in the order grown, first, they must come out in that same order; a stack would
    // give first back before grown.
    pool->PlaceBackToList(grown);
    pool->PlaceBackToList(first);
    EXPECT_EQ(pool->PlaceIntoScene(), grown);
    EXPECT_EQ(pool->PlaceIntoScene(), first);
}

TEST(ObjectPoolingTest, AnEmptyPoolThatMayNotGrowGivesNothing) {
    GameTest game(StartOn("sealed"));
    game.sim.Frames(1);
    ObjectPooling* pool = PoolOn(game, "PoolOfNone");
    ASSERT_NE(pool, nullptr);
    // The refusal must also leave nothing behind, so the children are counted after the call.
    EXPECT_EQ(pool->PlaceIntoScene(), nullptr);
    EXPECT_EQ(pool->GetNode().ChildCount(), 1) << "only the template";
}

}  // namespace
}  // namespace sluice::test
