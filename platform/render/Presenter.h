#pragma once

#include <string>

namespace sluice {

class Engine;

// Where frames go: nowhere (headless), an off-screen surface (screenshots without a display), or
// a window. The frame output calls Draw, then SaveScreenshot when one is due, then Show.
class Presenter {
  public:
    virtual ~Presenter() = default;
    // Draws the engine's current frame: the world through the main camera, then the UI.
    virtual void Draw(Engine& engine) = 0;
    // Writes the frame last drawn as a PNG; false, with an error line, when it can't.
    virtual bool SaveScreenshot(const std::string& file) = 0;
    // Puts the drawn frame on screen; only a window does anything.
    virtual void Show() {}
    // False for the presenter that draws nothing.
    virtual bool Draws() const { return true; }
    // True when frames are seen (a window); off-screen presenters only draw frames asked for.
    virtual bool IsOnScreen() const { return false; }
};

// Headless without screenshots: nothing is drawn, so no drawable is visited.
class NullPresenter final : public Presenter {
  public:
    void Draw(Engine&) override {}
    bool SaveScreenshot(const std::string& file) override;
    bool Draws() const override { return false; }
};

}  // namespace sluice
