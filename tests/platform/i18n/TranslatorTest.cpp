/*
 * Checks that Translator reads a table per language from the Texts folder, falls back to English
 * for a line the language lacks and to the id itself when no table has it. SetLanguage either
 * succeeds or leaves the language and version as they were.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/i18n/Translator.h"

namespace sluice::test {
namespace {

// Asset folders of our own: English and German tables, German missing a line.
struct Tables {
    // The name differs between processes but not within one, so only one Tables may be alive at a
    // time: the first destroyed would delete the folder for both.
    std::string dir = "/tmp/sluice-translator-" + std::to_string(getpid());
    Tables() {
        std::filesystem::create_directories(dir + "/Texts");
        std::ofstream(dir + "/Texts/en.json")
            << R"({"language": "en", "texts": {"a": "LEVEL {n}", "b": "PAUSED"}})";
        std::ofstream(dir + "/Texts/de.json")
            << R"({"language": "de", "texts": {"a": "LEVEL {n}!"}})";
        // The file exists but can't be parsed, which sets "fr" apart from "ja", which has no file
        // at all.
        std::ofstream(dir + "/Texts/fr.json") << "{broken";
    }
    ~Tables() { std::filesystem::remove_all(dir); }
};

TEST(TranslatorTest, ALineTheLanguageLacksReadsInEnglishAndAnUnknownIdAsItself) {
    Tables tables;
    Translator t({tables.dir});
    ASSERT_TRUE(t.SetLanguage("de"));
    // The exclamation mark is only in the German text, so the line can't have come from English.
    EXPECT_EQ(t.Tr("a", {{"n", 3}}), "LEVEL 3!");
    EXPECT_EQ(t.Tr("b"), "PAUSED");
    EXPECT_EQ(t.Tr("no.such"), "no.such");
}

TEST(TranslatorTest, AnUnknownOrBrokenLanguageIsRefusedAndTheLanguageBeforeStays) {
    Tables tables;
    Translator t({tables.dir});
    ASSERT_TRUE(t.SetLanguage("de"));
    int version = t.Version();
    for (const char* bad : {"xx", "fr", "ja"}) {  // unknown, malformed, no file
        LogCapture log;
        EXPECT_FALSE(t.SetLanguage(bad)) << bad;
        EXPECT_FALSE(log.Lines().empty()) << bad << " is said";
        EXPECT_EQ(t.LanguageCode(), "de");
        EXPECT_EQ(t.Version(), version);
    }
}

}  // namespace
}  // namespace sluice::test
