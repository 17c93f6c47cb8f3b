#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameTest.h"
#include "platform/render/Camera.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/ui/RectTransform.h"

#ifndef SLUICE_ASSETS_DIR
#define SLUICE_ASSETS_DIR "assets"
#endif

namespace sluice::test {
namespace {

namespace fs = std::filesystem;

// The buttons that float over the playfield while a level is played.
const char* const kFloating[] = {"Restart", "Settings", "SkipLevel", "MapButton", "HintButton"};

Node* FindUnder(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (auto& child : parent->Children()) {
        if (child->name == name) return child.get();
        if (Node* n = FindUnder(child.get(), name)) return n;
    }
    return nullptr;
}

// Every shipped level opens with the band of the floating buttons clear of sand: a finger there
// presses a button, so no level may need digging under one.
TEST(FloatingButtonsTest, NoShippedLevelHasSandUnderAFloatingButtonAtItsStart) {
    for (int n = 1; n <= 100; ++n) {
        if (!fs::exists(fs::path(SLUICE_ASSETS_DIR) / "Levels" /
                        ("Level (" + std::to_string(n) + ").json")))
            continue;
        GameStart start;
        start.levelIndex = n - 1;
        start.store = {{"gameStart", 1}};
        GameTest game(start);
        game.sim.Frames(2);
        game.sim.Tap({270, 900});  // play starts: the in-level buttons show
        Camera* camera = Camera::Main(game.GetScene());
        auto sands = game.GetScene().FindObjectsOfType<SandTerrain>();
        for (const char* name : kFloating) {
            Node* button = FindUnder(game.Find("MainCanvas"), name);
            if (!button || !button->IsActiveInHierarchy()) continue;
            auto r = button->GetComponent<RectTransform>()->GetScreenRect();
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 4; ++j) {
                    Vec2 screen{r.x + r.width * i / 4, r.y + r.height * j / 4};
                    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
                    for (SandTerrain* sand : sands)
                        EXPECT_FALSE(sand->IsSolid(world.XY() - sand->Origin()))
                            << "level " << n << ": sand under " << name << " at " << screen.x << ","
                            << screen.y;
                }
        }
    }
}

}  // namespace
}  // namespace sluice::test
