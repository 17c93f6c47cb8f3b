#pragma once

// Programmer errors (an index out of range, a value that is not finite, a call the contract
// forbids) stop a Debug or sanitizer build where they happen; Release builds compile the checks
// away. Bad content and player input never reach these: they get a log line and the game goes on.
//   SLUICE_ASSERT(index < count);
//   SLUICE_ASSERT(std::isfinite(seconds), "a tween lasts a finite time");
// (A check that names std::isfinite needs <cmath> in its own file: Release builds never see it.)
#ifdef SLUICE_ASSERTS
#define SLUICE_ASSERT(condition, ...)   \
    ((condition) ? static_cast<void>(0) \
                 : ::sluice::AssertFailed({#condition, "" __VA_ARGS__, __FILE__, __LINE__}))
#else
#define SLUICE_ASSERT(condition, ...) static_cast<void>(0)
#endif

namespace sluice {

struct AssertFailure {
    const char* condition;
    const char* message;  // "" when the check gave none
    const char* file;
    int line;
};

// Told of every failed check before the program stops. A test's handler throws to get back to the
// test instead of dying (tests/support/AssertCatcher.h); one that returns leaves the stop as it
// was. Returns the handler it replaces; nullptr for none.
using AssertHandler = void (*)(const AssertFailure& failure);
AssertHandler SetAssertHandler(AssertHandler handler);

[[noreturn]] void AssertFailed(const AssertFailure& failure);

}  // namespace sluice
