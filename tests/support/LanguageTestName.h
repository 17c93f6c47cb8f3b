#pragma once

#include <algorithm>
#include <string>

#include "platform/i18n/Languages.h"

namespace sluice::test {

// A language's code as a gtest parameter name: "pt-BR" → "ptBR" (names take no dashes).
inline std::string LanguageTestName(const Language& language) {
    std::string name = language.code;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

}  // namespace sluice::test
