#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace sluice::test {
namespace {

// A 600 × 800 viewport in the middle of the screen (screen y 560..1360) over content three
// times as tall, with a vertical scroll bar beside it.
struct ScrollRig {
    explicit ScrollRig(UiScene& ui) {
        Image* view = ui.Box("Viewport", {0, 0}, {600, 800});
        view->GetNode().AddComponent<RectMask2D>();
        content =
            ui.Element("Content", &view->GetNode(), {0, 1}, {1, 1}, {0, 0}, {0, 2400}, {0.5f, 1});
        Image* track = ui.Box("Scrollbar", {360, 0}, {40, 800});
        bar = track->GetNode().AddComponent<Scrollbar>();
        bar->handleRect = ui.Element("Handle", &track->GetNode(), {0, 0}, {1, 1}, {}, {});
        scroll = view->GetNode().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->verticalScrollbar = bar;
    }
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
};

TEST(ScrollView, PositionRunsFromBottomToTopAndDrivesTheScrollbar) {
    UiScene ui;
    ScrollRig rig(ui);
    EXPECT_FLOAT_EQ(rig.scroll->GetVerticalNormalizedPosition(), 1.0f);  // top-aligned
    ui.Frame();
    EXPECT_FLOAT_EQ(rig.bar->value, 1.0f);
    EXPECT_NEAR(rig.bar->size, 1.0f / 3.0f, 1e-5f);

    rig.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(rig.content->anchoredPosition.y, 1600, 1e-3f);  // its bottom at the view's
    ui.Frame();
    EXPECT_NEAR(rig.bar->value, 0.0f, 1e-5f);
    EXPECT_NEAR(rig.bar->handleRect->anchorMax.y, 1.0f / 3.0f, 1e-5f);

    // Set by code on the scroll bar, through SetValue or by writing the value.
    rig.bar->SetValue(0.5f);
    EXPECT_NEAR(rig.scroll->GetVerticalNormalizedPosition(), 0.5f, 1e-5f);
    rig.bar->value = 0.25f;
    ui.Frame();
    EXPECT_NEAR(rig.scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_NEAR(rig.content->anchoredPosition.y, 1200, 1e-2f);
}

TEST(ScrollView, FingerDragsTheContentAndTheEdgeSpringsBack) {
    UiScene ui;
    ScrollRig rig(ui);
    int changes = 0;
    rig.scroll->onValueChanged.AddListener([&] { ++changes; });
    ui.Frame();
    ui.Down({540, 1000});
    ui.Move({540, 970});  // past the drag threshold: the drag begins here
    ui.Move({540, 670});  // 300 up: the content follows, showing what is below
    EXPECT_NEAR(rig.scroll->GetVerticalNormalizedPosition(), 1 - 300.0f / 1600.0f, 1e-3f);
    EXPECT_GT(changes, 0);
    ui.Up();
    // It coasts on after the release, then stops.
    float atRelease = rig.scroll->GetVerticalNormalizedPosition();
    ui.Frame(5);
    EXPECT_LT(rig.scroll->GetVerticalNormalizedPosition(), atRelease);
    ui.Frame(600);
    EXPECT_EQ(rig.scroll->GetVelocity(), 0);
    float rest = rig.scroll->GetVerticalNormalizedPosition();
    ui.Frame(10);
    EXPECT_EQ(rig.scroll->GetVerticalNormalizedPosition(), rest);
    EXPECT_GE(rest, 0);
    EXPECT_NEAR(rig.bar->value, rest, 1e-5f);

    // Pulled down past the top, it gives less than the finger moved and springs back.
    rig.scroll->SetVerticalNormalizedPosition(1);
    ui.Frame();
    ui.Down({540, 700});
    ui.Move({540, 730});
    ui.Move({540, 1030});
    float over = rig.content->anchoredPosition.y;
    EXPECT_LT(over, 0);
    EXPECT_GT(over, -300);
    ui.Up();
    ui.Frame(120);
    EXPECT_NEAR(rig.scroll->GetVerticalNormalizedPosition(), 1, 1e-3f);
}

TEST(ScrollView, ButtonInsideClicksOnATapButNotWhenDragged) {
    UiScene ui;
    ScrollRig rig(ui);
    int clicks = 0;
    auto* entry =
        ui.Element("Level 1", &rig.content->GetNode(), {0.5f, 1}, {0.5f, 1}, {0, -200}, {400, 150});
    entry->GetNode().AddComponent<Image>();
    entry->GetNode().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The content's top is at the view's top (canvas y 1360); the entry sits 200 below it.
    Vec2 onButton = ui.Screen({540, 1360 - 200});
    ui.Frame();
    ui.Tap(onButton);
    EXPECT_EQ(clicks, 1);
    ui.Down(onButton);
    ui.Move(onButton + Vec2(0, -60));
    ui.Move(onButton + Vec2(0, -120));
    ui.Up();
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(rig.scroll->GetVerticalNormalizedPosition(), 1);
}

TEST(ScrollView, ScrollbarHandleDragsTheContent) {
    UiScene ui;
    ScrollRig rig(ui);
    ui.Frame();
    // The handle fills the top third of the track (screen y 560..827); drag it to the bottom.
    ui.Down({900, 600});
    ui.Move({900, 800});
    ui.Move({900, 1400});
    ui.Up();
    EXPECT_NEAR(rig.bar->value, 0, 1e-5f);
    EXPECT_NEAR(rig.scroll->GetVerticalNormalizedPosition(), 0, 1e-4f);
}

}  // namespace
}  // namespace sluice::test
