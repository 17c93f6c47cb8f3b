#include "platform/i18n/SystemLocale.h"

#include <cstdlib>

namespace sluice {

std::string SystemLocale::FromEnvironment(const char* lcAll, const char* lcMessages,
                                          const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) return v;
    return "";
}

std::string SystemLocale::Get() {
    // The browser build asks navigator.language here instead (one line of EM_JS returning it);
    // the rest of the choice is the same on every platform.
    return FromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace sluice
