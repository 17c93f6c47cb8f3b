/*
 * Holds the current language's table beside the English one, which the constructor loads once as
 * the fallback. SetLanguage swaps in a new table only after it has loaded, and Tr asks the current
 * table, then English, then fills the identifier itself.
 */
#include "platform/i18n/Translator.h"

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/i18n/Languages.h"

namespace sluice {

Translator::Translator(std::vector<std::string> dirs) : assetDirs(std::move(dirs)) {
    english = LoadTable(Languages::Fallback);
}

StringTable Translator::LoadTable(const std::string& languageCode) const {
    StringTable t;
    for (const std::string& dir : assetDirs) {
        std::string path = dir + "/Texts/" + languageCode + ".json";
        // The first folder that has the file decides: if that file fails to load, later folders
        // aren't tried.
        if (!std::filesystem::exists(path)) continue;
        std::string error;
        if (!t.LoadFile(path, error)) Log::Error("Texts not loaded: " + error);
        return t;
    }
    Log::Error("Texts not loaded: no Texts/" + languageCode + ".json in the asset folders");
    return t;
}

bool Translator::SetLanguage(const std::string& languageCode) {
    const Language* l = Languages::Find(languageCode);
    if (!l) {
        Log::Error("Language \"" + languageCode + "\" is not one the game ships");
        return false;
    }
    // The code starts as "en" with no table set, so the first call must go through even for
    // English.
    if (l->code == code && version > 0) return true;
    StringTable t = l->code == Languages::Fallback ? english : LoadTable(l->code);
    if (t.Entries().empty() && !assetDirs.empty()) return false;
    table = std::move(t);
    code = l->code;
    fontLanguage = l->fontLanguage;
    ++version;
    Log::Info("Language: " + code);
    return true;
}

std::string Translator::Tr(const std::string& id, const TextArgs& args) const {
    std::string out;
    if (table.Format(id, args, out) || english.Format(id, args, out)) return out;
    return StringTable::Fill(id, args);
}

}  // namespace sluice
