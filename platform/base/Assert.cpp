#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sluice {

namespace {
AssertHandler handler = nullptr;
}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
    AssertHandler previous = handler;
    handler = next;
    return previous;
}

void AssertFailed(const AssertFailure& failure) {
    if (handler) handler(failure);
    // Straight to stderr: a log capture in a test must not swallow the reason for the abort.
    std::fprintf(stderr, "%s:%d: assertion failed: %s%s%s\n", failure.file, failure.line,
                 failure.condition, *failure.message ? ": " : "", failure.message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace sluice
