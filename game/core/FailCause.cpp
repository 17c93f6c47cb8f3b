#include "game/core/FailCause.h"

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
    return nullptr;
}

const char* FailCauseLine(FailCause cause) {
    switch (cause) {
        case FailCause::Idle:
            return "Time ran out: keep digging to keep the water moving.";
        case FailCause::Lava:
            return "Lava reached the truck.";
        case FailCause::Drain:
            return "Too much water went down the drain.";
        case FailCause::Spill:
            return "Too much water spilled away.";
        case FailCause::NoStar:
            return "The truck needs water that passed a star.";
        case FailCause::NoWater:
            return "All the water is gone";
        case FailCause::None:
            break;
    }
    return "";
}

}  // namespace sluice
