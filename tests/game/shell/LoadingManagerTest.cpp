/*
 * Checks the loading screen's progress bar, its turning tips and its platform badge. Ads that
 * answer only after 1000 seconds hold the app on that screen, and small helpers read the bar and
 * the tip through the live LoadingManager, so a game must be running when they are called. Time is
 * advanced in simulation, which lets exact moments of the easing and of the tip cycle be compared.
 */
#include <gtest/gtest.h>

#include <set>

#include "ShellTest.h"
#include "game/shell/LoadingManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// A start-up that never gets past the loading screen while a test watches it.
PlatformSettings SlowAds() {
    PlatformSettings platform = TestPlatform();
    platform.ads.instant = false;
    platform.ads.latencySeconds = 1000;
    return platform;
}

float Fill() {
    return LoadingManager::Instance->loadingFill->fillAmount;
}

// The identifier of the tip on show; "" when none shows.
std::string Tip() {
    Text* tip = LoadingManager::Instance->loadingText;
    return tip->GetNode().IsActiveInHierarchy() ? tip->textId : "";
}

// Maps the shown identifier back to its place in the manager's list, or -1 if it is not there.
int TipIndex() {
    const auto& tips = LoadingManager::Instance->loadingTexts;
    std::string shown = Tip();
    for (size_t i = 0; i < tips.size(); ++i)
        if (tips[i] == shown) return static_cast<int>(i);
    return -1;
}

TEST(LoadingManagerTest, TheBarEasesInAndOutAndIsFullAfterTwoSeconds) {
    GameTest game(StartOnLoading(SlowAds()));
    struct Case {
        float at, fill;
    };
    float now = 0;
    // Times are absolute, so the loop advances only by the difference. The curve spans two
    // seconds: at 0.5 s a quarter has passed and 4 x 0.25^3 = 0.0625, at 1.5 s it is 1 - 4 x
    // 0.25^3 = 0.9375. The last case shows that the bar stays full.
    for (Case c : {Case{0.5f, 0.0625f}, Case{1.0f, 0.5f}, Case{1.5f, 0.9375f}, Case{2.0f, 1.0f},
                   Case{3.0f, 1.0f}}) {
        game.sim.Advance(c.at - now);
        now = c.at;
        EXPECT_NEAR(Fill(), c.fill, 2e-3f) << "at " << c.at << " s";
    }
    EXPECT_TRUE(game.Shown("LoadingBar"));
    EXPECT_EQ(game.engine.GetActiveScene().GetBuildIndex(), 0);
}

TEST(LoadingManagerTest, EaseInOutCubicMatchesItsTwoHalves) {
    EXPECT_FLOAT_EQ(LoadingManager::EaseInOutCubic(0), 0);
    EXPECT_FLOAT_EQ(LoadingManager::EaseInOutCubic(0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(LoadingManager::EaseInOutCubic(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(LoadingManager::EaseInOutCubic(0.75f), 0.9375f);
    EXPECT_FLOAT_EQ(LoadingManager::EaseInOutCubic(1), 1);
}

TEST(LoadingManagerTest, PausedTheBarStandsWhileTheTipsStillTurnEveryFiveSeconds) {
    GameStart start = StartOnLoading(SlowAds());
    start.store = {{"gameStart", 1}};
    GameTest game(start);
    game.sim.Frames(1);
    // A zero time scale stops the bar but not the tips, so the tips must run on unscaled time.
    game.engine.GetTime().timeScale = 0;
    float before = Fill();
    int first = TipIndex();
    // Just past five seconds, so exactly one turn has happened. The modulo covers a start on the
    // last tip, where 6 is followed by 0.
    game.sim.Advance(5.1f);
    EXPECT_FLOAT_EQ(Fill(), before);
    EXPECT_EQ(TipIndex(), (first + 1) % 7);
}

// A first start shows how to dig first; later starts begin anywhere but there.
TEST(LoadingManagerTest, TheVeryFirstStartShowsTheDiggingTipFirst) {
    GameTest game(StartOnLoading(SlowAds()));
    game.sim.Frames(2);
    EXPECT_EQ(TipIndex(), 0);
    EXPECT_EQ(Tip(), "tip.dig");
}

TEST(LoadingManagerTest, TipsStartAnywhereButTheFirstAndWrapAfterTheSeventh) {
    std::set<int> firsts;
    for (int run = 0; run < 6; ++run) {
        GameStart start = StartOnLoading(SlowAds());
        start.store = {{"gameStart", 1}};
        GameTest game(start);
        game.sim.Frames(2);
        int index = TipIndex();
        ASSERT_GE(index, 1);
        ASSERT_LE(index, 6);
        firsts.insert(index);
        // Only the first run walks through the whole cycle; the other five just sample more
        // starting tips.
        if (run > 0) continue;
        // Seven turns visit every tip once, index 0 after index 6 (looked at between turns).
        game.sim.Advance(2.5f);
        EXPECT_EQ(TipIndex(), index);
        std::set<int> seen{index};
        for (int turn = 0; turn < 7; ++turn) {
            game.sim.Advance(5.0f);
            int next = TipIndex();
            EXPECT_EQ(next, (index + 1) % 7);
            index = next;
            seen.insert(index);
        }
        EXPECT_EQ(seen.size(), 7u);
    }
    EXPECT_EQ(firsts.count(0), 0u);
}

TEST(LoadingManagerTest, EachPlatformShowsItsOwnBadgeAndNoOther) {
    struct Case {
        Device::Platform platform;
        bool android, ios, desktop;
    };
    // All three badges are checked in each case, so a badge left on beside the right one fails
    // too.
    for (Case c : {Case{Device::Platform::Android, true, false, false},
                   Case{Device::Platform::IPhonePlayer, false, true, false},
                   Case{Device::Platform::Desktop, false, false, true}}) {
        PlatformSettings platform = SlowAds();
        platform.device.platform = c.platform;
        GameTest game(StartOnLoading(platform));
        game.sim.Frames(1);
        EXPECT_EQ(game.Shown("AndroidLogo"), c.android) << static_cast<int>(c.platform);
        EXPECT_EQ(game.Shown("iOSLogo"), c.ios) << static_cast<int>(c.platform);
        EXPECT_EQ(game.Shown("DesktopLogo"), c.desktop) << static_cast<int>(c.platform);
    }
}

}  // namespace
}  // namespace sluice::test
