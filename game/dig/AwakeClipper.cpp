/*
 * Cuts the level's ready-made hole when the scene starts. Start walks the sand terrains and passes
 * this object to each Cut as the shape to remove. The shape's answers are in the coordinates of
 * one terrain at a time, through the shared clipPosition, so that must be set for a terrain before
 * its bounds are asked for or it is cut.
 */
#include "game/dig/AwakeClipper.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"
#include "platform/terrain/ClipScale.h"
#include "platform/terrain/SandTerrain.h"

namespace sluice {

void AwakeClipper::Declare(Fields<AwakeClipper>& f) {
    f.Field("terrain", &AwakeClipper::terrain)
        .Field("holeShape", &AwakeClipper::holeShape)
        .Field("RotationAngel", &AwakeClipper::RotationAngel, Within{-360, 360})
        .Field("lenghta", &AwakeClipper::lenghta, Within{0, 1e4})
        .Field("breadtha", &AwakeClipper::breadtha, Within{0, 1e4})
        .Field("diameter", &AwakeClipper::diameter, Within{0, 1e4})
        .Field("segmentCount", &AwakeClipper::segmentCount, Within{3, 1000});
}

void AwakeClipper::Awake() {
    // radius is not a loaded field but follows diameter, so a diameter of 1.2 gives 0.6. A later
    // change of diameter would leave it behind.
    radius = diameter * 0.5f;
}

void AwakeClipper::Start() {
    // The level's own terrain field can't point at sand of another file. A hole is cut into
    // every sand terrain it reaches, so a level built of several is holed where it was drawn.
    std::vector<SandTerrain*> terrains = GetScene().FindObjectsOfType<SandTerrain>();
    if (terrains.empty()) {
        Log::Error("Level-start hole \"" + GetNode().name + "\" finds no sand terrain to cut");
        return;
    }
    Vec2 world = GetNode().GetPosition().XY();
    for (SandTerrain* t : terrains) {
        // The first terrain is left for last, so terrain and clipPosition describe it once Start
        // is done.
        if (t == terrains.front()) continue;
        clipPosition = world - t->Origin();
        ShapeBounds b = GetBounds();
        // A terrain's own coordinates run from 0 to Width and 0 to Height. A hole that merely
        // touches an edge doesn't count as reaching it.
        if (b.upper.x > 0 && b.upper.y > 0 && b.lower.x < t->Width() && b.lower.y < t->Height())
            t->Cut(*this, false);
    }
    // The first terrain is cut whether the hole reaches it or not, as it always was.
    terrain = terrains.front();
    clipPosition = world - terrain->Origin();
    terrain->Cut(*this, false);
}

ShapeBounds AwakeClipper::GetBounds() {
    switch (holeShape) {
        case Shape::Circle:
            return {clipPosition - Vec2{radius, radius}, clipPosition + Vec2{radius, radius}};
        case Shape::Square: {
            Vec2 half{diameter * 0.5f, diameter * 0.5f};
            return {clipPosition - half, clipPosition + half};
        }
    }
    return {};
}

const std::vector<ClipperLib::IntPoint>& AwakeClipper::GetVertices() {
    vertices.clear();
    switch (holeShape) {
        case Shape::Circle:
            for (int i = 0; i < segmentCount; ++i) {
                // The ring starts straight below the centre and runs clockwise: 10 segments give
                // -90, -126, -162 degrees and so on.
                float degrees = (-360.0f / segmentCount) * i + (-90.0f);
                float radians = degrees * 0.0174532924f;
                Vec2 p{clipPosition.x + std::cos(radians) * radius,
                       clipPosition.y + std::sin(radians) * radius};
                vertices.push_back(ClipScale::ToIntPoint(p));
            }
            break;
        case Shape::Square: {
            Node* parent = GetNode().GetParent();
            Quat parentRotation = parent ? parent->GetRotation() : Quat::Identity();
            // Only the parent's rotation joins the hole's own angle; the node's own turn is not
            // read.
            Quat r = Quat::AngleAxis(RotationAngel, {0, 0, 1}) * parentRotation;
            float a = lenghta * 0.5f, b = breadtha * 0.5f;
            // Clockwise from the upper right, the same way round as the disc.
            for (Vec3 corner : {Vec3{a, b, 0}, Vec3{a, -b, 0}, Vec3{-a, -b, 0}, Vec3{-a, b, 0}}) {
                Vec3 turned = r * corner;  // the z of a tilted parent's turn is dropped
                vertices.push_back(ClipScale::ToIntPoint(clipPosition + turned.XY()));
            }
            break;
        }
    }
    return vertices;
}

bool AwakeClipper::CheckBlockOverlapping(Vec2 p, float size) {
    switch (holeShape) {
        case Shape::Circle:
            // Box against box, with p as the block's middle: a radius of 0.6 and a block of size 1
            // overlap while both axis distances are under 1.1. A block near a corner of the disc's
            // box passes without meeting the disc itself.
            return std::fabs(clipPosition.x - p.x) - radius - size * 0.5f < 0 &&
                   std::fabs(clipPosition.y - p.y) - radius - size * 0.5f < 0;
        case Shape::Square: {
            float d = diameter * 0.5f;
            return p.x >= clipPosition.x - d && p.x <= clipPosition.x + d &&
                   p.y >= clipPosition.y - d && p.y <= clipPosition.y + d;
        }
    }
    return false;
}

}  // namespace sluice
