/*
 * Checks which language the game speaks and that a choice is kept. The choosing function is tried
 * alone on stored numbers and locales, then whole games are started with a stored choice, a LANG
 * value or a forced language, and last the Settings button is pressed round the list. The
 * whole-game tests judge by the home screen's level caption, so they run a couple of frames before
 * reading it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "GameTest.h"
#include "game/core/LanguageSetting.h"
#include "game/core/Manager.h"
#include "platform/engine/Log.h"
#include "platform/i18n/Translator.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace sluice::test {
namespace {

// LANG for one test; LC_ALL and LC_MESSAGES stay unset (the tests' drivers clear them).
class Lang {
  public:
    // LANG belongs to the whole process, so this object must be made before the game that should
    // see the value.
    explicit Lang(const char* value) { setenv("LANG", value, 1); }
    // Sets a fixed value and does not bring back what LANG held before.
    ~Lang() { setenv("LANG", "C.UTF-8", 1); }
};

bool HasError(const LogCapture& log, const std::string& part) {
    for (const auto& line : log.Lines())
        if (line.level == Log::Level::Error && line.text.find(part) != std::string::npos)
            return true;
    return false;
}

GameStart Home(std::map<std::string, int> store = {}, std::string forced = "") {
    GameStart start;
    start.store = std::move(store);
    start.platform.language = std::move(forced);
    return start;
}

// Goes through Manager::instance at each call, so it also reads the right text after a scene load.
std::string Caption() {
    return Manager::instance->currentevelIndexText->GetText();
}

// Taps the screen where the event system finds the button, so a button that cannot be pressed
// gives false.
bool Press(GameTest& game, const std::string& name) {
    Vec2 at;
    if (!game.GetScene().GetSystem<EventSystem>().FindPressableButton(name, at)) return false;
    game.sim.Tap(at);
    return true;
}

TEST(LanguageSettingTest, TheStoredChoiceThenTheLocaleThenEnglish) {
    struct Case {
        int stored;
        const char* locale;
        const char* language;
        bool damaged;  // says so in an error line
    };
    // A stored 9 is Japanese and beats the French locale, while 0 means no choice and leaves it to
    // the locale. 77 and -1 are no known language: they log an error and then go by the locale. A
    // locale the game has no texts for, such as nl_NL, gives English without an error.
    for (Case c : {Case{0, "ja_JP.UTF-8", "ja", false}, Case{9, "fr_FR.UTF-8", "ja", false},
                   Case{3, "", "pt-BR", false}, Case{77, "fr_FR.UTF-8", "fr", true},
                   Case{-1, "C.UTF-8", "en", true}, Case{77, "nl_NL", "en", true},
                   Case{0, "nl_NL", "en", false}, Case{0, "", "en", false}}) {
        LogCapture log;
        EXPECT_EQ(LanguageSetting::Choose(c.stored, c.locale), c.language)
            << c.stored << " " << c.locale;
        EXPECT_EQ(HasError(log, "Stored language " + std::to_string(c.stored)), c.damaged)
            << c.stored;
    }
}

TEST(LanguageSettingTest, TheGameSpeaksTheStoredLanguageOrTheSystemsAndKeepsADamagedValue) {
    struct Case {
        std::optional<int> stored;
        const char* lang;
        const char* caption;
    };
    for (Case c : {Case{std::nullopt, "ko_KR.UTF-8", "레벨 1"}, Case{7, "ko_KR.UTF-8", "УРОВЕНЬ 1"},
                   Case{250, "es_ES.UTF-8", "NIVEL 1"}, Case{250, "C.UTF-8", "LEVEL 1"},
                   Case{std::nullopt, "C.UTF-8", "LEVEL 1"}}) {
        Lang lang(c.lang);
        std::map<std::string, int> store;
        // With no value the key is left out altogether, which is how a first run looks.
        if (c.stored) store["language"] = *c.stored;
        GameTest game(Home(store));
        game.sim.Frames(2);
        EXPECT_EQ(Caption(), c.caption) << c.lang;
        // Nothing saved is lost: a value this game doesn't know may be a later game's.
        EXPECT_EQ(game.engine.GetStore().GetInt("language", -5), c.stored ? *c.stored : -5);
    }
}

TEST(LanguageSettingTest, TheCommandLinesLanguageGoesFirstAndAnUnknownOneIsSaid) {
    {
        GameTest game(Home({{"language", 7}}, "ja"));
        game.sim.Frames(2);
        EXPECT_EQ(Caption(), "レベル 1");
        // The forced language holds for this run only: the store still has 7, not Japanese's 9.
        EXPECT_EQ(game.engine.GetStore().GetInt("language", -5), 7) << "not kept";
    }
    LogCapture log;
    GameTest game(Home({{"language", 7}}, "klingon"));
    game.sim.Frames(2);
    // An unknown forced language is passed over and the stored 7 decides, hence the Russian
    // caption.
    EXPECT_EQ(Caption(), "УРОВЕНЬ 1");
    EXPECT_TRUE(HasError(log, "\"klingon\""));
}

TEST(LanguageSettingTest, TheSettingsButtonMovesToTheNextLanguageAndTheGameKeepsIt) {
    GameTest game(Home());
    game.sim.Frames(2);
    ASSERT_TRUE(Press(game, "Settings"));
    game.sim.Frames(2);
    // This pointer belongs to the current scene, so it is not used after the scene load at the
    // end.
    Text* label = game.Find("Language")->GetComponentInChildren<Text>(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), "English");
    ASSERT_TRUE(Press(game, "Language"));
    game.sim.Frames(2);
    EXPECT_EQ(label->GetText(), "Español");
    EXPECT_EQ(Caption(), "NIVEL 1") << "the texts already shown change at once";
    EXPECT_EQ(game.engine.GetStore().GetInt("language", -5), 2);

    // Round the list: back to English after the twelfth.
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(Press(game, "Language"));
        game.sim.Frames(2);
    }
    EXPECT_EQ(label->GetText(), "English");
    // Ten presses go from 2 to 12 and the eleventh wraps to 1. It must not wrap to 0, which would
    // hand the choice back to the locale.
    EXPECT_EQ(game.engine.GetStore().GetInt("language", -5), 1);

    // Moves off English first; otherwise the new scene's caption would be the same with or without
    // the stored choice.
    ASSERT_TRUE(Press(game, "Language"));
    game.sim.Frames(2);
    game.engine.LoadScene(1);
    game.sim.Frames(2);
    EXPECT_EQ(Caption(), "NIVEL 1") << "a new scene speaks the chosen language";
}

}  // namespace
}  // namespace sluice::test
