/*
 * Checks the route by which a player reopens the ads consent form from the settings panel. The
 * button's state depends on whether consent was required during loading, and the form's result is
 * read back from the consent file on disk. Other cases cover a player who was not asked for
 * consent, where the SDK's error has to reach a popup, and a start that skips the loading scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellTest.h"
#include "game/shell/AdsConsentController.h"
#include "game/shell/PluginManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

Button* PrivacyButton(GameTest& game) {
    Node* n = game.Find("PrivacyOptions");
    return n ? n->GetComponent<Button>() : nullptr;
}

AdsConsentController* Consent() {
    return PluginManager::Instance->GetNode().GetComponent<AdsConsentController>();
}

TEST(PrivacyOptionsTest, TheSettingsButtonOpensTheFormAndTheNewChoiceIsKept) {
    // The process id keeps test processes running side by side from sharing a consent file.
    // Clearing the folder first removes what an earlier run with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() /
               ("sluice-privacy-options-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PlatformSettings platform = TestPlatform();
    platform.ads.consentFile = (dir / "ads-consent").string();
    ThroughLoading run("", 0, {}, platform);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    ASSERT_TRUE(PrivacyButton(game));
    // The button lives on the settings panel and takes its state when the panel first opens.
    PressToPlay(game);
    ASSERT_TRUE(PressButton(game, "Settings"));
    game.sim.Advance(0.5f);
    EXPECT_TRUE(PrivacyButton(game)->interactable) << "consent was asked, so it can be changed";

    // The stand-in's forms wait for the player from here on.
    DesktopAdsSdk::Settings slow;
    slow.latencySeconds = 0.1f;
    slow.consentFile = platform.ads.consentFile;
    game.engine.SetPlugin<AdsSdk>(std::make_unique<DesktopAdsSdk>(game.engine, slow));
    LogCapture log;
    ASSERT_TRUE(PressButton(game, "PrivacyOptions"));
    // Longer than the 0.1 second latency, so the form has had time to appear.
    game.sim.Advance(0.3f);
    EXPECT_TRUE(log.ContainsInfo("Showing privacy options form."));
    EXPECT_EQ(Ads(game).ScreenShowing(), "privacy");
    // The back key closes the form as its Close button does, keeping the choice, and goes no
    // further: the paused settings stay as they are.
    game.sim.Back();
    game.sim.Frames(2);
    EXPECT_EQ(Ads(game).ScreenShowing(), "");
    EXPECT_TRUE(game.Shown("SettingsPanel"));
    // Still zero, so closing the form did not resume the game behind the settings.
    EXPECT_EQ(game.engine.GetTime().timeScale, 0);
    // Stays empty if the file is missing, which fails the comparison.
    std::string kept;
    std::ifstream(dir / "ads-consent") >> kept;
    EXPECT_EQ(kept, "personalised");
    ASSERT_TRUE(PressButton(game, "PrivacyOptions"));
    game.sim.Advance(0.3f);
    ASSERT_EQ(Ads(game).ScreenShowing(), "privacy");
    ASSERT_TRUE(PressButton(game, "AdsConsentNo"));
    game.sim.Frames(3);
    EXPECT_EQ(Ads(game).ScreenShowing(), "");
    std::string stored;
    // Opened afresh to read the file from its beginning after the new choice.
    std::ifstream(dir / "ads-consent") >> stored;
    EXPECT_EQ(stored, "non-personalised");
    std::filesystem::remove_all(dir);
}

TEST(PrivacyOptionsTest, WhereNoConsentIsAskedTheButtonStaysOffAndAnErrorShowsInThePopup) {
    PlatformSettings platform = TestPlatform();
    platform.ads.consentRequired = false;
    ThroughLoading run("", 0, {}, platform);
    ASSERT_TRUE(run.up);
    GameTest& game = run.game;
    EXPECT_FALSE(PrivacyButton(game)->interactable);
    // Asked anyway (a scene binding), the SDK's refusal reaches the player.
    Consent()->OpenPrivacyOptions();
    game.sim.Frames(2);
    // Searched for in the persistent scene as well as the active one.
    EXPECT_TRUE(FindAnywhere(game, "AdsErrorPopup"));
    EXPECT_EQ(Consent()->errorText->GetText(), "Privacy options form is not required.");
    ASSERT_TRUE(PressButton(game, "Ok"));
    EXPECT_FALSE(FindAnywhere(game, "AdsErrorPopup"));
}

TEST(PrivacyOptionsTest, StartedOnTheGameSceneThereIsNoSdkToAsk) {
    GameTest game(GameStart{});
    game.sim.Frames(2);
    ASSERT_TRUE(PrivacyButton(game));
    EXPECT_FALSE(PrivacyButton(game)->interactable);
}

}  // namespace
}  // namespace sluice::test
