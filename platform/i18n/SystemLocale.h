#pragma once

#include <string>

namespace sluice {

// The locale the system asks texts in, as it names it ("ja_JP.UTF-8", "pt-BR"); "" when it
// names none.
class SystemLocale {
  public:
    // The desktop reads LC_ALL, then LC_MESSAGES, then LANG, as gettext does.
    static std::string Get();
    // The same order over a given environment, for tests.
    static std::string FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
};

}  // namespace sluice
