/*
 * Follows a slider's value through finger drags, calls from code and direct writes to its field,
 * and checks which of these raise events. The rig builds the slider with its fill and handle and
 * records the value at each change along with the presses and releases. The fill and handle show
 * the value through their anchors, so the tests read those to see whether the visuals have caught
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AssertCatcher.h"
#include "UiTestScene.h"
#include "platform/ui/Slider.h"

namespace sluice::test {
namespace {

// A slider across the middle of the screen, 800 layout units long, with fill and handle.
struct SliderRig {
    // The listeners keep this object's address, so the rig must stay in place and alive while the
    // slider can raise events.
    explicit SliderRig(UiScene& ui, Slider::Direction dir = Slider::Direction::LeftToRight) {
        bool vertical =
            dir == Slider::Direction::BottomToTop || dir == Slider::Direction::TopToBottom;
        Image* track = ui.Box("Slider", {0, 0}, vertical ? Vec2(60, 800) : Vec2(800, 60));
        slider = track->GetNode().AddComponent<Slider>();
        slider->direction = dir;
        fill = ui.Element("Fill", &track->GetNode(), {0, 0}, {1, 1}, {}, {});
        // The handle has no anchor width, only 40 units of its own, so moving its anchors slides
        // it without resizing it.
        handle = ui.Element("Handle", &track->GetNode(), {0, 0}, {0, 1}, {}, {40, 0});
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this] { changes.push_back(slider->value); });
        slider->onPointerDown.AddListener([this] { ++downs; });
        slider->onPointerUp.AddListener([this] { ++ups; });
    }
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    std::vector<float> changes;
    int downs = 0, ups = 0;
};

TEST(SliderEvents, PressDragAndReleaseReportInOrder) {
    UiScene ui;
    SliderRig rig(ui);
    // The track runs from x 140 to 940 on this 1080-wide screen.
    ui.Down({340, 960});
    EXPECT_EQ(rig.downs, 1);
    // The press alone already sets the value: (340 - 140) / 800 = 0.25.
    EXPECT_NEAR(rig.slider->value, 0.25f, 1e-4f);
    ui.Move({740, 960});
    EXPECT_NEAR(rig.slider->value, 0.75f, 1e-4f);
    // Off the end (and off the slider) it keeps following, clamped.
    ui.Move({1060, 1200});
    // x 1060 lies past the track's end at 940, which would be 1.15 without the clamp.
    EXPECT_FLOAT_EQ(rig.slider->value, 1.0f);
    EXPECT_EQ(rig.ups, 0);
    ui.Up();
    EXPECT_EQ(rig.ups, 1);
    // One change each for the press and the two moves; the release adds none.
    ASSERT_EQ(rig.changes.size(), 3u);
    EXPECT_NEAR(rig.changes[0], 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.changes[2], 1.0f);
    EXPECT_EQ(rig.fill->anchorMax, Vec2(1, 1));
    EXPECT_EQ(rig.handle->anchorMin, Vec2(1, 0));

    // A move after the release doesn't touch it.
    ui.Move({340, 960});
    EXPECT_FLOAT_EQ(rig.slider->value, 1.0f);
}

TEST(SliderEvents, CodeChangesNotifyOnlyThroughSetValue) {
    UiScene ui;
    SliderRig rig(ui);
    rig.slider->SetValue(0.5f);
    rig.slider->SetValue(0.5f);  // no change, no event
    rig.slider->SetValueWithoutNotify(0.2f);
    ASSERT_EQ(rig.changes.size(), 1u);
    EXPECT_NEAR(rig.fill->anchorMax.x, 0.2f, 1e-6f);
    // A direct write raises no event, and the fill is checked only after a frame has run.
    rig.slider->value = 0.6f;
    ui.Frame();
    EXPECT_EQ(rig.changes.size(), 1u);
    EXPECT_NEAR(rig.fill->anchorMax.x, 0.6f, 1e-6f);
    rig.slider->SetValue(7);
    EXPECT_FLOAT_EQ(rig.slider->value, 1.0f);
}

TEST(SliderEvents, DirectionRangeAndWholeNumbers) {
    UiScene ui;
    SliderRig rig(ui, Slider::Direction::BottomToTop);
    rig.slider->minValue = 0;
    rig.slider->maxValue = 10;
    rig.slider->wholeNumbers = true;
    // The track runs from screen y 1360 (bottom) up to 560 (top).
    ui.Down({540, 1360 - 800 * 0.33f});
    // 33% of the way up the range 0 to 10 is 3.3, which wholeNumbers rounds to 3.
    EXPECT_FLOAT_EQ(rig.slider->value, 3);
    ui.Move({540, 560});
    EXPECT_FLOAT_EQ(rig.slider->value, 10);
    ui.Up();
    // The anchor holds the fraction of the range, so the value 10 gives 1 here.
    EXPECT_NEAR(rig.fill->anchorMax.y, 1.0f, 1e-6f);
}

TEST(SliderEvents, NotInteractableIgnoresTheFinger) {
    UiScene ui;
    SliderRig rig(ui);
    rig.slider->interactable = false;
    ui.Down({340, 960});
    ui.Move({740, 960});
    ui.Up();
    EXPECT_FLOAT_EQ(rig.slider->value, 0);
    EXPECT_EQ(rig.downs, 0);
    EXPECT_EQ(rig.ups, 0);
    EXPECT_TRUE(rig.changes.empty());
}

TEST(SliderEvents, AValueThatIsNoNumberFailsItsCheck) {
    // With the checks compiled away there would be no assertion for EXPECT_ASSERT to see.
    if (!kAssertsOn) GTEST_SKIP() << "this build compiles its checks away (Release)";
    UiScene ui;
    SliderRig rig(ui);
    // Comparisons with NaN are false, so a range clamp can't be relied on to stop it; it needs a
    // check of its own, made before listeners are told.
    EXPECT_ASSERT(rig.slider->SetValue(std::nanf("")), "a slider's value is a number");
    EXPECT_ASSERT(rig.slider->SetValueWithoutNotify(std::nanf("")), "a slider's value is a number");
    EXPECT_TRUE(rig.changes.empty());
}

}  // namespace
}  // namespace sluice::test
