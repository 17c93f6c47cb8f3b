/*
 * Passes the button's press on to the language setting, which moves to the next language for the
 * engine.
 */
#include "game/map/LanguageButton.h"

#include "game/core/LanguageSetting.h"
#include "platform/engine/Fields.h"

namespace sluice {

void LanguageButton::Declare(Fields<LanguageButton>& f) {
    f.Method("NextLanguage", &LanguageButton::NextLanguage);
}

void LanguageButton::NextLanguage() {
    LanguageSetting::Next(GetEngine());
}

}  // namespace sluice
