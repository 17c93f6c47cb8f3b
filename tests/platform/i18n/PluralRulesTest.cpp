/*
 * Checks which plural category a whole number takes in each language, and that Categories lists
 * every category that Category returns for the numbers tried. StringTable tests rely on the same
 * categories when they choose or demand a form.
 */
#include <gtest/gtest.h>

#include "platform/i18n/PluralRules.h"

namespace sluice::test {
namespace {

TEST(PluralRulesTest, WholeNumbersTakeTheirLanguagesCategory) {
    struct Case {
        const char* language;
        long long n;
        const char* category;
    };
    // Russian goes by the last two digits: 21 is "one" but 11 and 111 are "many"; 2 and 24 are
    // "few" but 12 and 14 are "many". French and Brazilian Portuguese count 0 as "one". The sign
    // is ignored, so -1 in English is "one".
    for (Case c : {Case{"en", 1, "one"},        Case{"en", 0, "other"},   Case{"en", 2, "other"},
                   Case{"de", 1, "one"},        Case{"tr", 100, "other"}, Case{"fr", 0, "one"},
                   Case{"fr", 1, "one"},        Case{"fr", 2, "other"},   Case{"pt-BR", 0, "one"},
                   Case{"pt-BR", 2, "other"},   Case{"ru", 1, "one"},     Case{"ru", 21, "one"},
                   Case{"ru", 11, "many"},      Case{"ru", 2, "few"},     Case{"ru", 24, "few"},
                   Case{"ru", 12, "many"},      Case{"ru", 14, "many"},   Case{"ru", 5, "many"},
                   Case{"ru", 100, "many"},     Case{"ru", 101, "one"},   Case{"ru", 111, "many"},
                   Case{"ru", 0, "many"},       Case{"ja", 1, "other"},   Case{"ko", 1, "other"},
                   Case{"zh-Hans", 1, "other"}, Case{"id", 1, "other"},   Case{"en", -1, "one"}}) {
        EXPECT_EQ(PluralRules::Category(c.language, c.n), c.category) << c.language << " " << c.n;
    }
}

TEST(PluralRulesTest, EveryCategoryAWholeNumberReachesIsListed) {
    for (const char* language :
         {"en", "es", "pt-BR", "fr", "de", "it", "ru", "tr", "ja", "ko", "zh-Hans", "id"}) {
        auto listed = PluralRules::Categories(language);
        // Up to 1000 each pair of last digits comes up, which is what the Russian rule depends on.
        for (long long n = 0; n <= 1000; ++n) {
            std::string c = PluralRules::Category(language, n);
            EXPECT_NE(std::find(listed.begin(), listed.end(), c), listed.end())
                << language << " " << n << " " << c;
        }
    }
}

}  // namespace
}  // namespace sluice::test
