#pragma once

// Programmer errors (an index out of range, a call the contract forbids) stop a Debug or
// sanitizer build where they happen; Release builds compile the checks away. Bad content and
// player input never reach these: they get a log line and the game goes on.
#ifdef SLUICE_ASSERTS
#define SLUICE_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::sluice::AssertFailed(#condition, __FILE__, __LINE__))
#else
#define SLUICE_ASSERT(condition) static_cast<void>(0)
#endif

namespace sluice {

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace sluice
