/*
 * Feeds press, move, release and back-key events into Input and checks what a game would read in
 * each frame. Queued events stay hidden until BeginFrame, which shows at most one phase for a
 * touch and leaves later events for the frames that follow. The tests therefore queue first, call
 * BeginFrame, and only then read.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"

namespace sluice {
namespace {

TEST(InputTest, PressMoveHoldReleaseGiveOnePhaseAFrame) {
    Input in;
    in.QueueDown({10, 20});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.QueueMove({15, 20});
    in.QueueMove({18, 20});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{18, 20}));
    // Both moves merge into one. The delta is measured from the previous frame's position, 18 - 10
    // = 8, and not from the move to 15.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{8, 0}));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // With nothing queued, a held finger becomes Stationary instead of repeating Moved.
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.QueueUp();
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // An ended touch stays readable for the one frame that reports it and is gone in the next.
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(InputTest, TapWithinOneFrameStillShowsPressThenRelease) {
    Input in;
    in.QueueDown({1, 1});
    in.QueueUp();
    in.QueueDown({5, 5});
    // Three events are waiting, but only the press is shown. Taking the release too would hide the
    // tap from code that looks once a frame.
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{5, 5}));
}

TEST(InputTest, OddSequencesAreHarmless) {
    Input in;
    in.QueueMove({3, 3});  // move with no finger
    in.QueueUp();          // release with no finger
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    // A release without a press must not look like a click.
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    in.QueueDown({1, 1});
    in.BeginFrame();
    in.QueueCancel();
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputTest, SecondFingerIsTouchOneAndNeverThePointer) {
    Input in;
    in.QueueDown({1, 1}, 0);
    in.BeginFrame();
    in.QueueDown({50, 50}, 7);
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    // The index is the touch's place in the list, while fingerId is the number given when it was
    // queued, so index 1 holds finger 7.
    EXPECT_EQ(in.GetTouch(1).fingerId, 7);
    EXPECT_EQ(in.MousePosition(), (Vec2{1, 1}));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
}

TEST(InputTest, BackKeyShowsForOneFrame) {
    Input in;
    in.QueueBack();
    in.BeginFrame();
    EXPECT_TRUE(in.BackPressed());
    in.BeginFrame();
    EXPECT_FALSE(in.BackPressed());
}

}  // namespace
}  // namespace sluice
