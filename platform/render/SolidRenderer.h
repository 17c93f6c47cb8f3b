#pragma once

#include <string>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/render/RenderList.h"

namespace sluice {

// Draws a lit box or ball on its node as the orthographic camera sees it, turned with the node
// in all three axes (plus a fixed tilt for the drawing only). Things nearer the camera than the
// world plane (z 0) are drawn larger about the view's centre, so a piece pushed towards the viewer
// looks as if it flies out of the level.
class SolidRenderer : public Drawable {
  public:
    std::string shape = "box";  // "box" or "ball"
    Vec3 size{1, 1, 1};         // local units; a ball's diameter is size.x
    Color color{0.6f, 0.45f, 0.3f, 1};
    // Seen a little from above and the right, as the sand is, so a block shows its top and side.
    Vec3 viewTilt{-12, 15, 0};
    int sortingOrder = 0;

    void Start() override;
    void Draw(RenderList& list) override;
    static void Declare(Fields<SolidRenderer>& f);

    // How much larger a point at world depth z is drawn for a camera at depth cameraZ.
    static float DepthScale(float z, float cameraZ);

  private:
    NodeRef camera;
    bool ball = false;
};

}  // namespace sluice
