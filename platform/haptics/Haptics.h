#pragma once

namespace sluice {

// The haptics plug-in: a short "pop" pulse, 50 ms on a phone. On a desktop it rumbles a game
// controller that offers rumble, else nothing. Pulses are counted so tests can see them.
class Haptics {
  public:
    // Looks for a rumble device, once, if the window loop allowed devices; counting works
    // without it.
    static void Initialize();
    static void Pop();
    static int PulseCount();
    static void ResetPulseCount();
    // The window loop allows devices; headless runs and tests never touch one.
    static void AllowDevices(bool allow);
    static void Shutdown();
};

}  // namespace sluice
