/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera's
 * node. Both directions share PixelsPerUnit, so they undo each other. Screen y grows downwards and
 * world y upwards, hence the flipped signs, and z is carried as the distance from the camera.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"

namespace sluice {

Camera* Camera::Main(Scene& scene) {
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->isMain) return c;
    return nullptr;
}

int Camera::PixelWidth() const {
    return GetEngine().ScreenWidth();
}
int Camera::PixelHeight() const {
    return GetEngine().ScreenHeight();
}

float Camera::GetAspect() const {
    // At least 1, so a window of no height does not divide by zero.
    return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

float Camera::PixelsPerUnit() const {
    // The size is half the visible height: 1080 pixels at size 5 give 108 pixels per unit.
    return PixelHeight() / (2.0f * std::max(orthographicSize, 1e-6f));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = GetNode().GetPosition();
    float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - PixelWidth() * 0.5f) / ppu,
            eye.y + (PixelHeight() * 0.5f - screen.y) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = GetNode().GetPosition();
    float ppu = PixelsPerUnit();
    return {PixelWidth() * 0.5f + (world.x - eye.x) * ppu,
            PixelHeight() * 0.5f - (world.y - eye.y) * ppu, world.z - eye.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    // Flipped back, so 0 is the bottom edge and 1 the top.
    return {s.x / PixelWidth(), 1.0f - s.y / PixelHeight(), s.z};
}

void Camera::Declare(Fields<Camera>& f) {
    f.Field("orthographicSize", &Camera::orthographicSize, Within{0.01, 1e4})
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
}

}  // namespace sluice
