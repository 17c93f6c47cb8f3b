// Runs under a virtual display (xvfb-run) with SDL's x11 video and software renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DesktopLoop.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WindowPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace sluice {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts what reaches a component during the run. The counters are static, so the test reads them
// without a pointer to the component; they belong to the whole process and nothing sets them back
// to zero.
class Watcher : public Component {
  public:
    static inline int backs = 0;
    static inline int quits = 0;
    static inline float scrolled = 0;
    void Update() override {
        // Adds one for each frame that reports the key, so a press reported in two frames would
        // count twice.
        backs += GetInput().BackPressed() ? 1 : 0;
        scrolled += GetInput().ScrollDelta();
    }
    void OnApplicationQuit() override { ++quits; }
};

// Puts a left-button event in SDL's queue, where it waits for the next loop step. SDL copies the
// event, so a local one is enough. The coordinates are window points, not pixels.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// One window goes through its whole life in order here. The counts build up from stage to stage,
// so moving or adding an input changes the numbers expected after it.
TEST(DesktopWindow, OpensDrawsTakesAClickTheBackKeyAndTheWheelAndClosesCleanly) {
    auto registry = std::make_unique<ComponentRegistry>();
    // The registry has to be filled before it is moved into the engine; after the move this
    // pointer is empty.
    RegisterRenderComponents(*registry);
    RegisterUiComponents(*registry);
    Engine engine(EngineConfig{}, std::move(registry));
    DesktopOptions options;
    options.windowWidth = 270;
    options.windowHeight = 480;
    options.title = "Sluice window test";
    DesktopLoop loop(engine, options);
    ASSERT_TRUE(loop.Open());
    // Shows that the loop picked the presenter with a real window; the pointer is also needed for
    // the pixel sizes below.
    auto* window = dynamic_cast<WindowPresenter*>(&loop.GetPresenter());
    ASSERT_NE(window, nullptr);
    // Opening the loop must hand the window's real pixel size to the engine, which can differ from
    // the 270 × 480 asked for on a scaled display.
    EXPECT_EQ(engine.ScreenWidth(), window->PixelWidth());
    EXPECT_EQ(engine.ScreenHeight(), window->PixelHeight());
    EXPECT_GT(engine.GetFramePacing().refreshRate, 0);

    Scene& scene = engine.GetActiveScene();
    Node* cam = scene.CreateNode("Camera");
    cam->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    scene.CreateNode("Sun")->AddComponent<SpriteRenderer>()->sprite = "circle";
    scene.CreateNode("Watcher")->AddComponent<Watcher>();
    Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    Node* play = scene.CreateNode("Play", canvas);
    auto* rt = play->AddComponent<RectTransform>();
    // In layout units, not pixels. The button sits in the middle of the canvas, where the first
    // click lands.
    rt->sizeDelta = {400, 200};
    play->AddComponent<Image>()->sprite = "button";
    int clicks = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // Set after the window is open, so the steps below must carry the change over to it.
    engine.GetFramePacing().vSyncCount = 1;
    {
        // The capture covers just these three steps, and the closing brace ends it before the
        // input checks.
        LogCapture log;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Step(kFrame));
        // Once, for the first frame on screen, counted from the start of the process.
        int said = 0;
        for (const auto& line : log.Lines()) {
            // sscanf gives 1 once the number has been read; a line with other wording stops at the
            // first different character and is passed over.
            int ms = -1;
            if (std::sscanf(line.text.c_str(), "First frame shown %d ms after the process started",
                            &ms) == 1) {
                ++said;
                EXPECT_GT(ms, 0) << line.text;
            }
        }
        EXPECT_EQ(said, 1);
    }
    EXPECT_TRUE(window->IsVSync());

    // A click in the middle of the window, where the button is.
    int cx = static_cast<int>(window->PixelWidth() / 2 / window->PixelsPerPoint());
    // Divides pixels by pixels per point because SDL reports the mouse in points. With 480 pixels
    // and one pixel per point this gives 240.
    int cy = static_cast<int>(window->PixelHeight() / 2 / window->PixelsPerPoint());
    PushMouse(SDL_MOUSEBUTTONDOWN, cx, cy);
    ASSERT_TRUE(loop.Step(kFrame));
    // Press and release go into separate frames, so the button is seen held down in between. The
    // extra step leaves a frame for the click to arrive before it is counted.
    PushMouse(SDL_MOUSEBUTTONUP, cx, cy);
    ASSERT_TRUE(loop.Step(kFrame));
    ASSERT_TRUE(loop.Step(kFrame));
    EXPECT_EQ(clicks, 1);
    // A click in a corner misses it.
    PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    ASSERT_TRUE(loop.Step(kFrame));
    PushMouse(SDL_MOUSEBUTTONUP, 5, 5);
    ASSERT_TRUE(loop.Step(kFrame));
    ASSERT_TRUE(loop.Step(kFrame));
    // Still the one click from before; a hit in the corner would have made it 2.
    EXPECT_EQ(clicks, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    ASSERT_TRUE(loop.Step(kFrame));
    EXPECT_EQ(Watcher::backs, 1);

    // The mouse wheel: two notches away from the player.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // SDL carries the notches as a whole number and as a float. Both are filled in, so it does not
    // matter which one is read.
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(loop.Step(kFrame));
    // The second step has no new wheel event. A delta that was not cleared between frames would be
    // added again and make the total 4.
    ASSERT_TRUE(loop.Step(kFrame));
    EXPECT_FLOAT_EQ(Watcher::scrolled, 2);

    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from writing to the same file.
    fs::path shot =
        fs::temp_directory_path() / ("sluice-window-" + std::to_string(::getpid()) + ".png");
    // Draws directly, outside a loop step, so there is a fresh picture to save.
    window->Draw(engine);
    EXPECT_TRUE(window->SaveScreenshot(shot.string()));
    EXPECT_GT(fs::file_size(shot), 500u);
    fs::remove(shot);

    // Closing the window ends the loop through the application quit.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The step that meets the quit event already returns false, after telling the components.
    EXPECT_FALSE(loop.Step(kFrame));
    EXPECT_EQ(Watcher::quits, 1);
    EXPECT_TRUE(engine.QuitRequested());
    // Stepping a finished loop must stay harmless: false again, and no second quit call to the
    // components.
    EXPECT_FALSE(loop.Step(kFrame));
    EXPECT_EQ(Watcher::quits, 1);
}

}  // namespace
}  // namespace sluice
