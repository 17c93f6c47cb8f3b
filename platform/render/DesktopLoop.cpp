/*
 * Connects the engine to SDL: it opens a window or sets up off-screen output, turns SDL events
 * into Input and TextInput calls, and drives Engine::Frame at a steady rate. Open picks the
 * presenter and installs the FrameOutput hook that draws after a frame; Run then calls Step until
 * it returns false. Step waits, reads events, runs the frame and checks for quitting, in that
 * order. Impl holds the state they share; its window pointer is null when headless, which is how
 * Step and Run tell the two modes apart. In a browser, BrowserFrame calls Step in place of Run's
 * own loop.
 */
#include "platform/render/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/FrameOutput.h"
#include "platform/render/SurfacePresenter.h"
#include "platform/render/TextInput.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/WindowPresenter.h"

namespace sluice {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kFallbackFrameRate = 60;

#ifdef __EMSCRIPTEN__
struct BrowserFrames {
    DesktopLoop* loop;
    double last = 0;
};

void BrowserFrame(void* arg) {
    auto* frames = static_cast<BrowserFrames*>(arg);
    double now = emscripten_get_now();
    // A tab in the background gets no frames; its first one back is a normal frame, not a jump.
    float dt = static_cast<float>(std::min((now - frames->last) / 1000.0, 0.1));
    frames->last = now;
    if (!frames->loop->Step(dt)) emscripten_cancel_main_loop();
}
#endif
}  // namespace

struct DesktopLoop::Impl {
    Engine& engine;
    DesktopOptions options;
    std::unique_ptr<Presenter> presenter;
    // Points into presenter, which owns it; null when headless and until Open succeeds.
    WindowPresenter* window = nullptr;
    std::unique_ptr<FrameOutput> output;
    bool opened = false;
    // Once set, Step returns false at its start, so Engine::Quit isn't called a second time.
    bool closing = false;
    // mouseDown and fingerDown are never both true: a press of one kind is ignored while the other
    // is held, as both would be finger 0.
    bool mouseDown = false;
    bool fingerDown = false;
    SDL_TouchID touchId = 0;
    SDL_FingerID fingerId = 0;
    // Performance counter value at the last frame's start; 0 means no frame yet, so the first one
    // doesn't wait.
    Uint64 lastFrameStart = 0;
#ifdef __EMSCRIPTEN__
    // The browser keeps this address between frames, so it lives here and not on Run's stack.
    BrowserFrames browserFrames{};
#endif

    Impl(Engine& e, DesktopOptions o) : engine(e), options(std::move(o)) {}

    // SDL gives mouse positions in points, and Input takes pixels: at 2 pixels per point, (100,
    // 50) becomes (200, 100).
    Vec2 MousePixels(int x, int y) const {
        float k = window->PixelsPerPoint();
        return {x * k, y * k};
    }
    // SDL gives finger positions as fractions of the window: x = 0.5 in a window 1080 pixels wide
    // becomes 540.
    Vec2 FingerPixels(const SDL_TouchFingerEvent& f) const {
        return {f.x * window->PixelWidth(), f.y * window->PixelHeight()};
    }

    void Handle(const SDL_Event& e) {
        Input& in = engine.GetInput();
        switch (e.type) {
            case SDL_QUIT:
                closing = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != window->WindowId()) break;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closing = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine.SetScreenSize(window->PixelWidth(), window->PixelHeight());
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown || fingerDown)) {
                    // The release would go to another window: the touch is cancelled.
                    in.QueueCancel(0);
                    mouseDown = fingerDown = false;
                }
                break;
            // The left mouse button is finger 0; touches synthesised as mouse events are
            // ignored here because the finger events below bring them.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    fingerDown)
                    break;
                mouseDown = true;
                in.QueueDown(MousePixels(e.button.x, e.button.y), 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                in.QueueMove(MousePixels(e.motion.x, e.motion.y), 0);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !mouseDown)
                    break;
                mouseDown = false;
                // The move comes first so that the release happens at the final position, even if
                // no motion event reported it.
                in.QueueMove(MousePixels(e.button.x, e.button.y), 0);
                in.QueueUp(0);
                break;
            // Only the first finger on the screen reaches the game.
            case SDL_FINGERDOWN:
                if (fingerDown || mouseDown) break;
                fingerDown = true;
                touchId = e.tfinger.touchId;
                fingerId = e.tfinger.fingerId;
                in.QueueDown(FingerPixels(e.tfinger), 0);
                break;
            case SDL_FINGERMOTION:
                if (!fingerDown || e.tfinger.touchId != touchId || e.tfinger.fingerId != fingerId)
                    break;
                in.QueueMove(FingerPixels(e.tfinger), 0);
                break;
            case SDL_FINGERUP:
                if (!fingerDown || e.tfinger.touchId != touchId || e.tfinger.fingerId != fingerId)
                    break;
                fingerDown = false;
                in.QueueMove(FingerPixels(e.tfinger), 0);
                in.QueueUp(0);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                float notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                in.QueueScroll(MousePixels(mx, my), notches);
                break;
            }
            case SDL_KEYDOWN:
                // Checked before the repeat test, so holding Backspace keeps pushing backspaces,
                // while back and submit below fire once per press.
                if (e.key.keysym.sym == SDLK_BACKSPACE) TextInput::PushBackspace();
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    in.QueueBack();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    TextInput::PushSubmit();
                break;
            case SDL_TEXTINPUT:
                TextInput::PushText(e.text.text);
                break;
            default:
                break;
        }
    }

    void ApplyPacing() {
        if (window) window->SetVSync(engine.GetFramePacing().vSyncCount > 0);
    }

    // The game's own rate wins, then the display's, then 60; the result is above 0, so callers can
    // divide by it.
    int TargetFrameRate() {
        const FramePacing& p = engine.GetFramePacing();
        if (p.targetFrameRate > 0) return p.targetFrameRate;
        return p.refreshRate > 0 ? p.refreshRate : kFallbackFrameRate;
    }

    // Vsync paces the frames where the driver honours it; this wait keeps the target frame
    // rate where it doesn't (software renderers, virtual displays), whoever drives the loop.
    void WaitForFrameStart() {
#ifdef __EMSCRIPTEN__
        return;  // the browser calls us once per display frame; waiting would stall the page
#endif
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 now = SDL_GetPerformanceCounter();
        if (lastFrameStart != 0) {
            double budget = 1.0 / TargetFrameRate();
            double spent = (now - lastFrameStart) / frequency;
            if (spent < budget) {
                // At 60 frames a second the budget is 16.67 ms; after 10 ms of work 6.67 ms are
                // left, cut to 6 whole milliseconds for the delay.
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
                // Read again so that the next frame's budget runs from after the wait, not from
                // before it.
                now = SDL_GetPerformanceCounter();
            }
        }
        lastFrameStart = now;
    }
};

DesktopLoop::DesktopLoop(Engine& engine, DesktopOptions options)
    : impl(std::make_unique<Impl>(engine, std::move(options))) {}

DesktopLoop::~DesktopLoop() {
    // The output holds a reference to the presenter, so it goes first.
    impl->output.reset();
    impl->presenter.reset();
    if (!impl->options.headless) {
        AudioDevice::Close();
        Haptics::Shutdown();
    }
}

bool DesktopLoop::Open() {
    Impl& m = *impl;
    if (m.opened) return true;
    TextureLibrary::SetAssetDirs(m.engine.GetResources().AssetDirs());
    if (m.options.headless) {
        m.engine.SetScreenSize(m.options.windowWidth, m.options.windowHeight);
        if (m.options.screenshotFile.empty())
            m.presenter = std::make_unique<NullPresenter>();
        else
            m.presenter =
                std::make_unique<SurfacePresenter>(m.options.windowWidth, m.options.windowHeight);
    } else {
        // Finger events arrive as themselves; SDL shouldn't also pretend they are the mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        auto window = std::make_unique<WindowPresenter>();
        if (!window->Open(m.options.title, m.options.windowWidth, m.options.windowHeight, true))
            return false;
        m.window = window.get();
        m.presenter = std::move(window);
        // Pixels, not the points asked for in the options: the two differ on a high-density
        // display.
        m.engine.SetScreenSize(m.window->PixelWidth(), m.window->PixelHeight());
        m.engine.GetFramePacing().refreshRate = m.window->DisplayRefreshRate();
        AudioDevice::OpenMixerLater();
        Haptics::AllowDevices(true);
    }
    m.output = std::make_unique<FrameOutput>(m.engine, *m.presenter);
    if (!m.options.screenshotFile.empty())
        m.output->RequestScreenshot(m.options.screenshotFile, m.options.screenshotAt,
                                    m.options.screenshotRealTime);
    m.output->Install();
    m.opened = true;
    return true;
}

bool DesktopLoop::Step(float dt) {
    Impl& m = *impl;
    if (!m.opened || m.closing) return false;
    // The wait comes before the events are read, so the frame works with the latest input.
    if (m.window) m.WaitForFrameStart();
    // Has to precede the event loop, or it would drop the text Handle pushes for this frame.
    TextInput::Clear();
    if (m.window) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) m.Handle(e);
    }
    if (m.closing) {
        m.engine.Quit();
        return false;
    }
    m.ApplyPacing();
    m.engine.Frame(dt);
    if (m.window) AudioDevice::StartPendingVoices();
    if (m.engine.QuitRequested()) {
        m.engine.Quit();
        m.closing = true;
        return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// The page's back gesture and its history entry come here (web/shell.js).
extern "C" EMSCRIPTEN_KEEPALIVE void sluice_back() {
    // Queued as a key press, so it reaches Input through Handle in a later Step; the zeroed event
    // leaves repeat at 0, which lets it past the repeat test there.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}
#endif

int DesktopLoop::Run() {
    Impl& m = *impl;
    if (!m.opened && !Open()) return 1;
    if (!m.window) {
        // Fixed steps with no waiting: 60 frames add up to one second of dt however long they
        // take, and only the game's own quit request ends the loop.
        while (Step(kHeadlessFrame)) {
        }
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser owns the frame loop: this returns to it at once and never comes back here, and
    // what the caller holds on its stack stays as it is.
    m.browserFrames = {this, emscripten_get_now()};
    // The 0 lets the browser's display frames set the rate; the 1 leaves this function by
    // unwinding, so the loop below doesn't run here.
    emscripten_set_main_loop_arg(BrowserFrame, &m.browserFrames, 0, 1);
#endif
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Nothing has been measured yet, so the first frame gets the nominal time; each later one gets
    // the measured length of the step before it, waiting included.
    float dt = 1.0f / m.TargetFrameRate();
    while (Step(dt)) {
        Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>((now - last) / frequency);
        last = now;
    }
    return 0;
}

// Needs a successful Open first, since the presenter is null until then.
Presenter& DesktopLoop::GetPresenter() {
    return *impl->presenter;
}

bool DesktopLoop::IsHeadless() const {
    return impl->options.headless;
}

}  // namespace sluice
