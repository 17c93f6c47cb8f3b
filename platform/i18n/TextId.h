#pragma once

namespace sluice {

// Marks a player text's identifier written in code (as gettext's N_ does), so the check of the
// tables finds every identifier the code uses.
constexpr const char* TextId(const char* id) {
    return id;
}

}  // namespace sluice
