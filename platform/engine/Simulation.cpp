/*
 * Runs an Engine in frames of fixed length, feeding it any script's due events before each one.
 */
#include "platform/engine/Simulation.h"

#include <cmath>

namespace sluice {

Simulation::Simulation(std::unique_ptr<Engine> e) : engine(std::move(e)) {}

Simulation::~Simulation() = default;

void Simulation::Step() {
    if (script) script->Feed(engine->GetInput(), engine->GetTime().unscaledTime);
    engine->Frame(kFrameSeconds);
    ++frames;
}

void Simulation::Advance(float seconds) {
    // Rounds to the nearest whole frame: 5.2 s is 312 frames, 0.02 s is 1.
    int count = static_cast<int>(std::lround(seconds / kFrameSeconds));
    Frames(count);
}

void Simulation::Frames(int count) {
    for (int i = 0; i < count && !engine->QuitRequested(); ++i) Step();
}

bool Simulation::AdvanceUntil(const std::function<bool()>& condition, float maxSeconds) {
    int limit = static_cast<int>(std::lround(maxSeconds / kFrameSeconds));
    for (int i = 0; i < limit; ++i) {
        if (condition()) return true;
        Step();
    }
    // Checked once more, so a condition met by the last frame counts, even with a limit of zero
    // frames.
    return condition();
}

void Simulation::Tap(Vec2 screen) {
    Press(screen);
    Step();
    Release();
    Step();
}

void Simulation::UseScript(InputScript s) {
    script = std::make_unique<InputScript>(std::move(s));
}

}  // namespace sluice
