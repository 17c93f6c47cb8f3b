#pragma once

#include <memory>

#include "platform/render/DesktopOptions.h"

namespace sluice {

class Engine;
class Presenter;

// The desktop shell around the engine: the window and its events (left mouse and the first
// touch finger as finger 0, Escape and the back key as back, typed text), the frame pacing, the
// drawing and screenshots, the sound device and haptics. Under --headless there is no window
// and no sound device; frames are drawn off-screen only when a screenshot is asked for.
class DesktopLoop {
  public:
    DesktopLoop(Engine& engine, DesktopOptions options);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Opens everything and sets the engine's screen size and the display's refresh rate (so
    // call it before the first scene load). False, with an error line, when no window opens.
    bool Open();
    // One frame of dt real seconds: a window first waits for the frame's turn (the target frame
    // rate), then events into Input, Engine::Frame, drawing. False once the window was closed or
    // the game asked to quit; Engine::Quit has run by then.
    bool Step(float dt);
    // Frames at the display's pace until Step says stop; returns the process exit code.
    int Run();

    Presenter& GetPresenter();
    bool IsHeadless() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sluice
