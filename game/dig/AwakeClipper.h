#pragma once

#include <clipper.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/terrain/ClipShape.h"

namespace sluice {

class SandTerrain;

// A hole the level starts with: on its first frame it cuts a disc or a turned rectangle, centred
// on its node, out of the scene's first sand terrain, through the same Cut as the finger.
class AwakeClipper : public Component, public ClipShape {
  public:
    enum class Shape { Circle = 0, Square = 1 };
    friend constexpr bool IsEnumerator(Shape s) { return s == Shape::Circle || s == Shape::Square; }

    SandTerrain* terrain = nullptr;  // replaced on the first frame by the scene's first terrain
    Shape holeShape = Shape::Circle;
    float RotationAngel = 0;  // rectangle: degrees about z
    float lenghta = 1;        // rectangle: extent along its own x
    float breadtha = 1;       // rectangle: extent along its own y
    // Disc: its diameter. Rectangle: the side of the square around the centre whose blocks are
    // cut; a longer rectangle is trimmed to it.
    float diameter = 1.2f;
    float radius = 1.2f;    // half the diameter once created
    int segmentCount = 10;  // disc: points of its ring
    Vec2 clipPosition;      // the centre, terrain-local, from the first frame

    ShapeBounds GetBounds() override;
    // Built anew on every call.
    const std::vector<ClipperLib::IntPoint>& GetVertices() override;
    bool CheckBlockOverlapping(Vec2 p, float size) override;

    void Awake() override;
    void Start() override;
    static void Declare(Fields<AwakeClipper>& f);

  private:
    std::vector<ClipperLib::IntPoint> vertices;
};

}  // namespace sluice
