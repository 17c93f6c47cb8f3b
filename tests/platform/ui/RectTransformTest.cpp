/*
 * Checks the arithmetic that turns anchors, offsets, sizes and pivots into screen rectangles, and
 * the canvas scale that goes into it. Canvas coordinates grow upwards from the bottom left and
 * screen rectangles downwards from the top left, so on the default 1920-high screen a canvas top
 * edge t is expected at 1920 - t. The expected numbers are worked out by hand rather than taken
 * from the layout code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UiTestScene.h"

namespace sluice::test {
namespace {

// The tolerance of 0.05 pixel covers float rounding and the expected values written to three
// decimals.
void ExpectRect(const RectTransform::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.05f);
    EXPECT_NEAR(r.y, y, 0.05f);
    EXPECT_NEAR(r.width, w, 0.05f);
    EXPECT_NEAR(r.height, h, 0.05f);
}

struct AspectCase {
    const char* name;
    int width, height;
    float scale;
    RectTransform::Rect corner, bar;  // expected screen rectangles (top-left origin)
};

// A failing case names itself.
void PrintTo(const AspectCase& c, std::ostream* out) {
    *out << c.name;
}

class AnchoringAtAspects : public ::testing::TestWithParam<AspectCase> {};

// A corner button, a stretched bottom bar and a centred panel, laid out in the 1080 × 1920
// reference, on a tall phone, a common phone and a tablet.
TEST_P(AnchoringAtAspects, ElementsKeepTheirAnchorsAndStayOnScreen) {
    const AspectCase& c = GetParam();
    UiScene ui(c.width, c.height);
    // Anchor and pivot are both the top right corner, so at scale 1 the left edge is 1080 - 40 -
    // 200 = 840 and the top is 40.
    auto* corner = ui.Element("Settings", nullptr, {1, 1}, {1, 1}, {-40, -40}, {200, 200}, {1, 1});
    // Along a stretched axis the size is added to the span between the anchors: -100 on a width of
    // 1080 leaves 980, centred by the pivot with 50 on either side.
    auto* bar = ui.Element("Bar", nullptr, {0, 0}, {1, 0}, {0, 0}, {-100, 150}, {0.5f, 0});
    auto* panel = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});

    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4f);
    ExpectRect(corner->GetScreenRect(), c.corner.x, c.corner.y, c.corner.width, c.corner.height);
    ExpectRect(bar->GetScreenRect(), c.bar.x, c.bar.y, c.bar.width, c.bar.height);
    RectTransform::Rect p = panel->GetScreenRect();
    EXPECT_NEAR(p.x + p.width / 2, c.width / 2.0f, 0.05f);
    EXPECT_NEAR(p.y + p.height / 2, c.height / 2.0f, 0.05f);
    for (auto* rt : {corner, bar, panel}) {
        RectTransform::Rect r = rt->GetScreenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, c.width + 0.01f);
        EXPECT_LE(r.y + r.height, c.height + 0.01f);
    }
}

// By default the smaller of the two screen-to-reference ratios is the scale, so the whole
// reference fits: the tablet has 1536/1080 = 1.42 and 2048/1920 = 1.07 and takes 1.07. The last
// argument turns each case's name into part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Phones, AnchoringAtAspects,
    ::testing::Values(
        AspectCase{"Tall9x21", 1080, 2520, 1.0f, {840, 40, 200, 200}, {50, 2370, 980, 150}},
        AspectCase{"Phone9x16", 1080, 1920, 1.0f, {840, 40, 200, 200}, {50, 1770, 980, 150}},
        AspectCase{"Tablet3x4",
                   1536,
                   2048,
                   2048.0f / 1920.0f,
                   {1280, 42.667f, 213.333f, 213.333f},
                   {53.333f, 1888, 1429.333f, 160}},
        AspectCase{"SmallWindow", 540, 960, 0.5f, {420, 20, 100, 100}, {25, 885, 490, 75}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScale, MatchWidthOrHeightBlendsInLogSpace) {
    UiScene tablet(1536, 2048);
    tablet.canvas->screenMatchMode = Canvas::ScaleMode::MatchWidthOrHeight;
    // 0 goes by the width alone: the scale is 1.4222, which makes the canvas 2048 / 1.4222 = 1440
    // units high.
    tablet.canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(tablet.canvas->ScaleFactor(), 1536.0f / 1080.0f, 1e-4f);
    EXPECT_NEAR(tablet.canvas->GetSize().y, 1440.0f, 0.05f);
    tablet.canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(tablet.canvas->ScaleFactor(), 2048.0f / 1920.0f, 1e-4f);

    UiScene tall(1080, 2520);
    tall.canvas->screenMatchMode = Canvas::ScaleMode::MatchWidthOrHeight;
    // The ratios are 1 for the width and 1.3125 for the height. Halfway in log space is their
    // geometric mean, 1.1456; a plain average would give 1.1563 and fail.
    tall.canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(tall.canvas->ScaleFactor(), std::sqrt(2520.0f / 1920.0f), 1e-4f);
    // Shrink takes the larger ratio, the opposite of the default.
    tall.canvas->screenMatchMode = Canvas::ScaleMode::Shrink;
    EXPECT_NEAR(tall.canvas->ScaleFactor(), 2520.0f / 1920.0f, 1e-4f);
}

TEST(RectTransformLayout, OffsetsStretchInsideTheParent) {
    UiScene ui;
    auto* panel = ui.Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {600, 400});
    auto* inner = ui.Element("Inner", &panel->GetNode(), {0, 0}, {0, 0}, {}, {});
    // Stretch replaces the point anchors given above, so the offsets count from the panel's
    // opposite corners: x 340 + 20 to 940 - 40, and y 760 + 30 to 1160 - 50.
    inner->Stretch({20, 30}, {-40, -50});
    EXPECT_EQ(inner->GetOffsetMin(), Vec2(20, 30));
    EXPECT_EQ(inner->GetOffsetMax(), Vec2(-40, -50));
    // Panel spans x 340..940 and y 760..1160 of the canvas; the inner rect is inset from it.
    ExpectRect(inner->GetScreenRect(), 360, 1920 - 1110, 540, 320);
}

TEST(RectTransformLayout, NodeScaleAndPlainParentsApplyAboutThePivot) {
    UiScene ui;
    // A plain node (a panel group) moves what is below it by its local position.
    Node* group = ui.Scene().CreateNode("Group", ui.canvasNode);
    group->localPosition = {100, 50, 0};
    auto* box = ui.Element("Box", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    // The group moves the box's centre from (540, 960) to (640, 1010), so its top edge is at 1060.
    ExpectRect(box->GetScreenRect(), 540, 1920 - 1060, 200, 100);

    // A scaled element grows about its pivot, its children with it.
    box->GetNode().localScale = {2, 2, 1};
    auto* child = ui.Element("Child", &box->GetNode(), {1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
    ExpectRect(box->GetScreenRect(), 440, 1920 - 1110, 400, 200);
    // The child's 10 units are doubled with its parent, and its corner stays on the box's top
    // right corner at (840, 1110).
    ExpectRect(child->GetScreenRect(), 820, 1920 - 1110, 20, 20);
}

TEST(RectTransformLayout, RotatedElementHitsWhereItIsDrawn) {
    UiScene ui;
    auto* bar = ui.Element("Bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    // Turned about its centre, the bar covers 20 to either side and 200 up and down, so 150 below
    // hits and 150 to the right, inside the unrotated shape, misses.
    bar->GetNode().localRotation = Quat::Euler(0, 0, 90);
    Vec2 c = ui.Centre();
    EXPECT_TRUE(bar->ContainsScreenPoint(c + Vec2(0, 150)));
    EXPECT_FALSE(bar->ContainsScreenPoint(c + Vec2(150, 0)));
    RectTransform::Rect r = bar->GetScreenRect();
    EXPECT_NEAR(r.width, 40, 0.05f);
    EXPECT_NEAR(r.height, 400, 0.05f);
}

}  // namespace
}  // namespace sluice::test
