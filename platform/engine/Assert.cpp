#include "platform/engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sluice {

void AssertFailed(const char* condition, const char* file, int line) {
    // Straight to stderr: a log capture in a test must not swallow the reason for the abort.
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace sluice
