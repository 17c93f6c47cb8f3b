#pragma once

#include <memory>
#include <string>

namespace sluice {

class Engine;
class Presenter;

// Draws frames through a presenter (every frame on screen; off screen only the one asked for)
// and writes the asked-for screenshot once: the frame drawn at the first frame whose game time
// has reached `at` seconds. It runs as an Engine::afterFrame hook, which does nothing once this
// is gone. The first frame put on screen logs how long after the process's start it came.
class FrameOutput {
  public:
    FrameOutput(Engine& engine, Presenter& presenter);
    ~FrameOutput();
    FrameOutput(const FrameOutput&) = delete;
    FrameOutput& operator=(const FrameOutput&) = delete;

    // At `at` seconds of game time, or of real time (a paused game's frames, an ad's video).
    void RequestScreenshot(std::string file, float at, bool realTime = false);
    // Adds the hook to the engine.
    void Install();
    // What the hook does: draw, write the screenshot when due, show.
    void OnFrame();
    // True once the due frame has come (whether or not the file could be written).
    bool ScreenshotDone() const { return written; }

  private:
    Engine& engine;
    Presenter& presenter;
    std::string screenshotFile;
    float screenshotAt = 0;
    bool screenshotRealTime = false;
    bool written = false;
    bool shownOnce = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // the hook outlives us
};

}  // namespace sluice
