#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Presenter.h"

namespace sluice {

class Renderer;

// Draws into an off-screen RGBA surface with SDL's software renderer: no display is needed, and
// its pixels equal a window's drawn with the software driver. Follows the engine's screen size.
class SurfacePresenter final : public Presenter {
  public:
    SurfacePresenter(int width, int height);
    ~SurfacePresenter() override;

    bool IsOpen() const;
    void Draw(Engine& engine) override;
    bool SaveScreenshot(const std::string& file) override;

    int Width() const;
    int Height() const;
    Color PixelAt(int x, int y) const;  // 0..1 channels; transparent black outside
    PixelImage Capture() const;
    Renderer* GetRenderer();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sluice
