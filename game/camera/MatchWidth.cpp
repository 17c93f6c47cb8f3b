#include "game/camera/MatchWidth.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/render/Camera.h"

namespace sluice {

void MatchWidth::Declare(Fields<MatchWidth>& f) {
    f.Field("sceneWidth", &MatchWidth::sceneWidth, Within{0.1, 1e4})
        .Field("designAspect", &MatchWidth::designAspect, Within{0, 10})
        .Field("updateFOV", &MatchWidth::updateFOV)
        .Field("checkPoint01", &MatchWidth::checkPoint01)
        .Method("increaseFOV", &MatchWidth::increaseFOV);
}

namespace {
constexpr float kPhoneMarkerY = -4;
constexpr float kTabletMarkerY = -7;
}  // namespace

float MatchWidth::FitSize() const {
    float width = static_cast<float>(GetEngine().ScreenWidth());
    float height = static_cast<float>(GetEngine().ScreenHeight());
    // Pillarbox: past the design aspect the height stays that of the design view.
    if (designAspect > 0 && width / height > designAspect) return sceneWidth / designAspect * 0.5f;
    return sceneWidth / width * 0.5f * height;
}

void MatchWidth::Start() {
    _camera = GetNode().GetComponent<Camera>();
    Camera* main = Camera::Main(GetScene());
    float a = main ? main->GetAspect()
                   : static_cast<float>(GetEngine().ScreenWidth()) / GetEngine().ScreenHeight();
    isIpadRes = a >= 0.65f && a <= 0.79f;
    if (!checkPoint01) return;
    float y = isIpadRes ? kTabletMarkerY : kPhoneMarkerY;
    if (designAspect > 0) {
        // Every screen keeps at least the design view's height, so the marker that frames the
        // truck on a phone frames it everywhere; a taller view keeps the same bottom edge.
        y = kPhoneMarkerY;
        if (a < designAspect) y += FitSize() - sceneWidth / designAspect * 0.5f;
    }
    checkPoint01->localPosition = {0, y, 0};
}

void MatchWidth::Update() {
    if (!updateFOV || !_camera) return;
    _camera->orthographicSize = FitSize();
}

void MatchWidth::increaseFOV() {
    // Ends a widening already under way, so two routines never write sceneWidth together; the new
    // one starts from the current width.
    StopAllRoutines();
    StartRoutine(increaseFOVCor());
}

Routine MatchWidth::increaseFOVCor() {
    float from = sceneWidth;
    float to = isIpadRes ? 17.0f : 18.2f;
    float t = 0;
    for (;;) {
        t += GetTime().deltaTime;
        float c = Clamp01(t);
        // Eases in and out over one second, with 0.5 at the halfway point and exactly 1 at the
        // end.
        float s = c * c * c * (c * (6 * c - 15) + 10);
        sceneWidth = from + Clamp01(s) * (to - from);
        if (s >= 1) co_return;
        co_await WaitForNextFrame();
    }
}

}  // namespace sluice
