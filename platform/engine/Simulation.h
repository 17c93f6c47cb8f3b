#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Script.h"

namespace sluice {

// The headless simulation: the engine's game loop with no window, sound device or display,
// stepping a fixed frame duration as fast as the CPU allows. Deterministic: the same inputs give
// the same run. Tests drive it as "load scene 1, advance 5.2 s, press at (x, y)".
class Simulation {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit Simulation(std::unique_ptr<Engine> engine);
    ~Simulation();

    Engine& GetEngine() { return *engine; }
    Scene& GetScene() { return engine->GetActiveScene(); }

    bool LoadScene(int sceneNumber) { return engine->LoadScene(sceneNumber); }
    // Runs frames until `seconds` more of real time have passed (game time follows the scale).
    void Advance(float seconds);
    void Frames(int count);
    // Runs frames until the condition holds or maxSeconds pass; true if it held.
    bool AdvanceUntil(const std::function<bool()>& condition, float maxSeconds);

    // Finger 0 in screen pixels (origin top-left); each takes effect on the next frame.
    void Press(Vec2 screen) { engine->GetInput().QueueDown(screen); }
    void Move(Vec2 screen) { engine->GetInput().QueueMove(screen); }
    void Release() { engine->GetInput().QueueUp(); }
    void Back() { engine->GetInput().QueueBack(); }
    // Press, one frame, release, one frame.
    void Tap(Vec2 screen);

    // Feeds a script's events as their time comes (real seconds since start-up).
    void UseScript(InputScript script);
    int FrameCount() const { return frames; }

  private:
    void Step();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputScript> script;
    int frames = 0;
};

}  // namespace sluice
