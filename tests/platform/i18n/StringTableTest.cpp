/*
 * Checks that StringTable loads a JSON table, picks a plural form by the argument n and fills in
 * the {name} placeholders. LoadText is given a file name just to put it in the error; Format
 * writes to its last argument and returns false for an id the table lacks.
 */
#include <gtest/gtest.h>

#include "platform/i18n/StringTable.h"

namespace sluice::test {
namespace {

// An entry is either one string or an object with a form for each plural category. Russian needs
// three for whole numbers, so it tests the choice well.
constexpr const char* kRussian = R"({"language": "ru", "texts": {
    "caption.level": "УРОВЕНЬ {n}",
    "map.all_done": {"one": "{n} УРОВЕНЬ", "few": "{n} УРОВНЯ", "many": "{n} УРОВНЕЙ"},
    "two": "{a} из {b}"}})";

TEST(StringTableTest, PlaceholdersTakeTheirNumbersAndThePluralFollowsN) {
    StringTable t;
    std::string error;
    ASSERT_TRUE(t.LoadText(kRussian, "ru.json", error)) << error;
    struct Case {
        const char* id;
        TextArgs args;
        const char* shown;
    };
    // 21 takes "one", 3 "few" and 100 "many". In "two" the arguments come in the opposite order to
    // the text, so they must be matched by name; an argument not given leaves its placeholder
    // visible.
    for (const Case& c :
         {Case{"caption.level", {{"n", 7}}, "УРОВЕНЬ 7"},
          Case{"map.all_done", {{"n", 21}}, "21 УРОВЕНЬ"},
          Case{"map.all_done", {{"n", 3}}, "3 УРОВНЯ"},
          Case{"map.all_done", {{"n", 100}}, "100 УРОВНЕЙ"},
          Case{"two", {{"b", 30}, {"a", 4}}, "4 из 30"}, Case{"two", {{"a", 4}}, "4 из {b}"}}) {
        std::string out;
        ASSERT_TRUE(t.Format(c.id, c.args, out)) << c.id;
        EXPECT_EQ(out, c.shown) << c.id;
    }
    std::string out;
    EXPECT_FALSE(t.Format("missing.id", {}, out));
}

TEST(StringTableTest, AMalformedTableIsRefusedWithTheReasonAndLeftEmpty) {
    struct Case {
        const char* json;
        const char* named;  // in the error line
    };
    // A plural entry must fit its language exactly: Russian without "few" is refused, and so is
    // Japanese with a "one" it never uses.
    for (Case c :
         {Case{"not json", "not a table"}, Case{R"({"texts": {}})", "not a table"},
          Case{R"({"language": "en", "texts": {"a": 3}})", "a is 3"},
          Case{R"({"language": "ru", "texts": {"a": {"one": "x", "many": "y"}}})", "\"few\""},
          Case{R"({"language": "ja", "texts": {"a": {"one": "x", "other": "y"}}})",
               "doesn't use"}}) {
        StringTable t;
        std::string error;
        EXPECT_FALSE(t.LoadText(c.json, "bad.json", error)) << c.json;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_TRUE(t.Entries().empty());
    }
}

TEST(StringTableTest, PlaceholdersAreListedInOrder) {
    // A repeated name is listed each time it occurs.
    EXPECT_EQ(StringTable::Placeholders("{a} of {b}, {a}"),
              (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(StringTable::Placeholders("PAUSED").empty());
}

}  // namespace
}  // namespace sluice::test
