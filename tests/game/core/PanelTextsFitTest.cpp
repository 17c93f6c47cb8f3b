/*
 * Opens the game's panels in each shipped language and measures that the ink of the texts on show
 * stays inside their boxes. The tests bring a panel up by pressing its buttons or by switching
 * nodes on directly, let some frames pass, then call one shared check that also saves a picture.
 * Its file name joins the language code and a panel name, so each call in a test needs a panel
 * name of its own or it overwrites an earlier picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameTest.h"
#include "ShellTest.h"
#include "game/core/FailCause.h"
#include "game/core/Manager.h"
#include "game/shell/InternetCheck.h"
#include "game/shell/LoadingManager.h"
#include "game/truck/TruckManager.h"
#include "platform/ads/DesktopAdsSdk.h"
#include "platform/i18n/Languages.h"
#include "platform/i18n/TextId.h"
#include "platform/render/SurfacePresenter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/LanguageTestName.h"

#ifndef SLUICE_SHOTS_DIR
// Used when the build sets no folder; being relative, it lands under the directory the tests run
// in.
#define SLUICE_SHOTS_DIR "language-shots"
#endif

namespace sluice {
// Test names and failures show the language's code.
static void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}
}  // namespace sluice

namespace sluice::test {
namespace {

// Layout units: a pixel of the 540-wide screen is two.
constexpr float kSlack = 0.5f;

// Draws the frame (and keeps it as a picture to look at), then checks that the ink of every
// text on show lies inside its box.
void ExpectTextsInTheirBoxes(GameTest& game, const std::string& language,
                             const std::string& panel) {
    SurfacePresenter presenter{game.engine.ScreenWidth(), game.engine.ScreenHeight()};
    presenter.Draw(game.engine);
    // Does nothing when the folder is already there, so each call may ask for it.
    std::filesystem::create_directories(SLUICE_SHOTS_DIR);
    presenter.SaveScreenshot(std::string(SLUICE_SHOTS_DIR) + "/" + language + "-" + panel + ".png");
    // Counts the texts really measured. Without it, a panel that failed to open and showed no text
    // would pass.
    int checked = 0;
    // The scene's texts and those of the services that outlive it (the ads screens).
    for (Text* t : game.GetScene().FindObjectsOfType<Text>()) {
        if (!t->IsActiveAndEnabled()) continue;
        RectTransform::Rect ink, box;
        // A text with no ink to measure is passed over and doesn't count as checked.
        if (!t->InkRect(ink, box)) continue;
        ++checked;
        std::string what =
            language + " " + panel + " " + t->GetNode().name + " \"" + t->GetText() + "\"";
        // The slack widens the box on all four sides: a box from 10 to 110 accepts ink from 9.5 to
        // 110.5, a quarter of a pixel at each edge.
        EXPECT_GE(ink.x, box.x - kSlack) << what;
        EXPECT_GE(ink.y, box.y - kSlack) << what;
        EXPECT_LE(ink.x + ink.width, box.x + box.width + kSlack) << what;
        EXPECT_LE(ink.y + ink.height, box.y + box.height + kSlack) << what;
    }
    EXPECT_GT(checked, 0) << language << " " << panel;
}

// Taps a button only if the event system finds a point where it can be pressed. Otherwise it
// returns false and touches nothing, so a caller may repeat it until the button is ready.
bool Press(GameTest& game, const std::string& name) {
    Vec2 at;
    if (!game.GetScene().GetSystem<EventSystem>().FindPressableButton(name, at)) return false;
    game.sim.Tap(at);
    return true;
}

class PanelTextsFitTest : public ::testing::TestWithParam<Language> {};

TEST_P(PanelTextsFitTest, NoTextOfTheHomeSettingsFailedAndCompletedPanelsLeavesItsBox) {
    const std::string code = GetParam().code;
    GameStart start;
    start.platform.language = code;
    // A level number of three digits: the longest caption there is.
    start.levelIndex = 99;
    GameTest game(start);
    game.sim.Frames(3);
    ExpectTextsInTheirBoxes(game, code, "home");

    ASSERT_TRUE(Press(game, "Settings"));
    game.sim.Frames(3);
    ExpectTextsInTheirBoxes(game, code, "settings");
    ASSERT_TRUE(Press(game, "SettingsClose"));
    game.sim.Frames(3);

    for (FailCause cause : {FailCause::Idle, FailCause::Lava, FailCause::Drain, FailCause::Spill,
                            FailCause::NoStar}) {
        // A cause counts only while the panel is down: the first one of a run wins.
        if (Manager::instance->restartLevelPanel)
            Manager::instance->restartLevelPanel->SetActive(false);
        Manager::instance->RecordFailCause(cause);
        Manager::instance->ActivateLevelFailPanel();
        game.sim.Frames(2);
        // Makes sure the panel took this cause, so that the picture and the measurements aren't
        // those of the one before.
        ASSERT_EQ(Manager::instance->failCauseText->textId, FailCauseTextId(cause));
        ExpectTextsInTheirBoxes(game, code, std::string("failed-") + FailCauseName(cause));
    }
    if (Manager::instance->restartLevelPanel)
        Manager::instance->restartLevelPanel->SetActive(false);

    // The rating card over the level, then the completed card with its caption, as a win shows
    // them.
    TruckManager* truck = TruckManager::instance;
    ASSERT_TRUE(truck && truck->preLevelCompletePanel && truck->levelCompletedPanel);
    truck->preLevelCompletePanel->SetActive(true);
    // The star reward is optional here, while the two panels are required by the assertion above.
    if (truck->StarReward) truck->StarReward->SetActive(true);
    for (const char* praise :
         {TextId("praise.good"), TextId("praise.excellent"), TextId("praise.perfect")}) {
        truck->perfectText->SetTextId(praise);
        game.sim.Frames(2);
        // Adding 7 skips the characters of "praise.", so "praise.good" gives rating-good. Each key
        // in the list must start with that prefix.
        ExpectTextsInTheirBoxes(game, code, std::string("rating-") + (praise + 7));
    }
    // The rating card goes down first, so that only the completed card is measured over the level.
    truck->preLevelCompletePanel->SetActive(false);
    truck->levelCompletedPanel->SetActive(true);
    game.sim.Frames(30);
    ExpectTextsInTheirBoxes(game, code, "completed");
}

TEST_P(PanelTextsFitTest, NoTextOfTheLevelInPlayAndTheLevelMapLeavesItsBox) {
    const std::string code = GetParam().code;
    GameStart start;
    start.platform.language = code;
    start.levelIndex = 99;
    // Every theme open, so the map shows its titles without badges in the way.
    start.store = {{"gameStart", 1}, {"theme", 9}, {"totalLevelCount", 99}};
    GameTest game(start);
    game.sim.Frames(3);
    game.sim.Tap({270, 700});  // the first press starts play: the in-level panel with Skip
    game.sim.Frames(3);
    ExpectTextsInTheirBoxes(game, code, "in-level");
    ASSERT_TRUE(Press(game, "MapButton"));
    game.sim.Advance(1);
    ExpectTextsInTheirBoxes(game, code, "map");
}

TEST_P(PanelTextsFitTest, NoTextOfTheLoadingScreenItsTipsAndItsOfflinePopupLeavesItsBox) {
    const std::string code = GetParam().code;
    GameStart start;
    start.scene = 0;
    start.platform.language = code;
    // With no network the loading screen ends at the offline popup, which the end of this test
    // waits for.
    start.platform.device.network = Device::Network::NotReachable;
    GameTest game(start);
    game.sim.Frames(3);
    LoadingManager* loading = LoadingManager::Instance;
    ASSERT_TRUE(loading && loading->loadingText);
    for (size_t i = 0; i < loading->loadingTexts.size(); ++i) {
        // The check skips texts that aren't active, so the node is switched on before each tip.
        // All tips share this one text and are set by hand, without waiting for the screen to
        // change them.
        loading->loadingText->GetNode().SetActive(true);
        loading->loadingText->SetTextId(loading->loadingTexts[i]);
        game.sim.Frames(1);
        ExpectTextsInTheirBoxes(game, code, "loading-tip" + std::to_string(i + 1));
    }
    // The popup is looked up afresh on each try. If it isn't up within five seconds the wait
    // returns false and the assertion stops the test.
    ASSERT_TRUE(game.sim.AdvanceUntil(
        [&] {
            auto* check = game.GetScene().FindObjectOfType<InternetCheck>();
            return check && check->NoInternetPopup && check->NoInternetPopup->IsActiveInHierarchy();
        },
        5));
    ExpectTextsInTheirBoxes(game, code, "no-internet");
}

// The desktop stand-in's consent form, privacy options and video, as a player meets them.
TEST_P(PanelTextsFitTest, NoTextOfTheAdsFormsAndTheVideoLeavesItsBox) {
    const std::string code = GetParam().code;
    GameStart start;
    start.scene = 0;
    start.platform.language = code;
    // The ads screens have to stay up to be measured, so they aren't instant here. No latency and
    // a two-second video keep the waits short.
    start.platform.ads.instant = false;
    start.platform.ads.latencySeconds = 0;
    start.platform.ads.videoSeconds = 2;
    GameTest game(start);
    // The cast gives null if the plugin is absent or of another kind, and the assertion stops the
    // test before anything uses it.
    auto* ads = dynamic_cast<DesktopAdsSdk*>(game.engine.FindPlugin<AdsSdk>());
    ASSERT_TRUE(ads);
    // Waits up to ten seconds for the named screen and tells whether it came, so each step asserts
    // that it is on the right one.
    auto showing = [&](const char* screen) {
        return game.sim.AdvanceUntil([&] { return ads->ScreenShowing() == screen; }, 10);
    };
    ASSERT_TRUE(showing("consent"));
    game.sim.Frames(2);
    ExpectTextsInTheirBoxes(game, code, "ads-consent");
    ASSERT_TRUE(PressButton(game, "AdsConsentYes"));
    // Once consent is given, loading goes on by itself to the scene with build index 1, where the
    // settings button is.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.GetScene().GetBuildIndex() == 1; }, 10));
    game.sim.Frames(3);

    ASSERT_TRUE(Press(game, "Settings"));
    game.sim.Frames(3);
    ASSERT_TRUE(Press(game, "PrivacyOptions"));
    ASSERT_TRUE(showing("privacy"));
    game.sim.Frames(2);
    ExpectTextsInTheirBoxes(game, code, "ads-privacy");
    ASSERT_TRUE(PressButton(game, "AdsPrivacyClose"));
    game.sim.Frames(3);
    ASSERT_TRUE(Press(game, "SettingsClose"));
    game.sim.Frames(3);

    game.sim.Tap({270, 700});
    game.sim.Frames(3);
    // The condition does the pressing: it is retried until Skip can be pressed, and the wait ends
    // with the first tap that lands.
    ASSERT_TRUE(game.sim.AdvanceUntil([&] { return Press(game, "SkipLevel"); }, 10));
    ASSERT_TRUE(showing("video"));
    // Half a second in, the two-second video is still running. The further 2 seconds below make
    // 2.5, past its end, when the texts change.
    game.sim.Advance(0.5f);
    ExpectTextsInTheirBoxes(game, code, "ads-video");
    game.sim.Advance(2);
    ExpectTextsInTheirBoxes(game, code, "ads-video-earned");
}

// Makes one run of every test for each language in Languages::All(), so a language added there is
// covered without a change here.
INSTANTIATE_TEST_SUITE_P(Shipped, PanelTextsFitTest, ::testing::ValuesIn(Languages::All()),
                         [](const auto& info) { return LanguageTestName(info.param); });

}  // namespace
}  // namespace sluice::test
