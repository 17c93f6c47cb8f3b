#pragma once

#include <clipper.hpp>
#include <vector>

#include "game/dig/TouchLineOverlapCheck.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/terrain/ClipShape.h"

namespace sluice {

class Manager;
class SandTerrain;
class Camera;

// Turns the finger into cuts of the sand: a disc where it lands (or where it first slides onto
// the sand from a button), then a capsule from the last cut point each time it has moved far
// enough. A press made while a menu or panel is open, or digging is off, digs nothing until it
// lifts. Also tells the camera when a dig starts and ends.
class RuntimeCircleClipper : public Component, public ClipShape {
  public:
    Manager* gameManager = nullptr;
    SandTerrain* terrain = nullptr;
    float diameter = 1.2f;  // world units
    float radius = 1.2f;    // half the diameter once created
    int segmentCount = 10;  // segments of a full circle
    float touchMoveDistance = 0.1f;
    Vec2 currentTouchPoint;   // terrain-local
    Vec2 previousTouchPoint;  // end of the last cut
    TouchPhase touchPhase = TouchPhase::Began;
    TouchLineOverlapCheck touchLine;
    std::vector<ClipperLib::IntPoint> vertices;
    Camera* mainCamera = nullptr;
    float cameraZPos = 0;
    bool touch_condition = false;

    // Where the finger meets the world is taken to a grid far finer than a pixel, so a point fed
    // in world units through the camera of any screen size comes back as the very same point.
    static constexpr float kFingerGrid = 1.0f / 1024;
    static Vec2 OnFingerGrid(Vec2 world);

    void UpdateTouch();
    void BuildVertices(Vec2 center);
    void BuildVertices(Vec2 begin, Vec2 end);

    ShapeBounds GetBounds() override;
    const std::vector<ClipperLib::IntPoint>& GetVertices() override { return vertices; }
    bool CheckBlockOverlapping(Vec2 p, float size) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Declare(Fields<RuntimeCircleClipper>& f);

  private:
    void CutTerrain();
    void StartCut(Vec2 point);
    Routine WatchDigOpen();
    bool digOpenAtFrameEnd = true;  // digging on and no menu open, as the last frame ended
    bool pressMayDig = true;        // the current press was made with digging open
    bool gestureCutting = false;    // the current press has cut its first disc
};

}  // namespace sluice
