#pragma once

namespace sluice {

// The clock of one engine. Game time is scaled by timeScale (0 freezes it); real time is not.
struct Time {
    float time = 0;               // seconds of scaled game time since start-up
    float unscaledTime = 0;       // seconds of real time since start-up
    float deltaTime = 0;          // scaled duration of this frame
    float unscaledDeltaTime = 0;  // real duration of this frame
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;  // one physics step
    float fixedTime = 0;
    int frameCount = 0;
};

// Frame pacing requested by the game; the desktop loop maps it onto the display.
struct FramePacing {
    int vSyncCount = 0;
    int targetFrameRate = -1;  // -1: platform default
    int refreshRate = 60;      // of the current screen mode
};

}  // namespace sluice
