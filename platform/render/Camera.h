#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

class Scene;

// The orthographic camera that sees the world layer. Its node's position is the centre of the
// view; the view is 2 × orthographicSize world units high and aspect times that wide. Screen
// points are pixels with the origin at the top-left, as Input reports them; their z is the
// depth in front of the camera (world z minus camera z).
class Camera : public Component {
  public:
    float orthographicSize = 5;  // half the view height, world units
    Color backgroundColor{0.62f, 0.84f, 0.96f, 1};
    bool isMain = true;  // the renderer draws the world through the first main camera

    // The first active main camera of the scene, then of the survivors of scene loads.
    static Camera* Main(Scene& scene);

    float GetAspect() const;  // screen width / height
    int PixelWidth() const;
    int PixelHeight() const;
    float PixelsPerUnit() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // 0..1 across the view, origin bottom-left; z as for screen points.
    Vec3 WorldToViewportPoint(Vec3 world) const;

    static void Declare(Fields<Camera>& f);
};

}  // namespace sluice
