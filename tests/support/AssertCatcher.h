#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/Assert.h"

namespace sluice::test {

// Whether this build checks its preconditions (Debug, sanitizer); Release compiles them away.
#ifdef SLUICE_ASSERTS
constexpr bool kAssertsOn = true;
#else
constexpr bool kAssertsOn = false;
#endif

// What a failed check throws while an AssertCatcher lives.
struct CaughtAssert : std::logic_error {
    explicit CaughtAssert(const AssertFailure& f)
        : std::logic_error(std::string(f.condition) + (*f.message ? ": " : "") + f.message) {}
};

// While it lives, a failed check throws CaughtAssert instead of stopping the program, so a test
// sees which check failed without a death test's fork. A check inside a noexcept function still
// stops the program.
class AssertCatcher {
  public:
    AssertCatcher() : previous(SetAssertHandler(&Throw)) {}
    ~AssertCatcher() { SetAssertHandler(previous); }
    AssertCatcher(const AssertCatcher&) = delete;
    AssertCatcher& operator=(const AssertCatcher&) = delete;

  private:
    static void Throw(const AssertFailure& f) { throw CaughtAssert(f); }
    AssertHandler previous;
};

}  // namespace sluice::test

// The statement fails a check whose condition or message holds text (in a build that checks).
#define EXPECT_ASSERT(statement, text)                                          \
    do {                                                                        \
        ::sluice::test::AssertCatcher assertCatcher;                            \
        try {                                                                   \
            statement;                                                          \
            ADD_FAILURE() << "no check failed in: " #statement;                 \
        } catch (const ::sluice::test::CaughtAssert& caught) {                  \
            EXPECT_NE(std::string(caught.what()).find(text), std::string::npos) \
                << "the check that failed: " << caught.what();                  \
        }                                                                       \
    } while (false)
