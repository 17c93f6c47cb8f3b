// The macro is switched on here whatever the build: its own behaviour is what is tested.
#ifndef SLUICE_ASSERTS
#define SLUICE_ASSERTS
#endif
#include <gtest/gtest.h>

#include "AssertCatcher.h"
#include "platform/base/Assert.h"

namespace sluice::test {
namespace {

TEST(AssertDeathTest, AFalseConditionStopsWithItsTextPlaceAndMessage) {
    int roots = 1;
    // A death test runs the statement in a child process and matches what it writes to stderr, so
    // the stop doesn't end the test run. The line number is left as a pattern to let the file
    // change.
    EXPECT_DEATH(SLUICE_ASSERT(roots == 2), "AssertTest.cpp:[0-9]+: assertion failed: roots == 2");
    EXPECT_DEATH(SLUICE_ASSERT(roots == 2, "one root"), "assertion failed: roots == 2: one root");
}

TEST(AssertTest, ATrueConditionGoesOnAndIsEvaluatedOnce) {
    int calls = 0;
    // The increment shows double evaluation: a second run of the condition would leave calls at 2,
    // and the next check would fail at 3.
    SLUICE_ASSERT(++calls == 1);
    SLUICE_ASSERT(++calls == 2, "the second call");
    EXPECT_EQ(calls, 2);
}

TEST(AssertTest, TheCatcherTurnsAFailedCheckIntoAnExceptionTheTestReads) {
    int roots = 1;
    try {
        AssertCatcher catcher;
        SLUICE_ASSERT(roots == 2, "one root");
        // Reached only when the failed check doesn't throw.
        ADD_FAILURE() << "the check went on";
    } catch (const CaughtAssert& caught) {
        EXPECT_STREQ(caught.what(), "roots == 2: one root");
    }
    EXPECT_ASSERT(SLUICE_ASSERT(roots < 0), "roots < 0");
}

TEST(AssertTest, TheCatcherGivesBackTheHandlerItReplaced) {
    // Static, so the handler below can count without capturing anything.
    static int told = 0;
    AssertHandler counting = [](const AssertFailure&) { ++told; };
    AssertHandler before = SetAssertHandler(counting);
    {
        AssertCatcher catcher;
        EXPECT_THROW(SLUICE_ASSERT(told < 0), CaughtAssert);
    }
    EXPECT_EQ(told, 0) << "the catcher's own handler took the failure";
    // Setting a handler returns the one in force, so this line checks it and restores the first in
    // one step.
    EXPECT_EQ(SetAssertHandler(before), counting);
}

TEST(AssertDeathTest, AHandlerThatReturnsLeavesTheStopAsItWas) {
    AssertHandler before = SetAssertHandler([](const AssertFailure&) {});
    // The plus is escaped because it is an operator in the pattern.
    EXPECT_DEATH(SLUICE_ASSERT(1 + 1 == 3), "assertion failed: 1 \\+ 1 == 3");
    SetAssertHandler(before);
}

}  // namespace
}  // namespace sluice::test
