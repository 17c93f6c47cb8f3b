#include "platform/render/FrameOutput.h"

#include <time.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Presenter.h"

namespace sluice {

namespace {
// Game time advances in float steps; a frame meant to land on `at` may fall a hair short.
constexpr float kTimeSlack = 1e-4f;
constexpr int kStartTimeField = 22;  // of /proc/self/stat

// Seconds since this process was started, by the kernel's record of its start (in clock ticks,
// a hundredth of a second here): it counts the loading of the program and its libraries too,
// which a clock read in main would miss. Negative where there is no such record.
double SecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    size_t name = stat.rfind(')');  // the program's name may hold spaces
    if (name == std::string::npos) return -1;
    std::istringstream fields(stat.substr(name + 1));
    std::string skip;
    for (int field = 3; field < kStartTimeField; ++field) fields >> skip;
    unsigned long long start = 0;
    timespec now{};
    long ticks = sysconf(_SC_CLK_TCK);
    if (!(fields >> start) || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 -
           static_cast<double>(start) / static_cast<double>(ticks);
}
}  // namespace

FrameOutput::FrameOutput(Engine& e, Presenter& p) : engine(e), presenter(p) {}

void FrameOutput::RequestScreenshot(std::string file, float at, bool realTime) {
    screenshotFile = std::move(file);
    screenshotAt = at;
    screenshotRealTime = realTime;
    written = false;
}

FrameOutput::~FrameOutput() {
    *alive = false;
}

void FrameOutput::Install() {
    engine.afterFrame.push_back([this, alive = alive] {
        if (*alive) OnFrame();
    });
}

void FrameOutput::OnFrame() {
    const Time& time = engine.GetTime();
    float now = screenshotRealTime ? time.unscaledTime : time.time;
    bool due = !screenshotFile.empty() && !written && now + kTimeSlack >= screenshotAt;
    // Off screen, only the screenshot's frame is worth drawing.
    if (!presenter.IsOnScreen() && !due) return;
    presenter.Draw(engine);
    if (due) {
        presenter.SaveScreenshot(screenshotFile);
        // One attempt only: a failed write has said why and the game goes on.
        written = true;
    }
    presenter.Show();
    if (!shownOnce && presenter.IsOnScreen()) {
        shownOnce = true;
        double seconds = SecondsSinceProcessStart();
        if (seconds >= 0)
            Log::Info("First frame shown " + std::to_string(std::lround(seconds * 1000)) +
                      " ms after the process started");
    }
}

}  // namespace sluice
