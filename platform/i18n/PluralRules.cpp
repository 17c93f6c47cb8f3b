/*
 * Reduces a language code to one of four rules, from which Category picks the form for a number
 * and Categories lists the possible forms. Both switch on the same Rule, so a change to one needs
 * the same change in the other.
 */
#include "platform/i18n/PluralRules.h"

#include <cstdlib>

namespace sluice {

namespace {
enum class Rule { OneOther, ZeroOneOther, Slavic, Other };

Rule RuleOf(const std::string& code) {
    // Without a hyphen find gives npos and substr keeps the whole code: "pt-BR" becomes "pt", "fr"
    // stays.
    std::string lang = code.substr(0, code.find('-'));
    if (lang == "ja" || lang == "ko" || lang == "zh" || lang == "id") return Rule::Other;
    // French and Brazilian Portuguese put 0 with 1.
    if (lang == "fr" || lang == "pt") return Rule::ZeroOneOther;
    if (lang == "ru") return Rule::Slavic;
    return Rule::OneOther;
}
}  // namespace

std::string PluralRules::Category(const std::string& languageCode, long long n) {
    long long i = std::llabs(n);
    switch (RuleOf(languageCode)) {
        case Rule::Other:
            return "other";
        case Rule::ZeroOneOther:
            return i <= 1 ? "one" : "other";
        case Rule::OneOther:
            return i == 1 ? "one" : "other";
        case Rule::Slavic: {
            // The last two digits overrule the last one: 21 is "one" but 11 "many", 22 is "few"
            // but 112 "many".
            long long d = i % 10, h = i % 100;
            if (d == 1 && h != 11) return "one";
            if (d >= 2 && d <= 4 && (h < 12 || h > 14)) return "few";
            return "many";
        }
    }
    return "other";
}

std::vector<std::string> PluralRules::Categories(const std::string& languageCode) {
    switch (RuleOf(languageCode)) {
        case Rule::Other:
            return {"other"};
        case Rule::Slavic:
            return {"one", "few", "many"};
        case Rule::OneOther:
        case Rule::ZeroOneOther:
            break;
    }
    return {"one", "other"};
}

}  // namespace sluice
