#pragma once

namespace sluice {

// Why a run ended in the level-failed panel. The caller records it on Manager before it opens
// the panel; the panel shows its line and the headless summary reports its name.
enum class FailCause { None, Idle, Lava, Drain, Spill, NoStar, NoWater };

// "idle", "lava", "drain", "spill", "no_star", "no_water"; nullptr for None.
const char* FailCauseName(FailCause cause);
// The identifier of the short line the failed panel shows; empty for None.
const char* FailCauseTextId(FailCause cause);

}  // namespace sluice
