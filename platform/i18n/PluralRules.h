#pragma once

#include <string>
#include <vector>

namespace sluice {

// CLDR's plural categories for whole numbers in the languages we ship ("one", "few", "many",
// "other"). Fractions never reach a player's text, so their rules are left out.
class PluralRules {
  public:
    static std::string Category(const std::string& languageCode, long long n);
    // Every category a whole number can take in that language; a table's plural entry needs
    // each of them.
    static std::vector<std::string> Categories(const std::string& languageCode);
};

}  // namespace sluice
