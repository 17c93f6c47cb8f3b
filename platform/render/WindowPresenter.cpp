/*
 * Opens an SDL window and shows engine frames in it. Open fills Impl in stages (video, window, SDL
 * renderer, Renderer); a failed stage leaves the later ones empty, which the other methods and the
 * destructor check for. Draw hands the engine to the Renderer and Show presents the result, so a
 * screenshot belongs between the two: SDL doesn't promise the back buffer's contents after a
 * present.
 */
#include "platform/render/WindowPresenter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/ProceduralSprites.h"
#include "platform/render/Renderer.h"

namespace sluice {

namespace {
// The launcher's icon, drawn by our own sprite code, for the title bar and the task switcher.
constexpr int kWindowIconSize = 64;

// An icon that can't be made is skipped without an error, and the window opens without it.
void SetIcon(SDL_Window* window) {
    PixelImage icon;
    if (!ProceduralSprites::MakeSized("app_icon", kWindowIconSize, icon)) return;
    // The surface borrows the pixels of icon instead of copying them, so icon has to outlive it. A
    // row 64 pixels wide is 256 bytes. SDL keeps its own copy of a window icon, so both may go
    // afterwards.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
}  // namespace

namespace {
constexpr int kDefaultRefreshRate = 60;
}

struct WindowPresenter::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool vsync = false;
    bool videoStarted = false;
};

WindowPresenter::WindowPresenter() : impl(std::make_unique<Impl>()) {}

WindowPresenter::~WindowPresenter() {
    // Torn down in reverse order of creation: the Renderer was built on the SDL renderer, which in
    // turn belongs to the window.
    impl->renderer.reset();
    if (impl->sdl) SDL_DestroyRenderer(impl->sdl);
    if (impl->window) SDL_DestroyWindow(impl->window);
    if (impl->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowPresenter::Open(const std::string& title, int width, int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No display for a window: ") + SDL_GetError());
        return false;
    }
    // Noted before anything else can fail, so the destructor balances the SDL_InitSubSystem call
    // even after a half-finished Open.
    impl->videoStarted = true;
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        Log::Error(std::string("The window couldn't be opened: ") + SDL_GetError());
        return false;
    }
    SetIcon(impl->window);
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    impl->sdl = SDL_CreateRenderer(impl->window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!impl->sdl) impl->sdl = SDL_CreateRenderer(impl->window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!impl->sdl) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return false;
    }
    impl->vsync = vsync;
    impl->renderer = std::make_unique<Renderer>(impl->sdl);
    Log::Info("Window " + std::to_string(PixelWidth()) + "x" + std::to_string(PixelHeight()) +
              " pixels, renderer " + RendererName());
    return true;
}

void WindowPresenter::Draw(Engine& engine) {
    if (impl->renderer) impl->renderer->DrawFrame(engine);
}

bool WindowPresenter::SaveScreenshot(const std::string& file) {
    if (!impl->sdl) return false;
    int w = PixelWidth(), h = PixelHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first failure, so a null surface is never read.
    bool ok = shot &&
              SDL_RenderReadPixels(impl->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (ok)
        Log::Info("Screenshot written to " + file);
    else
        Log::Error("Screenshot " + file + " not written: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

void WindowPresenter::Show() {
    if (impl->sdl) SDL_RenderPresent(impl->sdl);
}

void WindowPresenter::SetVSync(bool on) {
    if (!impl->sdl || on == impl->vsync) return;
    // The flag changes only when SDL accepts the switch; after a refusal IsVSync still reports the
    // old setting.
    if (SDL_RenderSetVSync(impl->sdl, on ? 1 : 0) == 0) impl->vsync = on;
}

bool WindowPresenter::IsVSync() const {
    return impl->vsync;
}

int WindowPresenter::PixelWidth() const {
    int w = 0, h = 0;
    if (impl->sdl) SDL_GetRendererOutputSize(impl->sdl, &w, &h);
    return w;
}

int WindowPresenter::PixelHeight() const {
    int w = 0, h = 0;
    if (impl->sdl) SDL_GetRendererOutputSize(impl->sdl, &w, &h);
    return h;
}

float WindowPresenter::PixelsPerPoint() const {
    if (!impl->window) return 1;
    int points = 0, h = 0;
    SDL_GetWindowSize(impl->window, &points, &h);
    // The cast keeps the fraction: 1920 pixels over 1280 points gives 1.5, where integer division
    // would give 1. A width of 0 points gives 1 instead of a division by zero.
    return points > 0 ? static_cast<float>(PixelWidth()) / points : 1.0f;
}

unsigned WindowPresenter::WindowId() const {
    return impl->window ? SDL_GetWindowID(impl->window) : 0;
}

int WindowPresenter::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    int display = impl->window ? SDL_GetWindowDisplayIndex(impl->window) : 0;
    // SDL reports a failed display lookup as a negative index, which becomes display 0; a refresh
    // rate of 0 means unspecified.
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return kDefaultRefreshRate;
}

std::string WindowPresenter::RendererName() const {
    SDL_RendererInfo info{};
    if (impl->sdl && SDL_GetRendererInfo(impl->sdl, &info) == 0) return info.name;
    return "none";
}

}  // namespace sluice
