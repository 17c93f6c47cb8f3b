#pragma once

#include <memory>

#include "platform/render/RenderList.h"

struct SDL_Renderer;

namespace sluice {

class Camera;
class Engine;

// Draws frames with an SDL renderer: the world layer through the main camera, then the screen
// layer (the user interface) on top. Owns the textures it makes from the texture library.
class Renderer {
  public:
    explicit Renderer(SDL_Renderer* sdl);  // not owned; must outlive this
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the main camera's background and draws every drawable of the active scene and
    // of the survivors of scene loads, at the engine's screen size.
    void DrawFrame(Engine& engine);
    // Draws a list: world items through the camera (skipped without one), then screen items.
    void DrawList(RenderList& list, const Camera* camera, int width, int height);
    // Lets every active drawable add its items, active scene first.
    static void Collect(Engine& engine, RenderList& list);

    int LastTriangleCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sluice
