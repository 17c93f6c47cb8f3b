#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameTest.h"
#include "game/core/Manager.h"
#include "game/map/ThemeController.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Script.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

fs::path LevelFile(int number, const std::string& extension) {
    return fs::path(SLUICE_ASSETS_DIR) / "Levels" /
           ("Level (" + std::to_string(number) + ")" + extension);
}

int DesignedRating(int number) {
    std::ifstream in(LevelFile(number, ".json"));
    nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
    return level.is_object() ? level.value("rating", -1) : -1;
}

// A level's shipped solution, its times moved on by `offset` seconds: the scene it was
// recorded in opened at start-up, this one opens later.
std::string SolutionFrom(int number, float offset) {
    std::ifstream in(LevelFile(number, ".solution"));
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        size_t end = line.find(' ');
        out << std::stof(line.substr(0, end)) + offset << line.substr(end) << '\n';
    }
    return out.str();
}

void Play(GameTest& game, const std::string& text) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error;
    script.SetLocator([&game](const std::string& name, Vec2& at) {
        return game.GetScene().GetSystem<EventSystem>().FindPressableButton(name, at) != nullptr;
    });
    game.sim.UseScript(std::move(script));
}

int Key(GameTest& game, const std::string& key) {
    return game.engine.GetStore().GetInt(key, -1);
}

// A new player's first meeting with the desert: the meadow's levels played with three stars
// each, level 10 won by its own solution, Next, the map's unlock, level 11's entry pressed, and
// level 11 played in its theme's look and won by its solution at its designed rating.
TEST(FirstThemeRoadTest, LevelTensFirstFinishLeadsThroughTheUnlockIntoLevelElevenInTheDesert) {
    if (!fs::exists(LevelFile(11, ".json"))) GTEST_SKIP() << "level 11 is not shipped";
    GameStart start;
    start.levelIndex = 9;
    start.store = {{"gameStart", 1}, {"totalLevelCount", 9}};
    for (int i = 0; i < 9; ++i) {
        start.store["status_level" + std::to_string(i)] = 1;
        start.store["rating_level_" + std::to_string(i)] = 3;
    }
    GameTest game(start);
    Play(game, SolutionFrom(10, 0));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 60));
    EXPECT_EQ(game.Summary()["rating"], DesignedRating(10));

    float now = game.engine.GetTime().unscaledTime;
    Play(game, std::to_string(now + 0.5f) + " press Next\n");
    game.sim.Advance(2.0f);
    EXPECT_EQ(game.Summary()["panel"], "map") << "the unlock shows the map, not level 11";
    EXPECT_EQ(Key(game, "Level"), 9);
    game.sim.Advance(3.5f);  // the three-second scroll to the desert's band
    EXPECT_EQ(Key(game, "theme"), 1);
    EXPECT_EQ(Key(game, "ready"), 0);
    EXPECT_EQ(Key(game, "status_level9"), 1);
    EXPECT_EQ(Key(game, "totalLevelCount"), 10);

    now = game.engine.GetTime().unscaledTime;
    Play(game, std::to_string(now + 0.2f) + " press MapLevel11\n");
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return Key(game, "Level") == 10; }, 1))
        << "level 11's entry opened nothing";
    // Level 11's scene opens at the end of this frame: its solution plays from then on.
    float opened = game.engine.GetTime().unscaledTime;
    game.sim.Frames(2);
    EXPECT_EQ(game.Get<Manager>()->currentevelIndexText->GetText(), "LEVEL 11");
    EXPECT_EQ(game.Summary()["panel"], "home");
    ThemeController* look = game.Get<ThemeController>();
    ASSERT_GE(look->themeMatData.size(), 2u);
    EXPECT_EQ(look->levelBG->GetMaterial(), look->themeMatData[1].levelBGMat);
    EXPECT_EQ(look->leftWallFace->GetMaterial(), look->themeMatData[1].wallSideMat);

    Play(game, SolutionFrom(11, opened));
    auto* truck = game.Get<TruckManager>();
    ASSERT_NE(truck, nullptr);
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return !truck->isLevelNotCompleted; }, 60));
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Summary()["panel"] == "completed"; }, 20));
    EXPECT_EQ(game.Summary()["result"], "won");
    EXPECT_EQ(game.Summary()["rating"], DesignedRating(11));
}

}  // namespace
}  // namespace sluice::test
