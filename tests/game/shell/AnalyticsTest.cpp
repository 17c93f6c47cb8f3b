#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShellTest.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/PluginManager.h"

namespace sluice::test {
namespace {

// The events sent so far, as (event, level) pairs.
std::vector<std::pair<std::string, int>> Events(GameTest& game) {
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& line : Analytics(game).Sent()) {
        auto j = nlohmann::json::parse(line);
        out.emplace_back(j["event"].get<std::string>(), j["level"].get<int>());
        EXPECT_TRUE(j["time"].is_string());
    }
    return out;
}

using Sent = std::vector<std::pair<std::string, int>>;

TEST(AnalyticsTest, ALevelStartsOnTheFirstPressAndARestartStartsItAgain) {
    ThroughLoading run("", 2);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    EXPECT_TRUE(PluginManager::Instance->analyticsManager->ready);
    EXPECT_TRUE(Events(game).empty()) << "nothing before the first press";
    PressToPlay(game);
    PressToPlay(game);
    EXPECT_EQ(Events(game), (Sent{{"level_start", 2}}));
    ASSERT_TRUE(PressButton(game, "Restart"));
    // The reload needs frames to finish before the next press can count as the first one of the
    // new run.
    game.sim.Frames(2);
    PressToPlay(game);
    EXPECT_EQ(Events(game), (Sent{{"level_start", 2}, {"level_start", 2}}));
}

TEST(AnalyticsTest, AWonLevelEndsWhenItsResultsAppearAndALostOneSendsNoEnd) {
    struct Case {
        const char* level;
        Sent sent;
    };
    for (const Case& c : {Case{"through-star", {{"level_start", 0}, {"level_end", 0}}},
                          Case{"past-star", {{"level_start", 0}}}}) {
        SCOPED_TRACE(c.level);
        ThroughLoading run(c.level, 0, {{"gameStart", 1}});
        ASSERT_TRUE(run.up);
        GameTest& game = run.game;
        PressToPlay(game);
        game.sim.AdvanceUntil(
            [&] { return game.Shown("LevelCompletedPanel") || game.Shown("LevelFailedPanel"); },
            25);
        // The extra half second lets an event sent just after the panel appears arrive, so the
        // lost level's list is not read too early.
        game.sim.Advance(0.5f);
        EXPECT_EQ(Events(game), c.sent);
    }
}

TEST(AnalyticsTest, EventsWaitForTheDependencyCheckAndAFailedCheckSendsNothing) {
    PlatformSettings slow = TestPlatform();
    // Six seconds outlast the loading screen, so the press comes while the check is still pending.
    // The event must be held and sent later, not dropped.
    slow.analytics.latencySeconds = 6;
    ThroughLoading waiting("", 0, {}, slow);
    PressToPlay(waiting.game);
    EXPECT_TRUE(Events(waiting.game).empty());
    waiting.game.sim.Advance(6);
    EXPECT_EQ(Events(waiting.game), (Sent{{"level_start", 0}}));

    PlatformSettings failing = TestPlatform();
    failing.analytics.failDependencies = true;
    // Captured from before start-up, since the dependency error may be logged while the app is
    // still loading.
    LogCapture log;
    ThroughLoading failed("", 0, {}, failing);
    PressToPlay(failed.game);
    failed.game.sim.Advance(1);
    EXPECT_TRUE(Events(failed.game).empty());
    EXPECT_FALSE(PluginManager::Instance->analyticsManager->ready);
    EXPECT_TRUE(
        log.ContainsError("Could not resolve all analytics SDK dependencies: UnavailableMissing"));
}

}  // namespace
}  // namespace sluice::test
