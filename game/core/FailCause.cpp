/*
 * Maps a fail cause to a name for reports or to a text identifier for the panel, through switches
 * that list each enumerator and have no default, so a compiler can warn when a new cause lacks a
 * case.
 */
#include "game/core/FailCause.h"

#include "platform/i18n/TextId.h"

namespace sluice {

const char* FailCauseName(FailCause cause) {
    switch (cause) {
        case FailCause::Idle:
            return "idle";
        case FailCause::Lava:
            return "lava";
        case FailCause::Drain:
            return "drain";
        case FailCause::Spill:
            return "spill";
        case FailCause::NoStar:
            return "no_star";
        case FailCause::NoWater:
            return "no_water";
        case FailCause::None:
            break;
    }
    // Reached for None, so test the result before building a std::string from it.
    return nullptr;
}

const char* FailCauseTextId(FailCause cause) {
    switch (cause) {
        case FailCause::Idle:
            return TextId("fail.idle");
        case FailCause::Lava:
            return TextId("fail.lava");
        case FailCause::Drain:
            return TextId("fail.drain");
        case FailCause::Spill:
            return TextId("fail.spill");
        case FailCause::NoStar:
            return TextId("fail.no_star");
        case FailCause::NoWater:
            return TextId("fail.no_water");
        case FailCause::None:
            break;
    }
    // An empty string, where FailCauseName gives nullptr: usable as text without a null test.
    return "";
}

}  // namespace sluice
