/*
 * Checks the shipped text tables against the English one and against the fonts that draw them,
 * once per language in Languages::All(). One test compares ids and placeholders in both
 * directions, one looks for characters a face can't draw, and one checks which font file gets
 * picked. All three load through the fixture's translator and take the language under test from
 * GetParam().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/GameComponents.h"
#include "platform/i18n/Languages.h"
#include "platform/i18n/Translator.h"
#include "platform/ui/TextRasterizer.h"
#include "tests/support/LanguageTestName.h"

namespace sluice {
// Test names and failures show the language's code.
static void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}
}  // namespace sluice

namespace sluice::test {
namespace {

// A multiset compares placeholders without regard to order, since a translation may move them, but
// still counts repeats: {n, n} doesn't equal {n}.
std::multiset<std::string> PlaceholdersOf(const std::string& form) {
    auto names = StringTable::Placeholders(form);
    return {names.begin(), names.end()};
}

class ShippedTextsTest : public ::testing::TestWithParam<Language> {
  protected:
    // gtest builds a new fixture for each test and language, so SetLanguage in one run acts on
    // that run's translator alone.
    Translator translator{{GameAssetsDir()}};
};

TEST_P(ShippedTextsTest, TheTableHasEveryLineOfEnglishWithTheSamePlaceholders) {
    StringTable english = translator.LoadTable("en");
    StringTable table = translator.LoadTable(GetParam().code);
    // An empty table would let the loops below pass without checking anything.
    ASSERT_FALSE(english.Entries().empty());
    ASSERT_FALSE(table.Entries().empty());
    EXPECT_EQ(table.LanguageCode(), GetParam().code);
    for (const auto& [id, entry] : english.Entries()) {
        const StringTable::Entry* ours = table.Find(id);
        if (!ours) {
            ADD_FAILURE() << GetParam().code << " lacks " << id;
            continue;
        }
        // English's "other" form is the reference for every plural category of the translation, so
        // a singular form that drops the number fails too. If English lacks "other", at() throws
        // and the test fails.
        auto wanted = PlaceholdersOf(entry.forms.at("other"));
        for (const auto& [category, form] : ours->forms) {
            EXPECT_FALSE(form.empty()) << id;
            EXPECT_EQ(PlaceholdersOf(form), wanted)
                << GetParam().code << " " << id << " " << category;
        }
    }
    // The reverse direction catches ids left behind in a translation after English dropped or
    // renamed them.
    for (const auto& [id, entry] : table.Entries())
        EXPECT_TRUE(english.Has(id)) << GetParam().code << " has " << id << ", English doesn't";
}

TEST_P(ShippedTextsTest, EveryLineHasAllItsGlyphsInEveryFace) {
    StringTable table = translator.LoadTable(GetParam().code);
    ASSERT_FALSE(table.Entries().empty());
    struct Face {
        FontFace face;
        bool bold;
    };
    for (Face f : {Face{FontFace::Display, false}, Face{FontFace::Body, false},
                   Face{FontFace::Body, true}}) {
        TextRasterizer::Style style{f.face, f.bold, 32, GetParam().fontLanguage};
        for (const auto& [id, entry] : table.Entries())
            for (const auto& [category, form] : entry.forms) {
                auto missing = TextRasterizer::MissingGlyphs(style, form);
                std::string codes;
                for (char32_t c : missing) codes += " U+" + std::to_string(c);
                EXPECT_TRUE(missing.empty()) << GetParam().code << " " << id << ":" << codes;
            }
    }
}

// Latin and Cyrillic keep the game's own faces; Chinese, Japanese and Korean are drawn in the
// collection's face for that language.
TEST_P(ShippedTextsTest, TheCaptionIsDrawnInTheFaceItsScriptWants) {
    TextRasterizer::Style display{FontFace::Display, false, 32, GetParam().fontLanguage};
    TextRasterizer::Style body{FontFace::Body, false, 32, GetParam().fontLanguage};
    // The language must be set before the Tr calls, which take no language of their own.
    translator.SetLanguage(GetParam().code);
    std::string caption = translator.Tr("caption.level", {{"n", 7}});
    std::string words = translator.Tr("home.tap_to_play");
    const std::string& code = GetParam().code;
    bool cjk = code == "ja" || code == "ko" || code == "zh-Hans";
    std::string displayFont = TextRasterizer::FontPathFor(display, caption);
    std::string bodyFont = TextRasterizer::FontPathFor(body, words);
    if (cjk) {
        EXPECT_NE(displayFont.find("NotoSansCJK-Bold"), std::string::npos) << displayFont;
        EXPECT_NE(bodyFont.find("NotoSansCJK-Regular"), std::string::npos) << bodyFont;
    } else {
        // Russian is the exception among the non-CJK languages: its display text is expected in
        // Lato-Black, not Dosis.
        EXPECT_NE(displayFont.find(code == "ru" ? "Lato-Black" : "Dosis"), std::string::npos)
            << displayFont;
        EXPECT_NE(bodyFont.find("Lato-Regular"), std::string::npos) << bodyFont;
    }
}

// gtest parameter names allow only letters, digits and underscores, so a code like "zh-Hans" can't
// serve as it stands.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTextsTest, ::testing::ValuesIn(Languages::All()),
                         [](const auto& info) { return LanguageTestName(info.param); });

}  // namespace
}  // namespace sluice::test
