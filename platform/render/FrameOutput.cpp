#include "platform/render/FrameOutput.h"

#include "platform/engine/Engine.h"
#include "platform/render/Presenter.h"

namespace sluice {

namespace {
// Game time advances in float steps; a frame meant to land on `at` may fall a hair short.
constexpr float kTimeSlack = 1e-4f;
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
}

}  // namespace sluice
