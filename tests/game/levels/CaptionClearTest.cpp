/*
 * Opens each shipped level at five screen sizes and compares the screen rectangles of its captions
 * with the liquid on the same screen. One game serves both checks of a level: first the words of
 * the start view, then, after a tap that starts play, the caption of the top bar. Numbers from 1
 * to 100 without a level file are passed over, so gaps are allowed. A missing node ends the test
 * for that screen size, while an overlap is reported and the loop goes on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameTest.h"
#include "platform/liquid/LiquidParticle.h"
#include "platform/liquid/LiquidSpawner.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

struct Screen {
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Screen;
// a failure then names the size as 540x960 instead of raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Searches depth first and never tests the parent itself. A null parent gives null, so a failed
// Find can be passed straight in.
Node* FindUnder(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (auto& child : parent->Children()) {
        if (child->name == name) return child.get();
        if (Node* n = FindUnder(child.get(), name)) return n;
    }
    return nullptr;
}

// The first liquid particle whose disc reaches into `r` (screen pixels), or null.
LiquidParticle* LiquidUnder(GameTest& game, const RectTransform::Rect& r) {
    for (LiquidSpawner* pool : game.GetScene().FindObjectsOfType<LiquidSpawner>()) {
        // World length to pixels: the difference of two projected points cancels the camera's
        // position and leaves the scale.
        float radius = game.ScreenOf({pool->radius, 0, 0}).x - game.ScreenOf({0, 0, 0}).x;
        for (LiquidParticle* p : pool->Particles()) {
            if (!p->GetNode().IsActiveInHierarchy()) continue;
            Vec2 at = game.ScreenOf(p->GetNode().GetPosition());
            // The disc counts as its bounding square, and a mere touch of the edges is no overlap.
            if (at.x + radius > r.x && at.x - radius < r.x + r.width && at.y + radius > r.y &&
                at.y - radius < r.y + r.height)
                return p;
        }
    }
    return nullptr;
}

// The level's captions over the start view never hide its pools: not the big one and its line
// before the first press, not the small one in the top bar after it.
class CaptionClearTest : public ::testing::TestWithParam<Screen> {};

TEST_P(CaptionClearTest, NoShippedLevelsCaptionCoversItsPool) {
    Screen s = GetParam();
    for (int n = 1; n <= 100; ++n) {
        if (!fs::exists(fs::path(SLUICE_ASSETS_DIR) / "Levels" /
                        ("Level (" + std::to_string(n) + ").json")))
            continue;
        GameStart start;
        // Files count from 1 and indices from 0: "Level (10)" is index 9.
        start.levelIndex = n - 1;
        start.store = {{"gameStart", 1}};
        start.screenWidth = s.width;
        start.screenHeight = s.height;
        GameTest game(start);
        game.sim.Frames(3);
        for (const char* name : {"LevelCaption", "TapToPlay"}) {
            // The search starts at the panel because the top bar has a LevelCaption too.
            Node* words = FindUnder(game.Find("HomePanel"), name);
            ASSERT_NE(words, nullptr);
            if (!words->IsActiveInHierarchy()) continue;
            auto r = words->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(r.y >= 0 && r.y + r.height <= s.height) << "level " << n << ": " << name;
            Node* card = FindUnder(game.Find("Firsts"), "Card");
            if (card && card->IsActiveInHierarchy()) {
                auto c = card->GetComponent<RectTransform>()->GetScreenRect();
                // One must end before the other begins; a shared edge passes.
                EXPECT_TRUE(r.y + r.height <= c.y || c.y + c.height <= r.y)
                    << "level " << n << ": " << name << " over the first-time card";
            }
            LiquidParticle* p = LiquidUnder(game, r);
            EXPECT_EQ(p, nullptr) << "level " << n << ": " << name << " over liquid at "
                                  << (p ? game.ScreenOf(p->GetNode().GetPosition()).y : 0);
        }
        // Scaled to the screen, so 540x960 is tapped at 270, 912.
        game.sim.Tap({s.width * 0.5f, s.height * 0.95f});  // play starts
        game.sim.Frames(2);
        Node* caption = FindUnder(game.Find("InLevelPanel"), "LevelCaption");
        ASSERT_NE(caption, nullptr);
        auto r = caption->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_EQ(LiquidUnder(game, r), nullptr) << "level " << n << ": the top bar's caption";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CaptionClearTest,
                         ::testing::Values(Screen{540, 960}, Screen{768, 1024}, Screen{1080, 2400},
                                           Screen{1600, 900}, Screen{1920, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                             // Test names may hold just letters, digits and underscores, hence the
                             // x between the numbers.
                             return std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace sluice::test
