#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "game/truck/TruckManager.h"
#include "platform/engine/Script.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace sluice::test {
namespace {

struct Screen {
    int width, height;
};

// Phones of 9:16 and 9:20, a 3:4 tablet and two desktop windows.
const Screen kScreens[] = {{540, 960}, {768, 1024}, {1080, 2400}, {1600, 900}, {1920, 1080}};

std::string Name(Screen s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

GameStart On(const std::string& folder, int levelIndex, Screen s) {
    GameStart start;
    start.assetDirs = {TestLevels(folder)};
    start.levelIndex = levelIndex;
    start.store = {{"gameStart", 1}};
    start.screenWidth = s.width;
    start.screenHeight = s.height;
    return start;
}

Node* FindUnder(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (auto& child : parent->Children()) {
        if (child->name == name) return child.get();
        if (Node* n = FindUnder(child.get(), name)) return n;
    }
    return nullptr;
}

// Every drawn part of the truck lies inside the camera's view.
bool TruckInView(GameTest& game, std::string& missing) {
    Camera* camera = Camera::Main(game.GetScene());
    for (const char* part : {"Body", "Cabin", "WheelBack", "WheelFront"}) {
        Node* n = game.Find(part);
        auto* sprite = n ? n->GetComponent<SpriteRenderer>() : nullptr;
        if (!sprite) {
            missing = std::string("no ") + part;
            return false;
        }
        Vec3 c = n->GetPosition();
        Vec2 half = sprite->size * 0.5f;
        for (Vec3 corner :
             {Vec3{c.x - half.x, c.y - half.y, 0}, Vec3{c.x + half.x, c.y + half.y, 0}}) {
            Vec3 v = camera->WorldToViewportPoint(corner);
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
                missing = part;
                return false;
            }
        }
    }
    return true;
}

// A script's strokes in world units: recorded from a run on the 540x960 screen it was written
// for, through the camera of each moment, and played on any screen the same way back.
struct WorldEvent {
    float at;
    InputScript::Event::Kind kind;
    Vec3 world;
};

class WorldStrokes {
  public:
    // Feeds the events due by now. With a script its screen events are queued and their world
    // points kept; without one the kept points go through the camera as it stands.
    void Feed(GameTest& game, const InputScript* script) {
        Camera* camera = Camera::Main(game.GetScene());
        float now = game.engine.GetTime().unscaledTime + 1e-6f;
        if (script) {
            const auto& events = script->Events();
            for (; next < events.size() && events[next].at <= now; ++next) {
                const auto& e = events[next];
                Vec3 world = camera->ScreenToWorldPoint(
                    {e.position.x, e.position.y, -camera->GetNode().GetPosition().z});
                recorded.push_back({e.at, e.kind, world});
                Queue(game, e.kind, e.position);
            }
            return;
        }
        for (; next < recorded.size() && recorded[next].at <= now; ++next) {
            const WorldEvent& e = recorded[next];
            Queue(game, e.kind, camera->WorldToScreenPoint(e.world).XY());
        }
    }
    void Rewind() { next = 0; }
    bool Empty() const { return recorded.empty(); }

  private:
    static void Queue(GameTest& game, InputScript::Event::Kind kind, Vec2 screen) {
        using Kind = InputScript::Event::Kind;
        if (kind == Kind::Down) game.sim.Press(screen);
        if (kind == Kind::Move) game.sim.Move(screen);
        if (kind == Kind::Up) game.sim.Release();
    }
    std::vector<WorldEvent> recorded;
    size_t next = 0;
};

// Runs frames, feeding the strokes, until the condition holds or maxSeconds pass.
bool PlayUntil(GameTest& game, WorldStrokes& strokes, const InputScript* script,
               const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        if (done()) return true;
        strokes.Feed(game, script);
        game.sim.Frames(1);
    }
    return done();
}

// From the start (a quarter second after the win on a tall level) to the drive-off the whole
// truck shows on every screen: on a one-screen level, and on the tall level dug by its strokes
// as the camera follows the water to the bottom.
TEST(ScreenSizesTest, TheWholeTruckShowsAtTheStartAndThroughTheWinOnEveryScreen) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.LoadFile(TestLevels("tall") + "/win.script", error)) << error;
    WorldStrokes strokes;
    struct Level {
        const char* folder;
        int index;
    };
    for (Level level : {Level{"through-star", 0}, Level{"tall", 6}}) {
        for (Screen s : kScreens) {
            SCOPED_TRACE(std::string(level.folder) + " " + Name(s));
            bool tall = level.index == 6;
            GameTest game(On(level.folder, level.index, s));
            auto* truck = game.Get<TruckManager>();
            ASSERT_NE(truck, nullptr);
            // The 540x960 run goes first and records the strokes in world units.
            const InputScript* source = tall && strokes.Empty() ? &script : nullptr;
            strokes.Rewind();
            std::string missing;
            game.sim.Frames(1);
            if (!tall) {
                EXPECT_TRUE(TruckInView(game, missing)) << missing;
            }
            auto won = [&] { return truck->playOnce; };
            if (tall) {
                ASSERT_TRUE(PlayUntil(game, strokes, source, won, 40));
            } else {
                ASSERT_TRUE(game.sim.AdvanceUntil(won, 40));
            }
            ASSERT_FALSE(truck->isLevelNotCompleted) << "won";
            // A finger may have held the camera as the water poured in; at the win it goes to
            // the truck at once.
            game.sim.Advance(0.25f);
            for (int frame = 0; !truck->hasTruckDroveOff && frame < 10 * 60; ++frame) {
                ASSERT_TRUE(TruckInView(game, missing)) << missing << " at frame " << frame;
                game.sim.Frames(1);
            }
            EXPECT_TRUE(truck->hasTruckDroveOff);
        }
    }
}

// The buttons of the end panels sit as one row centred on the screen, whatever its shape.
TEST(ScreenSizesTest, TheEndPanelsButtonsAreCentredOnEveryScreen) {
    auto rowCentre = [](GameTest& game, const char* panel, const char* a, const char* b) {
        Node* p = game.Find(panel);
        float left = 1e9f, right = -1e9f;
        for (const char* name : {a, b}) {
            Node* n = FindUnder(p, name);
            auto* rect = n ? n->GetComponent<RectTransform>() : nullptr;
            if (!rect) return -1.0f;
            RectTransform::Rect r = rect->GetScreenRect();
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
        }
        return (left + right) / 2;
    };
    for (Screen s : kScreens) {
        SCOPED_TRACE(Name(s));
        {
            GameTest game(On("through-star", 0, s));
            ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("Next"); }, 30));
            EXPECT_NEAR(rowCentre(game, "LevelCompletedPanel", "Restart", "Next"), s.width / 2.0f,
                        2);
        }
        {
            GameTest game(On("sealed", 0, s));
            game.sim.Frames(2);
            game.sim.Tap(game.ScreenOf({-3, 0, 0}));
            ASSERT_TRUE(game.sim.AdvanceUntil([&] { return game.Shown("LevelFailedPanel"); }, 20));
            EXPECT_NEAR(rowCentre(game, "LevelFailedPanel", "MapButton", "Restart"), s.width / 2.0f,
                        2);
        }
    }
}

// On screens wider than the levels, the pillars beside the level show; what stands on the ground
// in front of a wall (the kerbs either side of the truck) ends at the wall's inner face instead
// of poking out over the pillar.
TEST(ScreenSizesTest, TheKerbsEndAtTheWallsOnAWideScreen) {
    auto span = [](Node* n, float& lo, float& hi) {
        auto* mesh = n ? n->GetComponent<MeshRenderer>() : nullptr;
        if (!mesh) return false;
        lo = n->GetPosition().x - mesh->size.x * 0.5f;
        hi = n->GetPosition().x + mesh->size.x * 0.5f;
        return true;
    };
    {
        GameTest game(On("through-star", 0, {1600, 900}));
        game.sim.Frames(2);
        for (const char* side : {"Left", "Right"}) {
            SCOPED_TRACE(side);
            float wallLo = 0, wallHi = 0;
            ASSERT_TRUE(span(game.Find(std::string(side) + "WallSide"), wallLo, wallHi));
            float inner = side[0] == 'L' ? wallHi : wallLo;
            for (const char* kerb : {"EndObstacle1", "EndObstacle2"}) {
                float lo = 0, hi = 0;
                ASSERT_TRUE(span(game.Find(std::string(side) + kerb), lo, hi)) << kerb;
                if (side[0] == 'L') {
                    EXPECT_GE(lo, inner - 1e-4f) << kerb;
                } else {
                    EXPECT_LE(hi, inner + 1e-4f) << kerb;
                }
            }
        }
    }
}

}  // namespace
}  // namespace sluice::test
