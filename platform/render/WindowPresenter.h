#pragma once

#include <memory>
#include <string>

#include "platform/render/Presenter.h"

namespace sluice {

// A resizable, high-DPI aware SDL window with a hardware renderer where there is one (software
// otherwise). Sizes in pixels are the drawable's; window events come in points.
class WindowPresenter final : public Presenter {
  public:
    WindowPresenter();
    ~WindowPresenter() override;

    // Opens the window, width × height points; false with an error line.
    bool Open(const std::string& title, int width, int height, bool vsync);
    void Draw(Engine& engine) override;
    bool SaveScreenshot(const std::string& file) override;
    void Show() override;
    bool IsOnScreen() const override { return true; }

    void SetVSync(bool on);
    bool IsVSync() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float PixelsPerPoint() const;  // > 1 on high-DPI screens
    unsigned WindowId() const;
    int DisplayRefreshRate() const;  // Hz; 60 when the display doesn't say
    std::string RendererName() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sluice
