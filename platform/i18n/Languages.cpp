#include "platform/i18n/Languages.h"

#include <algorithm>
#include <cctype>

namespace sluice {

const std::vector<Language>& Languages::All() {
    static const std::vector<Language> all = {
        {"en", 1, ""},   {"es", 2, ""},    {"pt-BR", 3, ""},      {"fr", 4, ""},
        {"de", 5, ""},   {"it", 6, ""},    {"ru", 7, ""},         {"tr", 8, ""},
        {"ja", 9, "ja"}, {"ko", 10, "ko"}, {"zh-Hans", 11, "zh"}, {"id", 12, ""},
    };
    return all;
}

const Language* Languages::Find(const std::string& code) {
    for (const Language& l : All())
        if (l.code == code) return &l;
    return nullptr;
}

const Language* Languages::FromStoreId(int storeId) {
    for (const Language& l : All())
        if (l.storeId == storeId) return &l;
    return nullptr;
}

const Language* Languages::FromLocale(const std::string& locale) {
    // Only the language part decides: we ship one Portuguese (Brazil's) and one Chinese
    // (simplified), the nearest we have for every variant of either.
    std::string lang;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang == "pt") return Find("pt-BR");
    if (lang == "zh") return Find("zh-Hans");
    // Older systems still name Indonesian by its withdrawn code.
    if (lang == "in") return Find("id");
    return lang.size() >= 2 ? Find(lang) : nullptr;
}

}  // namespace sluice
