/*
 * Exercises the Tween calls from code rather than from content: value tweens through getter and
 * setter functions, node moves, delays, loops, kills and the ways a tween loses its owner. Frames
 * last 0.25 s, so a one-second tween started between frames writes four times and ends on the
 * fourth. An owner, be it a component, a node or a scene, bounds the tween's life: once it is gone
 * or switched off, the tween stops without completing. Most tests tween a float of the fixture,
 * and the two about owners and scenes build their own setup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AssertCatcher.h"
#include "TweenTestSupport.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace sluice::test {
namespace {

// Adds an owner component on its own node, which lets the tests tell tweens of that node from
// those of others.
class TweenTest : public TweenFixture {
  protected:
    TweenTest() {
        node = GetScene().CreateNode("Owner");
        owner = node->AddComponent<Counter>();
    }
    // A float tween of `value` for the owner, recording every write.
    TweenHandle TweenValue(float end, float duration) {
        // Both functions capture the fixture, so the getter sees whatever a test last put into
        // `value`. A count of `writes` reveals a write that would not change the value.
        return Tween::To(
            *owner, [this] { return value; },
            [this](float v) {
                value = v;
                writes.push_back(v);
            },
            end, duration);
    }

    Node* node = nullptr;
    Counter* owner = nullptr;
    float value = 0;
    std::vector<float> writes;
};

// Ending on 0.7 exactly needs the end value itself to be written, since 0.1 + 0.6 may round. The
// callback records what it sees, which proves the last write comes before completion. Four writes
// in twelve frames show one write for each moving frame and none afterwards.
TEST_F(TweenTest, EndsExactlyOnTheEndValueAndCompletesOnceAfterIt) {
    value = 0.1f;
    int completions = 0;
    float valueAtCompletion = 0;
    TweenValue(0.7f, 1.0f).SetEase(Ease::OutBack).OnComplete([&] {
        ++completions;
        valueAtCompletion = value;
    });
    Frames(3);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(value, 0.7f);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(valueAtCompletion, 0.7f);
    EXPECT_EQ(value, 0.7f);
    Frames(8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(writes.size(), 4u);
    EXPECT_EQ(Tween::ActiveCount(GetScene()), 0);
}

// The value runs from 0 to 1, so half-way through it equals the ease itself; for OutQuad that is
// 0.75, where Linear would give 0.5.
TEST_F(TweenTest, UsesTheDefaultEaseUnlessTold) {
    TweenValue(1.0f, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, EaseValue(kDefaultEase, 0.5f));
}

// At half time x is (0.1 - 3.3) / 2 = -1.6 and y is (0.2 + 7.7) / 2 = 3.95. The colour tween is
// owned by the scene instead of a component, and its elastic curve must still end on the exact
// colour.
TEST_F(TweenTest, VectorAndColourTweensInterpolateAndEndExactly) {
    Vec3 position{0.1f, 0.2f, 0.3f};
    Color colour{0.9f, 0.1f, 0.3f, 1};
    const Vec3 endPosition{-3.3f, 7.7f, 0.01f};
    const Color endColour{0.2f, 0.6f, 0.7f, 0.15f};
    Tween::To(
        *owner, [&] { return position; }, [&](Vec3 v) { position = v; }, endPosition, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To(
        GetScene(), [&] { return colour; }, [&](Color c) { colour = c; }, endColour, 1.0f)
        .SetEase(Ease::InOutElastic);
    Frames(2);
    EXPECT_NEAR(position.x, -1.6f, 1e-5f);
    EXPECT_NEAR(position.y, 3.95f, 1e-5f);
    Frames(2);
    EXPECT_EQ(position, endPosition);
    EXPECT_EQ(colour, endColour);
}

struct TimeCase {
    const char* name;
    bool unscaled;
    float expectedAfterPause;
};

class TweenTimeScale : public TweenTest, public ::testing::WithParamInterface<TimeCase> {};

// Both cases are at 0.25 when the scale goes to zero; two frames of real time take the unscaled
// one to 0.75. After the pause four frames are enough for either to finish.
TEST_P(TweenTimeScale, StandsStillAtTimeScaleZeroUnlessOnRealTime) {
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(GetParam().unscaled);
    Frames(1);
    engine->GetTime().timeScale = 0;
    Frames(2);
    EXPECT_FLOAT_EQ(value, GetParam().expectedAfterPause);
    engine->GetTime().timeScale = 1;
    Frames(4);
    EXPECT_EQ(value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenTimeScale,
                         ::testing::Values(TimeCase{"Scaled", false, 0.25f},
                                           TimeCase{"Unscaled", true, 0.75f}),
                         [](const auto& info) { return info.param.name; });

// The delay ends after the second frame and the third is the first to move: 3 + (4 - 3) * 0.25 =
// 3.25. Had the start been read when the tween was made, the value would be 2.5.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    value = 2;
    TweenValue(4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    EXPECT_TRUE(writes.empty());
    value = 3;  // moved by someone else during the delay
    Frames(2);  // 0.25 s into the pass
    EXPECT_FLOAT_EQ(value, 3.25f);
    Frames(3);
    EXPECT_EQ(value, 4.0f);
}

// After 2.25 s the third pass is a quarter through and counts from 0 again, so the value is 0.25.
// The callback belongs to the whole run of three passes.
TEST_F(TweenTest, RestartLoopsBeginEachPassAgain) {
    int completions = 0;
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    Seconds(2.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Seconds(0.75f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

// At 1 s the first pass stands exactly on 0.9; half-way back, the sine curve is at one half,
// giving 0.6. The last pass ends on the start value as it was read, so 0.3 compares exactly.
TEST_F(TweenTest, YoyoComesBackAndAnEvenCountEndsOnTheStartExactly) {
    value = 0.3f;
    int completions = 0;
    TweenValue(0.9f, 1.0f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    Seconds(1.0f);
    EXPECT_EQ(value, 0.9f);
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.6f, 1e-6f);
    Seconds(0.5f);
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(completions, 1);
}

// 120 frames make 60 passes. The default ease does not overshoot, so the value has to stay between
// 0 and 1 throughout.
TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    TweenHandle h =
        TweenValue(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Seconds(30);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_FALSE(completed);
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
}

// Three passes take 0.15 s, less than one frame. Time left over from a pass must flow into the
// next one, or the tween would need three frames.
TEST_F(TweenTest, OneLongFrameFinishesEveryPassOfIt) {
    int completions = 0;
    TweenValue(1.0f, 0.05f).SetLoops(3).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

// A second frame is run so that a repeated completion would show up in the count.
TEST_F(TweenTest, ZeroDurationSetsTheEndValueOnTheFirstFrame) {
    int completions = 0;
    TweenValue(5.0f, 0).OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

// The end becomes 1.5 + 2 = 3.5. The tween is over after two of the four frames, and the others
// must not add the offset again.
TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    value = 1.5f;
    TweenValue(2.0f, 0.5f).SetRelative();
    Seconds(1);
    EXPECT_EQ(value, 3.5f);
}

// Starts a tween from inside the frame, as game code does.
class Starter : public Component {
  public:
    float value = 0;
    bool started = false;
    // Runs within Engine::Frame, unlike the other tests, which start their tweens between frames.
    // The flag keeps later frames from starting another.
    void Update() override {
        if (started) return;
        started = true;
        Tween::To(
            *this, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear);
    }
};

// The frame that starts the tween does not count towards it, otherwise the value would already be
// 0.25. It then takes four full frames, as a tween started between frames does.
TEST_F(TweenTest, ATweenStartedDuringAFrameFirstMovesOnTheNextFrame) {
    auto* starter = GetScene().CreateNode("Starter")->AddComponent<Starter>();
    Frames(1);
    EXPECT_EQ(starter->value, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(starter->value, 0.25f);
    Frames(3);
    EXPECT_EQ(starter->value, 1.0f);
}

// A plain Kill leaves the value where the last frame put it and makes the handle inactive at once.
TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAskedTo) {
    int completions = 0;
    TweenHandle a = TweenValue(1.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(1);
    float stopped = value;
    Tween::Kill(a);
    EXPECT_FALSE(a.IsActive());
    Frames(4);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completions, 0);

    TweenHandle b = TweenValue(3.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(1);
    // Asked to complete, Kill writes the end value and runs the callback before it returns, so no
    // frame is needed in between; the later frames prove it does not fire twice.
    Tween::Kill(b, true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
    Frames(4);
    EXPECT_EQ(completions, 1);
}

// The count of 2 covers both kinds of owner: the tween held by a component on the node and the
// move held by the node itself. No frame ran before the kill, so both values are still 0.
TEST_F(TweenTest, KillAllStopsTheTweensOfOneNodeOnly) {
    Node* other = GetScene().CreateNode("Other");
    TweenValue(1.0f, 1.0f);
    Tween::MoveLocalX(*node, 4.0f, 1.0f);
    Tween::MoveLocalX(*other, 4.0f, 1.0f);
    EXPECT_EQ(Tween::KillAll(*node), 2);
    Frames(4);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(node->localPosition.x, 0.0f);
    EXPECT_EQ(other->localPosition.x, 4.0f);
}

// The distance is 9.3, from -1.3 to 8. y and z must keep their exact values, and the callback
// already finds x on its end.
TEST_F(TweenTest, MoveLocalXMovesOnlyXAndEndsExactly) {
    Node* truck = GetScene().CreateNode("Truck");
    truck->localPosition = {-1.3f, -4.1f, 0.2f};
    bool done = false;
    Tween::MoveLocalX(*truck, 8, 1).SetEase(Ease::OutSine).OnComplete([&] {
        done = true;
        EXPECT_EQ(truck->localPosition.x, 8.0f);
    });
    Frames(2);
    EXPECT_NEAR(truck->localPosition.x, -1.3f + 9.3f * EaseValue(Ease::OutSine, 0.5f), 1e-5f);
    Frames(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(truck->localPosition, (Vec3{8, -4.1f, 0.2f}));
}

// The two flags give four cases: the owner's own node or its parent, destroyed or switched off.
struct GoneCase {
    const char* name;
    bool destroyParent;  // the owner's parent goes, taking the owner with it
    bool switchOff;      // switched off instead of destroyed
};

class TweenTargetGone : public TweenFixture, public ::testing::WithParamInterface<GoneCase> {};

// Starts one tween owned by the component and one owned by the node, and takes the owner away
// half-way through both.
TEST_P(TweenTargetGone, StopsWithoutTouchingTheTargetOrCompleting) {
    Node* parent = GetScene().CreateNode("Parent");
    Node* child = GetScene().CreateNode("Child", parent);
    auto* owner = child->AddComponent<Counter>();
    float value = 0;
    int writes = 0;
    int completions = 0;
    Tween::To(
        *owner, [&] { return value; },
        [&](float v) {
            value = v;
            ++writes;
        },
        1.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    Tween::MoveLocalX(*child, 5, 1.0f).OnComplete([&] { ++completions; });
    Frames(2);
    Node* gone = GetParam().destroyParent ? parent : child;
    if (GetParam().switchOff)
        gone->SetActive(false);
    else
        gone->Destroy();
    // Taken straight after the call and before any frame, so not even the frame that follows may
    // write once more. Six frames are more than the 0.5 s that was left.
    int writesBefore = writes;
    Frames(6);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(GetScene()), 0);
    if (GetParam().switchOff) {
        // Switching back on does not bring a stopped tween back.
        gone->SetActive(true);
        Frames(4);
        EXPECT_EQ(writes, writesBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenTargetGone,
                         ::testing::Values(GoneCase{"OwnerDestroyed", false, false},
                                           GoneCase{"ParentDestroyed", true, false},
                                           GoneCase{"OwnerSwitchedOff", false, true},
                                           GoneCase{"ParentSwitchedOff", true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
    std::vector<float> order;
    TweenValue(1.0f, 0.5f).OnComplete([&] {
        order.push_back(value);
        TweenValue(-1.0f, 0.5f).OnComplete([&] { order.push_back(value); });
    });
    Seconds(1.5f);
    EXPECT_EQ(order, (std::vector<float>{1.0f, -1.0f}));
}

// Scenes are loaded from disk here, so the test writes a small asset folder and runs an engine of
// its own beside the fixture's.
TEST_F(TweenTest, TweensEndWithTheirScene) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("sluice-tween-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Scenes");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the engine reads it.
    std::ofstream(dir / "Scenes" / "Scene 1.json") << R"({"nodes": [{"name": "Holder"}]})";
    EngineConfig config;
    config.assetDirs = {dir.string()};
    auto registry = std::make_unique<ComponentRegistry>();
    RegisterTweenComponents(*registry);
    Engine local(config, std::move(registry));
    ASSERT_TRUE(local.LoadScene(1));

    float value = 0;
    int completions = 0;
    TweenHandle h =
        Tween::To(
            local.GetActiveScene(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            .SetUpdate(true)
            .OnComplete([&] { ++completions; });
    local.Frame(kFrame);
    // Loading the same scene again replaces the one that owns the tween. The eight frames after it
    // last 2 s, longer than the tween had left, and neither the value nor the callback may move.
    ASSERT_TRUE(local.LoadScene(1));
    float atLoad = value;
    for (int i = 0; i < 8; ++i) local.Frame(kFrame);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(value, atLoad);
    EXPECT_EQ(completions, 0);
    std::filesystem::remove_all(dir);
}

// The node is built on its own and not through a scene, so there is nothing to run the tween; the
// caller gets an inactive handle instead of a crash.
TEST_F(TweenTest, ANodeInNoSceneIsRefusedWithALogLine) {
    LogCapture log;
    Node loose("Loose");
    TweenHandle h = Tween::MoveLocalX(loose, 1, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.ContainsError("Tween on 'Loose' not started: its object is in no scene"));
}

// Each call breaks one precondition: a duration that is not a number or is negative, a getter that
// holds no function, and a target that is not finite. The count at the end shows that the checks
// come before the tween is added to the scene.
TEST_F(TweenTest, ATweenWithoutAnEndOrAValueFailsItsCheck) {
    if (!kAssertsOn) GTEST_SKIP() << "this build compiles its checks away (Release)";
    float nan = std::nanf("");
    EXPECT_ASSERT(TweenValue(1, nan), "a tween lasts a finite time");
    EXPECT_ASSERT(TweenValue(1, -1), "a tween lasts a finite time");
    EXPECT_ASSERT(Tween::To(
                      *owner, std::function<float()>(), [](float) {}, 1, 1),
                  "a value tween reads and writes its value");
    EXPECT_ASSERT(Tween::MoveLocalX(*node, nan, 1), "a node moves to a finite place");
    EXPECT_EQ(Tween::ActiveCount(GetScene()), 0) << "nothing started";
}

}  // namespace
}  // namespace sluice::test
