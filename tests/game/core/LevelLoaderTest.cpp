/*
 * Checks what creating the level scene does: which level goes under the holder, which of its nodes
 * are listed as sand or taken as the hint, and what the player gets when the level does not exist.
 * It also covers the state set at creation, the app-open flag and the time scale, and the
 * developer's field for typing a level number. Much of this happens while GameTest is being built,
 * so several checks come before any frame is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCalls.h"
#include "GameTest.h"
#include "game/core/Gamedata.h"
#include "game/core/LevelManager.h"
#include "game/truck/TruckManager.h"
#include "platform/base/Log.h"
#include "platform/render/TextInput.h"
#include "platform/ui/InputField.h"

namespace sluice::test {
namespace {

// Keeps the order of the list, so comparing names also checks the order in which nodes were found.
std::vector<std::string> Names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->name);
    return out;
}

TEST(LevelLoaderTest, LevelTenLoadsUnderTheHolderWithItsSandInTreeOrderAndItsDirectHint) {
    // Index 9 is level 10, as the index counts from zero.
    GameTest game(StartOn("tags", 9));
    LevelManager* lm = LevelManager::instance;
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(lm->CurrentLevelIndex, 9);
    ASSERT_EQ(lm->levelHolder->ChildCount(), 1);
    Node* root = lm->levelHolder->GetChild(0);
    EXPECT_EQ(root->tag, "Sand") << "the root is tagged, yet never listed";
    // Depth-first, a parent before what it holds; a nested "Sand" after its parent.
    EXPECT_EQ(Names(lm->currentLevelSandTerrain),
              (std::vector<std::string>{"SandA", "SandA1", "SandB", "SandC"}));
    // The first direct child tagged "Hint"; the deeper one in "Props" comes earlier but is not
    // looked at.
    ASSERT_NE(lm->currentLevelHintObj, nullptr);
    EXPECT_EQ(lm->currentLevelHintObj->name, "Hint");
    // The parent is checked as well as the name, because a deeper node carries the same tag.
    EXPECT_EQ(lm->currentLevelHintObj->GetParent(), root);
}

TEST(LevelLoaderTest, AHintDeeperThanTheRootsChildrenIsNotFound) {
    GameTest game(StartOn("tags", 9));
    Node* parent = game.GetScene().CreateNode("Parent");
    parent->tag = "Hint";
    Node* child = game.GetScene().CreateNode("Child", parent);
    game.GetScene().CreateNode("Grandchild", child)->tag = "Hint";
    // Parent and Grandchild are tagged, Child between them is not. The single search stops at
    // direct children and finds nothing; the list search goes on through the untagged Child.
    // Neither counts the node it starts from.
    EXPECT_EQ(LevelManager::FindChildWithTag(*parent, "Hint"), nullptr);
    EXPECT_EQ(Names(LevelManager::FindChildrenWithTag(*parent, "Hint")),
              (std::vector<std::string>{"Grandchild"}));
    // Grandchild has the tag but no children, so an empty list shows that the starting node is
    // left out.
    EXPECT_TRUE(LevelManager::FindChildrenWithTag(*child->GetChild(0), "Hint").empty());
}

TEST(LevelLoaderTest, AMissingLevelLogsAnErrorAndTheSceneOpensOnTheLevelMap) {
    // Must exist before the game does, since the error is logged while the game is being built.
    LogCapture log;
    // Past the last level: there is no "Level (101)" anywhere.
    GameTest game(StartOn("tags", 100));
    EXPECT_TRUE(log.ContainsError("Failed to load prefab: Level (101)"));
    LevelManager* lm = LevelManager::instance;
    EXPECT_EQ(lm->levelHolder->ChildCount(), 0);
    EXPECT_TRUE(lm->currentLevelSandTerrain.empty());
    EXPECT_EQ(lm->currentLevelHintObj, nullptr);

    // An empty level would leave the player nothing to do: the map offers the levels there are.
    game.sim.Advance(2);
    EXPECT_TRUE(log.ContainsInfo("No level 101: opening the level map"));
    EXPECT_EQ(game.Summary()["panel"], "map");
    game.engine.GetInput().QueueBack();
    game.sim.Advance(0.5f);
    EXPECT_EQ(game.Summary()["panel"], "map") << "there is nothing behind the map to go back to";
    EXPECT_EQ(game.Summary()["result"], "running");
}

TEST(LevelLoaderTest, CreationMarksTheAppOpenOnlyWhenAThemeUnlockIsPending) {
    for (int ready : {1, 0}) {
        SCOPED_TRACE(ready);
        LogCapture log;
        GameTest game(StartOn("tags", 9, {{"ready", ready}, {"AppOpen", 0}}));
        // Read before any frame has run, so the flag can only come from creation. With "ready" at
        // 1 it goes from the stored 0 to true; with "ready" at 0 it stays closed.
        EXPECT_EQ(Gamedata::AppOpen(), ready == 1);
        EXPECT_EQ(log.ContainsInfo("00"), ready == 1);
        game.sim.Frames(2);
        game.engine.Quit();
        EXPECT_FALSE(Gamedata::AppOpen()) << "quitting closes it again";
    }
}

TEST(LevelLoaderTest, CreationRunsAtFullSpeedEvenWhenTheOldSceneWasPaused) {
    GameTest game(StartOn("tags", 9));
    // The engine's time outlives the scene, so a new scene would stay frozen if creation did not
    // put the scale back to 1.
    game.engine.GetTime().timeScale = 0;
    ReloadMarker marker(game);
    CallInFrame(game, [] { LevelManager::instance->LaodSceneAfterAd(); });
    ASSERT_TRUE(marker.Reloaded());
    EXPECT_EQ(game.engine.GetTime().timeScale, 1.0f);
}

// Types into the developer's level field and presses its button.
void EnterLevel(GameTest& game, const std::string& typed) {
    game.Find("DevLevelEntry")->SetActive(true);
    game.sim.Frames(1);
    game.sim.Tap(CenterOnScreen(game, "LevelInput"));
    // The order matters: the field was tapped first so that it takes the text, and the frame after
    // this lets it read the text. Clearing then keeps the tap on "Go" from typing it a second
    // time.
    TextInput::PushText(typed);
    game.sim.Frames(1);
    TextInput::Clear();
    game.sim.Tap(CenterOnScreen(game, "Go"));
}

TEST(LevelLoaderTest, ManualEntryStoresTheNumberLessOneOrOnlyReloads) {
    struct Case {
        const char* typed;
        int level;
    };
    // "12" is stored as 11 and "1" as 0. The other three are not whole numbers, so the index stays
    // at 9 and the scene is only loaded again. "1x" shows that a leading digit is not enough.
    for (Case c : {Case{"12", 11}, Case{"1", 0}, Case{"abc", 9}, Case{"", 9}, Case{"1x", 9}}) {
        SCOPED_TRACE(c.typed);
        GameTest game(StartOn("tags", 9));
        game.sim.Frames(2);
        ASSERT_NE(LevelManager::instance->dummyLevelInput, nullptr);
        ReloadMarker marker(game);
        EnterLevel(game, c.typed);
        EXPECT_EQ(LevelManager::instance->dummyLevelInput->text, "") << "a fresh scene";
        EXPECT_TRUE(marker.Reloaded());
        EXPECT_EQ(Gamedata::GetLevelIndex(), c.level);
        // The new scene's manager must agree with the store, which shows that the reload came
        // after the number was saved.
        EXPECT_EQ(LevelManager::instance->CurrentLevelIndex, c.level);
    }
}

}  // namespace
}  // namespace sluice::test
