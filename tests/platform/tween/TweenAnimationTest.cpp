/*
 * Drives the TweenAnimation component the way content does: the tests build a JSON tree, let the
 * loader create its nodes, run quarter-second frames and read back transforms, alphas and an event
 * counter. With auto-play the first frame starts the animation without advancing it, so one second
 * of motion takes five frames; a run set going by a method call between frames moves on the very
 * next one. Where a test gives no duration, its numbers rest on a default of one second.
 * Completion is mostly seen through a Counter that onComplete reaches by target id and method
 * name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestSupport.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice::test {
namespace {

// Leaves each test one animated node and one separate counter, so that a hit also proves the event
// crossed from one node to another.
class TweenAnimationTest : public TweenFixture {
  protected:
    // A node at (1, 2, 0) with one animation (the given fields) whose completion hits the
    // counter on a second node; `extra` adds components to the animated node.
    Node* SpawnAnimated(const std::string& fields, const std::string& extra = "") {
        // The text stops inside the TweenAnimation object, after onComplete. Non-empty fields
        // therefore get a comma put before them and the "}" after them closes the component, while
        // `extra` lands in the components array and must bring its own leading comma, as in ',
        // {"type": "AlphaProbe"}'.
        std::string json = std::string(R"({"nodes": [{"name": "Root", "children": [
            {"name": "Counter", "id": "counter", "components": [{"type": "Counter"}]},
            {"name": "Animated", "id": "animated", "position": [1, 2, 0], "components": [
                {"type": "TweenAnimation", "onComplete": [{"target": "@counter", "method": "Hit"}])") +
                           (fields.empty() ? "" : ", ") + fields + "}" + extra + "]}]}]}";
        // Refused content gives a null root; returning before the lookups leaves the three
        // pointers null, and callers must check the result before using them.
        Node* root = Spawn(json);
        if (!root) return nullptr;
        counter = root->FindChild("Counter")->GetComponent<Counter>();
        animated = root->FindChild("Animated");
        animation = animated->GetComponent<TweenAnimation>();
        return root;
    }

    // Non-owning pointers into the spawned tree, filled in by SpawnAnimated.
    Counter* counter = nullptr;
    Node* animated = nullptr;
    TweenAnimation* animation = nullptr;
};

// One start frame plus 1 s of motion makes five frames, checked at frames 1, 4 and 5. The target
// 4.3, -0.7 is compared exactly, so the last write has to be the end value itself and not a
// rounded interpolation. The eight further frames would show a repeated event.
TEST_F(TweenAnimationTest, AutoPlaysOnTheFirstFrameEndsExactlyAndFiresItsEventOnce) {
    ASSERT_TRUE(SpawnAnimated(R"("to": [4.3, -0.7, 0], "duration": 1, "ease": "OutBack")"));
    // The first frame starts it; it moves from the next one.
    Frames(1);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(animated->localPosition, (Vec3{1, 2, 0}));
    Frames(3);
    EXPECT_EQ(counter->hits, 0);
    Frames(1);
    EXPECT_EQ(animated->localPosition, (Vec3{4.3f, -0.7f, 0}));
    EXPECT_EQ(counter->hits, 1);
    EXPECT_FALSE(animation->IsPlaying());
    Frames(8);
    EXPECT_EQ(counter->hits, 1);
}

// Play resumes but does not rewind, so on a finished animation it changes nothing and the counter
// stays at 1. Restart goes back to x = 1; a quarter of the way to 5 is then 2, and the remaining
// 0.75 s brings the second hit.
TEST_F(TweenAnimationTest, PlayOnAFinishedAnimationLeavesItFinishedAndRestartRunsItAgain) {
    ASSERT_TRUE(SpawnAnimated(R"("to": [5, 2, 0], "ease": "Linear")"));
    Seconds(1.25f);
    ASSERT_EQ(counter->hits, 1);
    animation->Play();
    Seconds(1);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(animated->localPosition.x, 5.0f);

    animation->Restart();
    // Rewound at once, to the start value it first had.
    EXPECT_EQ(animated->localPosition.x, 1.0f);
    Frames(1);  // restarted inside no frame: moves on the very next one
    EXPECT_FLOAT_EQ(animated->localPosition.x, 2.0f);
    Seconds(0.75f);
    EXPECT_EQ(animated->localPosition.x, 5.0f);
    EXPECT_EQ(counter->hits, 2);
}

// Three frames are the start frame and the 0.5 s run. Going back takes two frames: after the first
// the node is still on its way, after the second it stands exactly on the start value. Reaching
// the start does not count as completion, so the counter stays at 1 until the forward run ends
// again.
TEST_F(TweenAnimationTest, PlayBackwardsReturnsExactlyToTheStartWithoutFiring) {
    ASSERT_TRUE(SpawnAnimated(R"("to": [-2.2, 9.1, 0.3], "ease": "InOutQuad", "duration": 0.5)"));
    Seconds(0.75f);
    ASSERT_EQ(counter->hits, 1);
    animation->PlayBackwards();
    Frames(1);
    EXPECT_NE(animated->localPosition, (Vec3{1, 2, 0}));
    Frames(1);
    EXPECT_EQ(animated->localPosition, (Vec3{1, 2, 0}));
    EXPECT_FALSE(animation->IsPlaying());
    Seconds(1);
    EXPECT_EQ(counter->hits, 1);
    // Forward again from the start: the end and the event once more.
    animation->PlayForward();
    Seconds(0.5f);
    EXPECT_EQ(animated->localPosition, (Vec3{-2.2f, 9.1f, 0.3f}));
    EXPECT_EQ(counter->hits, 2);
}

// Turning round keeps the elapsed time: from x = 3 at 0.5 s, one frame back gives 2 and the next
// gives 1. A jump to the end before reversing would show 4 after the first frame.
TEST_F(TweenAnimationTest, BackwardsMidwayTurnsRoundWhereItStands) {
    ASSERT_TRUE(SpawnAnimated(R"("to": [5, 2, 0], "ease": "Linear")"));
    Frames(3);  // 0.5 s in: x = 3
    animation->PlayBackwards();
    Frames(1);
    EXPECT_FLOAT_EQ(animated->localPosition.x, 2.0f);
    Frames(1);
    EXPECT_EQ(animated->localPosition.x, 1.0f);
    EXPECT_EQ(counter->hits, 0);
}

// Two frames bring x to 2. The four paused frames would be enough to finish the run, so x staying
// at 2 proves the hold; after Play, the three frames still owed end it exactly.
TEST_F(TweenAnimationTest, PauseHoldsAndPlayResumes) {
    ASSERT_TRUE(SpawnAnimated(R"("to": [5, 2, 0], "ease": "Linear")"));
    Frames(2);
    animation->Pause();
    EXPECT_FALSE(animation->IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(animated->localPosition.x, 2.0f);
    animation->Play();
    Frames(3);
    EXPECT_EQ(animated->localPosition.x, 5.0f);
    EXPECT_EQ(counter->hits, 1);
}

// What is kept is the fraction of the run, not the seconds. Folding back from 9 for 0.5 s of 1 s
// gives x = 5.
TEST_F(TweenAnimationTest, SetDurationKeepsTheProgressAndFoldsInTheNewTime) {
    // The settings menu: unfold with Restart, later fold with PlayBackwards, both at 0.5 s.
    ASSERT_TRUE(
        SpawnAnimated(R"("to": [9, 2, 0], "ease": "Linear", "duration": 2, "autoPlay": false)"));
    Frames(1);
    EXPECT_FALSE(animation->IsPlaying());
    animation->SetDuration(0.5f);
    animation->Restart();
    Seconds(0.5f);
    EXPECT_EQ(animated->localPosition.x, 9.0f);
    animation->SetDuration(1.0f);
    animation->PlayBackwards();
    Frames(2);
    EXPECT_FLOAT_EQ(animated->localPosition.x, 5.0f);
    // Half of the new 0.25 s, that is 0.125 s, is left, so a single frame reaches the start.
    // Keeping the elapsed seconds instead would move x at once.
    animation->SetDuration(0.25f);  // half-way stays half-way
    EXPECT_EQ(animated->localPosition.x, 5.0f);
    Frames(1);
    EXPECT_EQ(animated->localPosition.x, 1.0f);
}

// One row for each clock; xAfterPause is where the node stands after two frames at time scale
// zero.
struct TimeCase {
    const char* name;
    bool ignoreTimeScale;
    float xAfterPause;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class TweenAnimationTimeScale : public TweenAnimationTest,
                                public ::testing::WithParamInterface<TimeCase> {};

// Both cases stand at x = 2 when the scale drops to zero. The scaled one stays there; on real time
// two more frames add 0.5 s, and 1 + 4 * 0.75 gives 4.
TEST_P(TweenAnimationTimeScale, StandsStillAtTimeScaleZeroUnlessOnRealTime) {
    std::string fields = R"("to": [5, 2, 0], "ease": "Linear", "ignoreTimeScale": )";
    fields += GetParam().ignoreTimeScale ? "true" : "false";
    ASSERT_TRUE(SpawnAnimated(fields));
    Frames(2);  // started, then 0.25 s
    engine->GetTime().timeScale = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(animated->localPosition.x, GetParam().xAfterPause);
}

INSTANTIATE_TEST_SUITE_P(TweenAnimation, TweenAnimationTimeScale,
                         ::testing::Values(TimeCase{"Scaled", false, 2.0f},
                                           TimeCase{"Unscaled", true, 4.0f}),
                         [](const auto& info) { return info.param.name; });

// The whole run is one start frame, 0.5 s of delay and three passes of 1 s, 3.75 s in all. The
// delay comes once, before the first pass. The second pass runs from 3 back to 1, so its middle is
// 2, and an odd number of passes ends on the target. The event fires once for the run, not once
// for each pass.
TEST_F(TweenAnimationTest, DelayAndYoyoLoops) {
    ASSERT_TRUE(SpawnAnimated(
        R"("to": [3, 2, 0], "ease": "Linear", "delay": 0.5, "loops": 3, "loopType": "yoyo")"));
    Seconds(0.75f);  // start frame, then the delay
    EXPECT_EQ(animated->localPosition.x, 1.0f);
    Seconds(1.5f);  // half-way back on the second pass
    EXPECT_FLOAT_EQ(animated->localPosition.x, 2.0f);
    Seconds(1.5f);
    EXPECT_EQ(animated->localPosition.x, 3.0f);
    EXPECT_EQ(counter->hits, 1);
}

// Twenty seconds hold more than 39 passes of 0.5 s, and none of them may fire the event.
TEST_F(TweenAnimationTest, EndlessLoopsKeepPlaying) {
    ASSERT_TRUE(SpawnAnimated(R"("to": [3, 2, 0], "loops": -1, "duration": 0.5)"));
    Seconds(20);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(counter->hits, 0);
}

// Differs from a plain tween, which stops for good when its owner is switched off: the component
// keeps its progress at x = 2 and needs just the remaining three frames after the node comes back.
TEST_F(TweenAnimationTest, StandsStillWhileSwitchedOffAndGoesOnWhenBack) {
    ASSERT_TRUE(SpawnAnimated(R"("to": [5, 2, 0], "ease": "Linear")"));
    Frames(2);
    animated->SetActive(false);
    Frames(4);
    EXPECT_FLOAT_EQ(animated->localPosition.x, 2.0f);
    animated->SetActive(true);
    Frames(3);
    EXPECT_EQ(animated->localPosition.x, 5.0f);
    EXPECT_EQ(counter->hits, 1);
}

// Eight frames are more than the rest of the run needed, so a tween left behind would have had
// time to write to the destroyed node.
TEST_F(TweenAnimationTest, DestroyedMidwayStopsQuietly) {
    Node* root = SpawnAnimated(R"("to": [5, 2, 0])");
    ASSERT_TRUE(root);
    Frames(2);
    root->Destroy();
    Frames(8);
    EXPECT_EQ(Tween::ActiveCount(GetScene()), 0);
}

// Follows the path a button takes: Poke invokes onPoke, the binding finds the door by its id and
// calls Restart by name. The four frames before it prove that autoPlay false holds the door still;
// after the poke, two frames cover the 0.5 s with no start frame.
TEST_F(TweenAnimationTest, MethodsAreBoundByNameFromContent) {
    Node* root = Spawn(R"({"nodes": [{"name": "Root", "children": [
        {"name": "Button", "components": [
            {"type": "Counter", "onPoke": [{"target": "@door", "method": "Restart"}]}]},
        {"name": "Door", "id": "door", "components": [
            {"type": "TweenAnimation", "animationType": "localMove", "to": [0, 3, 0],
             "autoPlay": false, "duration": 0.5}]}]}]})");
    ASSERT_TRUE(root);
    Node* door = root->FindChild("Door");
    Frames(4);
    EXPECT_EQ(door->localPosition.y, 0.0f);
    root->FindChild("Button")->GetComponent<Counter>()->Poke();
    Frames(2);
    EXPECT_EQ(door->localPosition.y, 3.0f);
    // Content refers to these names as text, so renaming one in the registry would break bindings
    // without a compile error.
    for (const char* method :
         {"Play", "PlayForward", "PlayBackwards", "Restart", "Rewind", "Pause"})
        EXPECT_TRUE(engine->GetRegistry().Find("TweenAnimation")->methods.count(method)) << method;
}

// A relative target is an offset for each axis: scale (1, 2, 1) plus (0.5, 0.5, 0) ends at (1.5,
// 2.5, 1). "move" aims at a world position, so under a root at x = 10 the local x has to become
// -10. Going through the parent's transform may round, hence the tolerance there.
TEST_F(TweenAnimationTest, RelativeScaleAndWorldMove) {
    Node* root = Spawn(R"({"nodes": [{"name": "Root", "position": [10, 0, 0], "children": [
        {"name": "Grow", "scale": [1, 2, 1], "components": [
            {"type": "TweenAnimation", "animationType": "scale", "to": [0.5, 0.5, 0], "relative": true}]},
        {"name": "Mover", "position": [1, 1, 0], "components": [
            {"type": "TweenAnimation", "animationType": "move", "to": [0, -4, 0]}]}]}]})");
    ASSERT_TRUE(root);
    Seconds(1.25f);
    EXPECT_EQ(root->FindChild("Grow")->localScale, (Vec3{1.5f, 2.5f, 1}));
    Node* mover = root->FindChild("Mover");
    EXPECT_NEAR(mover->GetPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(mover->GetPosition().y, -4.0f, 1e-5f);
    EXPECT_NEAR(mover->localPosition.x, -10.0f, 1e-5f);
}

// From 350 to 30 the short way is +40 degrees, so the middle is 370, that is 10; the long way
// would stand at 190. The relative turn of 360 must not collapse into no turn, although its start
// and end look the same.
TEST_F(TweenAnimationTest, RotationEndsOnItsEulerAnglesTakingTheShortWayRound) {
    Node* root = Spawn(R"({"nodes": [{"name": "Root", "children": [
        {"name": "Quarter", "components": [
            {"type": "TweenAnimation", "animationType": "localRotate", "to": [0, 0, 90]}]},
        {"name": "Wrap", "rotation": [0, 0, 350], "components": [
            {"type": "TweenAnimation", "animationType": "localRotate", "to": [0, 0, 30], "ease": "Linear"}]},
        {"name": "Spin", "components": [
            {"type": "TweenAnimation", "animationType": "rotate", "to": [0, 0, 360], "relative": true,
             "ease": "Linear"}]}]}]})");
    ASSERT_TRUE(root);
    Frames(3);  // half-way
    Node* wrap = root->FindChild("Wrap");
    float z = wrap->localRotation.ZAngle();
    // Folds the angle into -180 to 180, so that a value just below 360 compares as a small
    // negative one.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, 10.0f, 1e-3f);  // through 0, not back through 180
    float spin = root->FindChild("Spin")->GetRotation().ZAngle();
    EXPECT_NEAR(std::abs(spin), 180.0f, 1e-3f);  // a relative turn goes round, not nowhere
    Frames(2);
    EXPECT_EQ(root->FindChild("Quarter")->localRotation, Quat::Euler(0, 0, 90));
    EXPECT_EQ(wrap->localRotation, Quat::Euler(0, 0, 30));
}

// Alone has two probes on one node and both must reach 0.2, while its child keeps the default 1
// because includeChildren is not set. Family starts from different alphas, 0.5 and 0, and both
// parent and child end on 1.
TEST_F(TweenAnimationTest, FadeActsOnEveryFadeableOfTheNodeAndOptionallyBelow) {
    Node* root = Spawn(R"({"nodes": [{"name": "Root", "children": [
        {"name": "Alone", "components": [{"type": "AlphaProbe"}, {"type": "AlphaProbe"},
            {"type": "TweenAnimation", "animationType": "fade", "toAlpha": 0.2}],
         "children": [{"name": "Child", "components": [{"type": "AlphaProbe"}]}]},
        {"name": "Family", "components": [{"type": "AlphaProbe", "alpha": 0.5},
            {"type": "TweenAnimation", "animationType": "fade", "toAlpha": 1, "includeChildren": true}],
         "children": [{"name": "Child", "components": [{"type": "AlphaProbe", "alpha": 0}]}]}]}]})");
    ASSERT_TRUE(root);
    Seconds(1.25f);
    Node* alone = root->FindChild("Alone");
    for (AlphaProbe* p : alone->GetComponents<AlphaProbe>()) EXPECT_EQ(p->alpha, 0.2f);
    EXPECT_EQ(alone->FindChild("Child")->GetComponent<AlphaProbe>()->alpha, 1.0f);
    Node* family = root->FindChild("Family");
    EXPECT_EQ(family->GetComponent<AlphaProbe>()->alpha, 1.0f);
    EXPECT_EQ(family->FindChild("Child")->GetComponent<AlphaProbe>()->alpha, 1.0f);
}

// The probe's own alpha is 1, and it must read 0 before any frame has run, or the object would
// flash up during the delay. The first four frames are the start frame and 0.75 s of delay; the
// next five finish the delay and the 1 s fade.
TEST_F(TweenAnimationTest, AFromAnimationShowsItsStartValueAtOnceThroughItsDelay) {
    ASSERT_TRUE(SpawnAnimated(
        R"("animationType": "fade", "useFrom": true, "fromAlpha": 0, "toAlpha": 1, "delay": 1)",
        R"(, {"type": "AlphaProbe"})"));
    auto* probe = animated->GetComponent<AlphaProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->alpha, 0.0f);
    Seconds(1);
    EXPECT_EQ(probe->alpha, 0.0f);
    Seconds(1.25f);
    EXPECT_EQ(probe->alpha, 1.0f);
}

// The capture is made before the spawn so that a line logged while loading counts too. The warning
// must come once, not once a frame, and completion still fires, so whatever waits for the event is
// not stuck.
TEST_F(TweenAnimationTest, FadeWithNothingToFadeSaysSoAndRunsOn) {
    LogCapture log;
    ASSERT_TRUE(SpawnAnimated(R"("animationType": "fade", "toAlpha": 0)"));
    Seconds(1.5f);
    EXPECT_EQ(log.Count("TweenAnimation on 'Animated' has nothing to fade"), 1);
    EXPECT_EQ(counter->hits, 1);
}

// `fields` goes into the JSON as it stands; `fault` is a piece of the error line expected back.
struct BadField {
    const char* name;
    const char* fields;
    const char* fault;
};

class TweenAnimationBadContent : public TweenAnimationTest,
                                 public ::testing::WithParamInterface<BadField> {};

// One bad field refuses the whole content, so no root comes back. The level and the text must
// match on the same line: an error about something else, or the right words at a lower level, does
// not pass.
TEST_P(TweenAnimationBadContent, IsRefusedWithALineNamingTheFault) {
    LogCapture log;
    EXPECT_EQ(SpawnAnimated(GetParam().fields), nullptr);
    bool named = false;
    for (const auto& line : log.Lines())
        named = named || (line.level == Log::Level::Error &&
                          line.text.find(GetParam().fault) != std::string::npos);
    EXPECT_TRUE(named) << GetParam().fault;
}

INSTANTIATE_TEST_SUITE_P(
    TweenAnimation, TweenAnimationBadContent,
    ::testing::Values(
        BadField{"Ease", R"("ease": "OutBak")", "unknown ease 'OutBak'"},
        BadField{"EaseNumber", R"("ease": 99)", "ease 99 out of range"},
        BadField{"Type", R"("animationType": "wobble")", "unknown tween type 'wobble'"},
        BadField{"LoopType", R"("loopType": "pingpong")", "unknown loop type 'pingpong'"}),
    [](const auto& info) { return info.param.name; });

// No frame is run: the names are turned into enum values while the content loads.
TEST_F(TweenAnimationTest, NamesAreReadWhateverTheirCase) {
    ASSERT_TRUE(SpawnAnimated(
        R"("animationType": "LOCALMOVE", "ease": "outback", "loopType": "Yoyo", "to": [0, 0, 0])"));
    EXPECT_EQ(animation->animationType, TweenAnimation::Type::LocalMove);
    EXPECT_EQ(animation->ease, Ease::OutBack);
    EXPECT_EQ(animation->loopType, LoopType::Yoyo);
}

}  // namespace
}  // namespace sluice::test
