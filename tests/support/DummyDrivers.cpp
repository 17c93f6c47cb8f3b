#include <cstdlib>

// SDL picks its drivers when a subsystem starts: these tests never want a real display or sound
// card, and without a driver named SDL falls back to one that complains about XDG_RUNTIME_DIR.
// The game speaks the system's language: the tests read English whatever the machine speaks,
// unless a test asks for another.
namespace {
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C.UTF-8", 1);
    return true;
}();
}  // namespace
