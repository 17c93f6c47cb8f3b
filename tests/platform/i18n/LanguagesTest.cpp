/*
 * Checks the way from the environment to a language: FromEnvironment picks one locale string,
 * FromLocale turns it into a Language or nullptr, and storeId is the number by which a language is
 * found again.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/i18n/Languages.h"
#include "platform/i18n/SystemLocale.h"

namespace sluice::test {
namespace {

TEST(LanguagesTest, ALocaleNamesTheLanguageWeShipForIt) {
    struct Case {
        const char* locale;
        const char* code;  // nullptr: none
    };
    // Region, encoding and modifier don't hinder the match: "de_AT@euro" gives "de". Where one
    // variant is shipped, other regions get it too, as "pt_PT" gives "pt-BR". "in" is the old code
    // for Indonesian, now "id".
    for (Case c :
         {Case{"ja_JP.UTF-8", "ja"}, Case{"pt_BR.UTF-8", "pt-BR"}, Case{"pt_PT", "pt-BR"},
          Case{"pt-BR", "pt-BR"}, Case{"zh_CN.GB2312", "zh-Hans"}, Case{"zh-Hans-CN", "zh-Hans"},
          Case{"zh_TW", "zh-Hans"}, Case{"de_AT@euro", "de"}, Case{"en_GB", "en"},
          Case{"tr_TR.ISO-8859-9", "tr"}, Case{"in_ID", "id"}, Case{"ko", "ko"},
          Case{"RU_ru", "ru"}, Case{"C", nullptr}, Case{"C.UTF-8", nullptr}, Case{"POSIX", nullptr},
          Case{"", nullptr}, Case{"nl_NL", nullptr}, Case{"español", nullptr}}) {
        const Language* l = Languages::FromLocale(c.locale);
        if (!c.code)
            EXPECT_EQ(l, nullptr) << c.locale;
        else
            EXPECT_TRUE(l && l->code == c.code) << c.locale;
    }
}

TEST(LanguagesTest, EveryLanguageHasItsOwnStoredNumber) {
    std::set<int> ids;
    for (const Language& l : Languages::All()) {
        EXPECT_GT(l.storeId, 0) << l.code << ": 0 means no choice in the store";
        // insert reports false for a number already in the set, which catches duplicates.
        EXPECT_TRUE(ids.insert(l.storeId).second) << l.code;
        // Compares addresses, so the lookup must return the element of All() itself and not a
        // copy.
        EXPECT_EQ(Languages::FromStoreId(l.storeId), &l);
    }
    EXPECT_EQ(Languages::All().size(), 12u);
    EXPECT_EQ(Languages::FromStoreId(0), nullptr);
    EXPECT_EQ(Languages::FromStoreId(99), nullptr);
}

TEST(LanguagesTest, TheSystemLocaleIsLcAllThenLcMessagesThenLang) {
    EXPECT_EQ(SystemLocale::FromEnvironment("fr_FR", "de_DE", "ja_JP"), "fr_FR");
    // An empty variable counts as unset, so the next one is used.
    EXPECT_EQ(SystemLocale::FromEnvironment("", "de_DE", "ja_JP"), "de_DE");
    EXPECT_EQ(SystemLocale::FromEnvironment(nullptr, nullptr, "ja_JP"), "ja_JP");
    EXPECT_EQ(SystemLocale::FromEnvironment(nullptr, "", nullptr), "");
}

}  // namespace
}  // namespace sluice::test
