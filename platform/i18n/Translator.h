#pragma once

#include <string>
#include <vector>

#include "platform/engine/EnginePlugin.h"
#include "platform/i18n/StringTable.h"

namespace sluice {

// The language the game speaks now, and its table ("Texts/<code>.json" in the asset folders).
// An identifier the table lacks reads from English, and one English lacks reads as itself, so a
// gap shows as a wrong word, never as nothing.
class Translator : public EnginePlugin {
  public:
    Translator() = default;  // no tables: every identifier reads as itself
    explicit Translator(std::vector<std::string> assetDirs);

    // False, with an error line, when the language isn't shipped or its table doesn't load; the
    // language before it stays.
    bool SetLanguage(const std::string& code);
    const std::string& LanguageCode() const { return code; }
    // The CJK glyph variant the language wants ("ja", "ko", "zh"), "" for the others.
    const std::string& FontLanguage() const { return fontLanguage; }
    // Counts language changes: a text drawn from an identifier redraws when it moves.
    int Version() const { return version; }

    std::string Tr(const std::string& id, const TextArgs& args = {}) const;
    // The table a language's file holds, for tests and tools; empty with an error line when it
    // doesn't load.
    StringTable LoadTable(const std::string& languageCode) const;

  private:
    std::vector<std::string> assetDirs;
    std::string code = "en";
    std::string fontLanguage;
    StringTable table, english;
    int version = 0;
};

}  // namespace sluice
