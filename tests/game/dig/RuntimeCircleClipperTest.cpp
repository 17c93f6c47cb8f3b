#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "GameTest.h"
#include "game/audio/SoundManager.h"
#include "game/camera/CameraFollow.h"
#include "game/core/LevelManager.h"
#include "game/dig/RuntimeCircleClipper.h"
#include "game/truck/TruckManager.h"
#include "platform/terrain/ClipScale.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/ui/RectTransform.h"

namespace sluice::test {
namespace {

using ClipperLib::IntPoint;

// The dig field on an 800 x 1600 screen: 80 pixels a unit with the camera at x 0 (and at the
// first level's start height), so pixel offsets from the screen's centre turn into world units
// exactly. The sand's origin is at world (0, -6.5): solid below y -0.5 for x 0 to 5, and a band
// under the settings button. One game at a time: the game's scene-wide instances are static.
class DigField {
  public:
    static GameStart Start() {
        GameStart start;
        start.assetDirs = {TestLevels("dig-field")};
        start.screenWidth = 800;
        start.screenHeight = 1600;
        return start;
    }

    DigField() {
        game.sim.Frames(2);
        sand = game.Get<SandTerrain>();
        digger = game.Get<RuntimeCircleClipper>();
        follower = game.Get<CameraFollow>();
        EXPECT_TRUE(sand && digger && follower);
        // The rings' formulas, point by point, at the component's own default; the game scene
        // asks for rounder ones (TheGameSceneDigsWithRoundEnds).
        if (digger) digger->segmentCount = 10;
        cameraY = follower->GetNode().GetPosition().y;
    }

    Vec2 Screen(Vec2 world) const { return {400 + 80 * world.x, 800 - 80 * (world.y - cameraY)}; }
    // The world point under the screen's centre.
    Vec2 Centre() const { return {0, cameraY}; }
    static Vec2 Local(Vec2 world) { return world + Vec2{0, 6.5f}; }
    bool Solid(Vec2 world) { return sand->IsSolid(Local(world)); }
    Input& In() { return game.engine.GetInput(); }

    void DownAt(Vec2 world, int finger = 0) {
        In().QueueDown(Screen(world), finger);
        game.sim.Frames(1);
    }
    void MoveTo(Vec2 world, int finger = 0) {
        In().QueueMove(Screen(world), finger);
        game.sim.Frames(1);
    }
    void Up(int finger = 0) {
        In().QueueUp(finger);
        game.sim.Frames(1);
    }
    void PressPixel(Vec2 screen) {
        In().QueueDown(screen);
        game.sim.Frames(1);
    }
    void MovePixel(Vec2 screen) {
        In().QueueMove(screen);
        game.sim.Frames(1);
    }
    void Cancel() {
        In().QueueCancel();
        game.sim.Frames(1);
    }
    // The centre of a user-interface element on the screen.
    Vec2 CentreOf(const std::string& name) {
        Node* n = game.Find(name);
        auto* rect = n ? n->GetComponent<RectTransform>() : nullptr;
        if (!rect) return {};
        RectTransform::Rect r = rect->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    std::vector<IntPoint> Ring() { return digger->GetVertices(); }

    GameTest game{Start()};
    float cameraY = 0;
    SandTerrain* sand = nullptr;
    RuntimeCircleClipper* digger = nullptr;
    CameraFollow* follower = nullptr;
};

void ExpectPointNear(const IntPoint& p, Vec2 local, const char* what) {
    EXPECT_NEAR(static_cast<double>(p.X), local.x * 100000.0, 2) << what;
    EXPECT_NEAR(static_cast<double>(p.Y), local.y * 100000.0, 2) << what;
}

double SignedArea(const std::vector<IntPoint>& ring) {
    double area = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const IntPoint& a = ring[i];
        const IntPoint& b = ring[(i + 1) % ring.size()];
        area += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
    }
    return area / 2;
}

TEST(RuntimeCircleClipperTest, TouchDownCutsADiscInTheSameFrameAndHoldingStillCutsNothingMore) {
    DigField f;
    Vec2 centre{2.5f, -3.5f};
    f.DownAt(centre);
    EXPECT_FALSE(f.Solid(centre)) << "the frame that reads the touch cuts";
    EXPECT_FALSE(f.Solid(centre + Vec2{0.55f, 0}));
    EXPECT_TRUE(f.Solid(centre + Vec2{0.65f, 0}));
    EXPECT_TRUE(f.follower->isDiggingSand);

    std::vector<IntPoint> ring = f.Ring();
    ASSERT_EQ(ring.size(), 10u);
    Vec2 local = DigField::Local(centre);
    ExpectPointNear(ring[0], {local.x, local.y - 0.6f}, "starts straight below the centre");
    for (const IntPoint& p : ring)
        EXPECT_NEAR(std::hypot(p.X - local.x * 1e5, p.Y - local.y * 1e5), 60000, 3);
    EXPECT_LT(SignedArea(ring), 0) << "clockwise";

    int pieces = f.sand->PolygonCount();
    f.game.sim.Advance(0.5f);
    EXPECT_EQ(f.sand->PolygonCount(), pieces);
    EXPECT_EQ(f.Ring(), ring);
    f.Up();
    EXPECT_FALSE(f.follower->isDiggingSand);
}

TEST(RuntimeCircleClipperTest, TheGameSceneDigsWithRoundEnds) {
    GameTest game(DigField::Start());
    auto* digger = game.Get<RuntimeCircleClipper>();
    ASSERT_NE(digger, nullptr);
    EXPECT_EQ(RuntimeCircleClipper().segmentCount, 10) << "the component's own default";
    ASSERT_EQ(digger->segmentCount, 20);
    game.sim.Frames(2);
    game.sim.Press({480, 1040});
    game.sim.Frames(1);
    EXPECT_EQ(digger->GetVertices().size(), 20u);
    game.sim.Move({520, 1040});
    game.sim.Frames(1);
    EXPECT_EQ(digger->GetVertices().size(), 22u) << "two half circles of 11 points";
}

struct DragCase {
    const char* name;
    std::vector<float> pixelSteps;  // finger x, pixels; it starts at 400 (world x 0)
    std::vector<size_t> ringSizes;  // after each step
};

// 80 pixels a unit: 4.8 is 0.06, 9.6 is 0.12 and 8 is exactly the move distance 0.1.
const DragCase kDrags[] = {
    {"steps of 0.06", {404.8f, 409.6f}, {10, 12}},
    {"exactly the move distance", {408}, {10}},
    {"exactly the distance, then past it", {408, 409.6f}, {10, 12}},
};

TEST(RuntimeCircleClipperTest, ACapsuleIsCutOnlyOnceTheFingerIsPastTheMoveDistance) {
    for (const DragCase& c : kDrags) {
        DigField f;
        f.PressPixel({400, 800});
        Vec2 local = DigField::Local(f.Centre());
        // The disc's edge reaches 0.57 along x; a capsule to 0.12 reaches 0.69.
        Vec2 probe = f.Centre() + Vec2{0.63f, 0};
        ASSERT_TRUE(f.Solid(probe)) << c.name;
        for (size_t i = 0; i < c.pixelSteps.size(); ++i) {
            f.MovePixel({c.pixelSteps[i], 800});
            EXPECT_EQ(f.Ring().size(), c.ringSizes[i]) << c.name << ", step " << i;
        }
        bool capsule = c.ringSizes.back() == 12;
        EXPECT_EQ(f.Solid(probe), !capsule) << c.name;
        if (capsule) {
            // From the last cut point (the disc's centre), not from the previous finger point.
            std::vector<IntPoint> ring = f.Ring();
            float end = RuntimeCircleClipper::OnFingerGrid({0.12f, 0}).x;
            ExpectPointNear(ring[0], {0, local.y - 0.6f}, "below the begin point");
            ExpectPointNear(ring[5], {0, local.y + 0.6f}, "above the begin point");
            ExpectPointNear(ring[6], {end, local.y + 0.6f}, "above the end point");
            ExpectPointNear(ring[11], {end, local.y - 0.6f}, "below the end point");
        }
    }
}

TEST(RuntimeCircleClipperTest, ALongStrokeClearsEveryBlockItCrossesAndNoMore) {
    DigField f;
    // A diagonal along local x + y = 5.7: some blocks it clips have their centres 1.2 from its
    // line, only their corners inside the stroke.
    Vec2 begin{1.2f, -2.0f}, end{3.7f, -4.5f};
    f.DownAt(begin);
    f.MoveTo(end);
    ASSERT_EQ(f.Ring().size(), 12u);
    Vec2 along = (end - begin) / (end - begin).Magnitude();
    Vec2 across{-along.y, along.x};
    for (int i = 0; i <= 20; ++i) {
        Vec2 p = begin + (end - begin) * (i / 20.0f);
        EXPECT_FALSE(f.Solid(p)) << "along the stroke at " << i / 20.0f;
        EXPECT_FALSE(f.Solid(p + across * 0.55f)) << "near one side at " << i / 20.0f;
        EXPECT_FALSE(f.Solid(p - across * 0.55f)) << "near the other side at " << i / 20.0f;
    }
    Vec2 middle = (begin + end) * 0.5f;
    EXPECT_TRUE(f.Solid(middle + across * 0.7f));
    EXPECT_TRUE(f.Solid(middle - across * 0.7f));
    EXPECT_TRUE(f.Solid(end + along * 0.75f));
    EXPECT_TRUE(f.Solid(begin - along * 0.75f));
}

TEST(RuntimeCircleClipperTest, ATouchOverTheInterfaceCutsNothingButItsEndStillEndsTheDig) {
    DigField f;
    f.DownAt({1.5f, -2});
    f.Cancel();  // a cancelled touch leaves the dig flag on
    f.game.sim.Frames(1);
    ASSERT_TRUE(f.follower->isDiggingSand);

    Vec2 button = f.CentreOf("Settings");
    Vec2 under{(button.x - 400) / 80, f.cameraY + (800 - button.y) / 80};
    ASSERT_TRUE(f.Solid(under)) << "the band of sand lies under the settings button";
    int pieces = f.sand->PolygonCount();
    f.PressPixel(button);
    f.game.sim.Frames(2);
    EXPECT_TRUE(f.Solid(under));
    EXPECT_EQ(f.sand->PolygonCount(), pieces);
    EXPECT_TRUE(f.follower->isDiggingSand) << "a touch on the interface starts no dig";
    f.Up();
    EXPECT_FALSE(f.follower->isDiggingSand) << "its end ends the dig all the same";
}

TEST(RuntimeCircleClipperTest, ATouchThatSlidesOffTheInterfaceStartsAFreshCutWhereItMeetsTheSand) {
    // With an earlier gesture and without one (the last cut point then is the terrain's corner).
    for (bool earlier : {true, false}) {
        DigField f;
        Vec2 lastCut{1.5f, -2};
        if (earlier) {
            f.DownAt(lastCut);
            f.Up();
        }
        Vec2 onSand{3.0f, 5.0f};  // the band, beside the button
        // On the line from the last cut (or the corner) to the finger, clear of the discs.
        Vec2 fromLastCut{1.5f + 1.2f / 7 * 1.5f, -0.8f};
        Vec2 corner{0, -6.5f};  // the terrain's local (0, 0)
        Vec2 fromCorner = (corner + onSand) * 0.5f;
        ASSERT_TRUE(f.Solid(fromLastCut));
        ASSERT_TRUE(f.Solid(fromCorner));
        ASSERT_TRUE(f.Solid(onSand));
        f.PressPixel(f.CentreOf("Settings"));
        f.game.sim.Frames(1);
        f.MoveTo(onSand);
        EXPECT_EQ(f.Ring().size(), 10u) << "a disc, earlier gesture " << earlier;
        ExpectPointNear(f.Ring()[0], DigField::Local(onSand) - Vec2{0, 0.6f}, "the disc's start");
        EXPECT_FALSE(f.Solid(onSand));
        EXPECT_TRUE(f.Solid(fromLastCut)) << "earlier gesture " << earlier;
        EXPECT_TRUE(f.Solid(fromCorner)) << "earlier gesture " << earlier;
        EXPECT_TRUE(f.follower->isDiggingSand) << "the dig starts where the finger meets the sand";

        // From there on the finger drags capsules as usual.
        f.MoveTo(onSand - Vec2{0.5f, 0});
        EXPECT_EQ(f.Ring().size(), 12u);
        f.Up();
        EXPECT_FALSE(f.follower->isDiggingSand);
    }
}

// A press that closes the sound menu, or lands while a panel holds digging off, belongs to the
// menu or panel: dragging on from it digs nothing, even once digging is back on.
TEST(RuntimeCircleClipperTest, APressThatClosesAMenuOrPanelDigsNothingUntilItLifts) {
    struct Case {
        const char* name;
        std::function<void(DigField&)> open;
        std::function<void(DigField&)> closedByThePress;  // after the press's frame
    };
    const Case cases[] = {
        {"sound menu",
         [](DigField& f) {
             // The game scene has no fold-out menu now; its operation still does.
             f.game.Get<SoundManager>()->PlaySettingAnimation();
             f.game.sim.Frames(1);
             ASSERT_TRUE(f.game.Get<SoundManager>()->isExpanded);
         },
         [](DigField& f) { EXPECT_FALSE(f.game.Get<SoundManager>()->isExpanded); }},
        {"panel",
         [](DigField& f) {
             f.game.Get<LevelManager>()->canDig = false;
             f.game.sim.Frames(1);
         },
         [](DigField& f) { f.game.Get<LevelManager>()->canDig = true; }},
    };
    for (const Case& c : cases) {
        DigField f;
        c.open(f);
        Vec2 press{1, -2}, dragged{3, -4};
        f.DownAt(press);
        c.closedByThePress(f);
        f.MoveTo({2, -3});
        f.MoveTo(dragged);
        EXPECT_TRUE(f.Solid(press)) << c.name;
        EXPECT_TRUE(f.Solid({2, -3})) << c.name;
        EXPECT_TRUE(f.Solid(dragged)) << c.name;
        f.Up();
        f.DownAt(press);
        EXPECT_FALSE(f.Solid(press)) << c.name << ": the next press digs";
        f.Up();
    }
}

TEST(RuntimeCircleClipperTest, ASecondFingerNeverDigs) {
    DigField f;
    Vec2 first{1, -2}, second{3.5f, -4}, slid{3.5f, -5.2f};
    f.DownAt(first);
    f.DownAt(second, 1);
    f.MoveTo(slid, 1);
    f.MoveTo(slid + Vec2{0.5f, 0}, 1);
    EXPECT_TRUE(f.Solid(second));
    EXPECT_TRUE(f.Solid(slid));
    EXPECT_EQ(f.Ring().size(), 10u) << "the first finger's disc is still the last cut";
    f.Up(1);
    EXPECT_TRUE(f.follower->isDiggingSand) << "the second finger's end is not read";
    f.Up(0);
    EXPECT_FALSE(f.follower->isDiggingSand);
}

TEST(RuntimeCircleClipperTest, ACancelledTouchNeitherCutsNorEndsTheDig) {
    DigField f;
    f.DownAt({1, -2});
    f.MoveTo({1.3f, -2});
    std::vector<IntPoint> ring = f.Ring();
    int pieces = f.sand->PolygonCount();
    f.Cancel();
    f.game.sim.Frames(1);
    EXPECT_TRUE(f.follower->isDiggingSand);
    EXPECT_EQ(f.Ring(), ring);
    EXPECT_EQ(f.sand->PolygonCount(), pieces);
}

struct SwitchCase {
    const char* name;
    std::function<void(GameTest&, bool)> set;
};

// Other parts of the game write these (the slider, the settings panel, the map, the drive-off).
const SwitchCase kSwitches[] = {
    {"canDig", [](GameTest& g, bool on) { g.Get<LevelManager>()->canDig = on; }},
    {"digSand", [](GameTest& g, bool on) { g.Get<TruckManager>()->digSand = on; }},
};

TEST(RuntimeCircleClipperTest, WhileEitherSwitchIsOffTouchesAreIgnoredToTheirEnd) {
    for (const SwitchCase& c : kSwitches) {
        DigField f;
        f.DownAt({1, -2});
        ASSERT_TRUE(f.follower->isDiggingSand) << c.name;
        c.set(f.game, false);
        f.MoveTo({3, -4});
        EXPECT_TRUE(f.Solid({3, -4})) << c.name;
        EXPECT_TRUE(f.Solid({2, -3})) << c.name;
        f.Up();
        EXPECT_TRUE(f.follower->isDiggingSand) << c.name << ": not even the end is read";
        f.DownAt({3.5f, -5});
        EXPECT_TRUE(f.Solid({3.5f, -5})) << c.name;
        f.Up();

        c.set(f.game, true);
        f.game.sim.Frames(1);  // as a panel would, in a frame before the press
        f.DownAt({3.5f, -5});
        EXPECT_FALSE(f.Solid({3.5f, -5})) << c.name << " back on";
    }
}

}  // namespace
}  // namespace sluice::test
