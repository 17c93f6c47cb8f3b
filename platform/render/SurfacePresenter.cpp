/*
 * Holds a surface in memory, an SDL software renderer aimed at it and a Renderer drawing through
 * that. Draw reopens all three when the engine's screen size differs, then draws a frame and
 * flushes it. Screenshots and pixel reads go straight to the surface's memory, so they see what
 * was last flushed.
 */
#include "platform/render/SurfacePresenter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

namespace sluice {

struct SurfacePresenter::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;

    // Takes things down from user to used: the Renderer destroys its textures while the SDL
    // renderer still exists, and that goes before the surface it draws into. The pointers are
    // cleared, so a second call does nothing.
    void Close() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        sdl = nullptr;
        surface = nullptr;
    }
    // All or nothing: a failure leaves neither surface nor renderer, which is why IsOpen needs to
    // test only one pointer. Reopening also drops the texture cache, and textures are uploaded
    // again as they are needed.
    bool Open(int w, int h) {
        Close();
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            Log::Error(std::string("Off-screen surface couldn't be made: ") + SDL_GetError());
            return false;
        }
        sdl = SDL_CreateSoftwareRenderer(surface);
        if (!sdl) {
            Log::Error(std::string("Software renderer couldn't be made: ") + SDL_GetError());
            SDL_FreeSurface(surface);
            surface = nullptr;
            return false;
        }
        renderer = std::make_unique<Renderer>(sdl);
        return true;
    }
};

SurfacePresenter::SurfacePresenter(int width, int height) : impl(std::make_unique<Impl>()) {
    impl->Open(width, height);
}

SurfacePresenter::~SurfacePresenter() {
    impl->Close();
}

bool SurfacePresenter::IsOpen() const {
    return impl->renderer != nullptr;
}
int SurfacePresenter::Width() const {
    return impl->surface ? impl->surface->w : 0;
}
int SurfacePresenter::Height() const {
    return impl->surface ? impl->surface->h : 0;
}
Renderer* SurfacePresenter::GetRenderer() {
    return impl->renderer.get();
}

void SurfacePresenter::Draw(Engine& engine) {
    // A failed opening leaves no surface, so the next Draw tries again.
    if (!impl->surface || impl->surface->w != engine.ScreenWidth() ||
        impl->surface->h != engine.ScreenHeight())
        impl->Open(engine.ScreenWidth(), engine.ScreenHeight());
    if (!impl->renderer) return;
    impl->renderer->DrawFrame(engine);
    // SDL may batch its commands; without the flush the surface could still lack part of the frame
    // when it is read.
    SDL_RenderFlush(impl->sdl);
}

bool SurfacePresenter::SaveScreenshot(const std::string& file) {
    if (!impl->surface) {
        Log::Error("Screenshot " + file + " not written: no surface");
        return false;
    }
    if (IMG_SavePNG(impl->surface, file.c_str()) != 0) {
        Log::Error("Screenshot " + file + " not written: " + IMG_GetError());
        return false;
    }
    Log::Info("Screenshot written to " + file);
    return true;
}

Color SurfacePresenter::PixelAt(int x, int y) const {
    SDL_Surface* s = impl->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    // Rows are stepped by pitch, which may exceed four bytes per pixel times the width. RGBA32
    // stores its bytes as r, g, b, a on either byte order.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

PixelImage SurfacePresenter::Capture() const {
    SDL_Surface* s = impl->surface;
    if (!s) return {};
    PixelImage img(s->w, s->h);
    // Copied row by row, leaving out padding the surface may have at the end of a row.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(img.At(0, y), static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return img;
}

}  // namespace sluice
