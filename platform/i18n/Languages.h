#pragma once

#include <string>
#include <vector>

namespace sluice {

// A language the game ships a table for. storeId is what the store keeps for it (the store holds
// integers only): never renumber one, only add.
struct Language {
    std::string code;  // BCP 47: "en", "pt-BR", "zh-Hans"
    int storeId;
    std::string fontLanguage;  // which CJK glyph variants its text wants; "" outside CJK
};

class Languages {
  public:
    static constexpr const char* Fallback = "en";

    // In the order the settings panel cycles through them.
    static const std::vector<Language>& All();
    static const Language* Find(const std::string& code);
    static const Language* FromStoreId(int storeId);
    // A POSIX locale ("ja_JP.UTF-8", "pt_BR", "zh_CN.GB2312@x") or a browser tag ("pt-BR",
    // "zh-Hans-CN") to the language we ship for it; nullptr for "C", "POSIX", "" and the rest.
    static const Language* FromLocale(const std::string& locale);
};

}  // namespace sluice
