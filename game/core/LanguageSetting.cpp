/*
 * Decides which shipped language the translator gets, at start-up through Apply and on a settings
 * press through Next. Both leave quietly when the engine has no translator plug-in. Only Next
 * writes the store, so a forced language lasts for the run alone.
 */
#include "game/core/LanguageSetting.h"

#include "game/core/Gamedata.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/i18n/Languages.h"
#include "platform/i18n/SystemLocale.h"
#include "platform/i18n/Translator.h"

namespace sluice {

std::string LanguageSetting::Choose(int stored, const std::string& locale) {
    if (stored != 0) {
        if (const Language* chosen = Languages::FromStoreId(stored)) return chosen->code;
        Log::Error("Stored language " + std::to_string(stored) +
                   " is not one the game ships: following the system's language");
    }
    if (const Language* system = Languages::FromLocale(locale)) return system->code;
    return Languages::Fallback;
}

void LanguageSetting::Apply(Engine& engine, const std::string& forced) {
    Translator* translator = engine.FindPlugin<Translator>();
    if (!translator) return;
    if (!forced.empty()) {
        // Returns only if the translator took the language; a shipped one that it refuses falls
        // through to the stored choice without the error line below.
        if (Languages::Find(forced) && translator->SetLanguage(forced)) return;
        if (!Languages::Find(forced))
            Log::Error("Language \"" + forced + "\" is not one the game ships");
    }
    std::string code = Choose(Gamedata::GetLanguage(), SystemLocale::Get());
    if (!translator->SetLanguage(code)) translator->SetLanguage(Languages::Fallback);
}

void LanguageSetting::Next(Engine& engine) {
    Translator* translator = engine.FindPlugin<Translator>();
    if (!translator) return;
    const auto& all = Languages::All();
    // Stays 0 if the current code isn't in the list, so the press then picks the first language.
    // The remainder wraps the last entry round to the first.
    size_t next = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == translator->LanguageCode()) next = (i + 1) % all.size();
    // Stored only after the translator accepts it, so a language that failed to load is not
    // remembered.
    if (translator->SetLanguage(all[next].code)) Gamedata::SetLanguage(all[next].storeId);
}

}  // namespace sluice
