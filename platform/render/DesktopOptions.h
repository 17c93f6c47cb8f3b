#pragma once

#include <string>
#include <vector>

namespace sluice {

// What the desktop shell takes from the command line.
struct DesktopOptions {
    int windowWidth = 540;  // points; portrait by default
    int windowHeight = 960;
    bool headless = false;            // no window, no sound device
    std::string screenshotFile;       // empty: none
    float screenshotAt = 0;           // seconds of game time
    bool screenshotRealTime = false;  // screenshotAt is real seconds since start-up
    std::string title = "Sluice";

    // Takes "--window WxH", "--headless", "--screenshot FILE" and "--at S" out of args and
    // leaves the rest for the caller; false, with a message, for a malformed value.
    static bool Parse(std::vector<std::string>& args, DesktopOptions& out, std::string& error);
};

}  // namespace sluice
