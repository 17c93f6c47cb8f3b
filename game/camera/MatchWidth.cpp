#include "game/camera/MatchWidth.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/render/Camera.h"

namespace sluice {

void MatchWidth::Declare(Fields<MatchWidth>& f) {
    f.Field("sceneWidth", &MatchWidth::sceneWidth, Within{0.1, 1e4})
        .Field("updateFOV", &MatchWidth::updateFOV)
        .Field("checkPoint01", &MatchWidth::checkPoint01)
        .Method("increaseFOV", &MatchWidth::increaseFOV);
}

void MatchWidth::Start() {
    _camera = GetNode().GetComponent<Camera>();
    Camera* main = Camera::Main(GetScene());
    float a = main ? main->GetAspect()
                   : static_cast<float>(GetEngine().ScreenWidth()) / GetEngine().ScreenHeight();
    isIpadRes = a >= 0.65f && a <= 0.79f;
    if (checkPoint01) checkPoint01->localPosition = isIpadRes ? Vec3{0, -7, 0} : Vec3{0, -4, 0};
}

void MatchWidth::Update() {
    if (!updateFOV || !_camera) return;
    float width = static_cast<float>(GetEngine().ScreenWidth());
    float height = static_cast<float>(GetEngine().ScreenHeight());
    _camera->orthographicSize = sceneWidth / width * 0.5f * height;
}

void MatchWidth::increaseFOV() {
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
        float s = c * c * c * (c * (6 * c - 15) + 10);
        sceneWidth = from + Clamp01(s) * (to - from);
        if (s >= 1) co_return;
        co_await WaitForNextFrame();
    }
}

}  // namespace sluice
