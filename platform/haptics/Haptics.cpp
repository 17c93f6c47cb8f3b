/*
 * Keeps one shared state for the process: a pulse count and at most one open game controller.
 * AllowDevices must come before Initialize, which reads the permission; Pop then counts and
 * rumbles whatever Initialize found, and Shutdown releases it so that a later Initialize searches
 * again.
 */
#include "platform/haptics/Haptics.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace sluice {

namespace {

constexpr Uint32 kPopMilliseconds = 50;
constexpr Uint16 kPopStrength = 0xC000;

struct State {
    int pulses = 0;
    bool allowDevices = false;
    bool initialised = false;
    bool subsystem = false;
    SDL_GameController* controller = nullptr;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Haptics::AllowDevices(bool allow) {
    S().allowDevices = allow;
}

void Haptics::Initialize() {
    State& s = S();
    if (s.initialised) return;
    // Set before the early returns, so a refused or fruitless search isn't repeated until Shutdown
    // clears it.
    s.initialised = true;
    if (!s.allowDevices) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    s.subsystem = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) {
            s.controller = c;
            Log::Info(std::string("Haptics: rumble on ") + SDL_GameControllerName(c));
            return;
        }
        if (c) SDL_GameControllerClose(c);
    }
}

void Haptics::Pop() {
    State& s = S();
    ++s.pulses;
    if (s.controller)
        SDL_GameControllerRumble(s.controller, kPopStrength, kPopStrength, kPopMilliseconds);
}

int Haptics::PulseCount() {
    return S().pulses;
}
void Haptics::ResetPulseCount() {
    S().pulses = 0;
}

void Haptics::Shutdown() {
    State& s = S();
    // The controller closes while its subsystem still runs. The pulse count and the permission
    // outlive a shutdown.
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.controller = nullptr;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.subsystem = false;
    s.initialised = false;
}

}  // namespace sluice
