/*
 * Runs coroutine sequences on a component and checks when they start, resume and stop. A sequence
 * runs at once up to its first wait, and later steps happen inside Engine::Frame. Steps appends a
 * line at each stage, so the tests compare the order of its log.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace sluice::test {
namespace {

// With a fixed step, waits can be counted in frames: 0.5 s is about 30.
constexpr float kFrame = 1.0f / 60.0f;

class Steps : public Component {
  public:
    std::vector<std::string> log;
    Routine Child() {
        log.push_back("child begins");
        co_await WaitForSeconds(0.5f);
        log.push_back("child ends");
    }
    Routine Parent() {
        log.push_back("parent begins");
        // The parent stays suspended until the child has run to its end, including the child's own
        // wait.
        co_await Child();
        log.push_back("parent resumes");
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
    }
    Routine SwitchesItselfOff() {
        co_await WaitForNextFrame();
        log.push_back("switching off");
        // This ends the running sequence from within, so the wait below must not resume it.
        GetNode().SetActive(false);
        co_await WaitForNextFrame();
        log.push_back("never");
    }
    // The flag is read through the pointer on later frames, so it must outlive the sequence.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("condition held");
    }
};

TEST(RoutineTest, StartsAtOnceAndAwaitsChildSequences) {
    Engine engine(EngineConfig{}, TestRegistry());
    auto* s = engine.GetActiveScene().CreateNode("S")->AddComponent<Steps>();
    s->StartRoutine(s->Parent());
    EXPECT_EQ(s->log, (std::vector<std::string>{"parent begins", "child begins"}));
    int frames = 0;
    // The cap stops the loop if the wait never ends.
    while (s->log.size() < 3 && frames < 100) {
        engine.Frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(s->log[2], "child ends");
    EXPECT_NEAR(frames * kFrame, 0.5f, 2 * kFrame);
    // By the end of this frame at the latest, the parent has resumed and passed its end-of-frame
    // wait.
    engine.Frame(kFrame);
    ASSERT_GE(s->log.size(), 5u);
    EXPECT_EQ(s->log[3], "parent resumes");
    EXPECT_EQ(s->log[4], "end of frame");
}

TEST(RoutineTest, SequenceThatSwitchesItsObjectOffEndsSafely) {
    Engine engine(EngineConfig{}, TestRegistry());
    auto* s = engine.GetActiveScene().CreateNode("S")->AddComponent<Steps>();
    s->StartRoutine(s->SwitchesItselfOff());
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(s->log, (std::vector<std::string>{"switching off"}));
}

TEST(RoutineTest, WaitUntilIsTestedEveryFrameAndStopAllEndsEverything) {
    Engine engine(EngineConfig{}, TestRegistry());
    auto* s = engine.GetActiveScene().CreateNode("S")->AddComponent<Steps>();
    bool flag = false;
    s->StartRoutine(s->Until(&flag));
    engine.Frame(kFrame);
    EXPECT_TRUE(s->log.empty());
    flag = true;
    engine.Frame(kFrame);
    EXPECT_EQ(s->log, (std::vector<std::string>{"condition held"}));

    s->log.clear();
    s->StartRoutine(s->Parent());
    // Stopping must also end the awaited child: 60 frames last twice its 0.5 s wait, yet "child
    // ends" is not logged.
    s->StopAllRoutines();
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(s->log, (std::vector<std::string>{"parent begins", "child begins"}));
}

TEST(RoutineTest, InactiveObjectCannotStartASequence) {
    Engine engine(EngineConfig{}, TestRegistry());
    Node* n = engine.GetActiveScene().CreateNode("S");
    auto* s = n->AddComponent<Steps>();
    n->SetActive(false);
    // Calling Parent() only creates the sequence. StartRoutine refuses it with 0, so not even its
    // first line runs.
    EXPECT_EQ(s->StartRoutine(s->Parent()), 0);
    EXPECT_TRUE(s->log.empty());
}

TEST(RoutineTest, DestroyedObjectsGoAtTheEndOfTheFrame) {
    Engine engine(EngineConfig{}, TestRegistry());
    Scene& scene = engine.GetActiveScene();
    Node* n = scene.CreateNode("Doomed");
    scene.CreateNode("Child", n);
    auto* s = n->AddComponent<Steps>();
    s->StartRoutine(s->Parent());
    // Destroy is deferred: Find still returns the node until the frame has run, and then its child
    // goes with it.
    n->Destroy();
    EXPECT_NE(scene.Find("Doomed"), nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(scene.Find("Doomed"), nullptr);
    EXPECT_EQ(scene.Find("Child"), nullptr);
    EXPECT_EQ(scene.RootCount(), 0);
}

}  // namespace
}  // namespace sluice::test
