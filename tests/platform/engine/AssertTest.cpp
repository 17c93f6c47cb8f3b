// The macro is switched on here whatever the build: its own behaviour is what is tested.
#ifndef SLUICE_ASSERTS
#define SLUICE_ASSERTS
#define SLUICE_ASSERTS_ONLY_HERE
#endif
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/engine/Assert.h"

namespace sluice::test {
namespace {

TEST(AssertDeathTest, AFalseConditionStopsWithItsTextAndPlace) {
    int roots = 1;
    // Runs in a child process, whose stderr is matched; the line number is left open.
    EXPECT_DEATH(SLUICE_ASSERT(roots == 2), "AssertTest.cpp:[0-9]+: assertion failed: roots == 2");
}

TEST(AssertDeathTest, ATrueConditionGoesOn) {
    int calls = 0;
    SLUICE_ASSERT(++calls == 1);
    EXPECT_EQ(calls, 1);
}

// The macro switched on above reaches this file only. If the build itself had it off, the engine's
// own checks were compiled out and there is nothing to stop at, so the test is skipped.
TEST(AssertDeathTest, TheEngineStopsAtAProgrammerErrorWhenBuiltWithChecks) {
#ifdef SLUICE_ASSERTS_ONLY_HERE
    GTEST_SKIP() << "the engine was built without its checks (Release)";
#else
    Engine engine(EngineConfig{}, TestRegistry());
    Scene& scene = engine.GetActiveScene();
    scene.CreateNode("Only");
    // One root without children: index 1 and child 0 are each the first index out of range.
    EXPECT_DEATH(scene.GetRoot(1), "assertion failed");
    EXPECT_DEATH(scene.GetRoot(0)->GetChild(0), "assertion failed");
#endif
}

}  // namespace
}  // namespace sluice::test
