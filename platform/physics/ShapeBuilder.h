#pragma once

#include <box2d/box2d.h>

#include "platform/engine/Math.h"

namespace sluice {

class Collider2D;

// Inside the physics library only: turns a collider's local shape into fixtures on its body.
class ShapeBuilder {
  public:
    ShapeBuilder(Collider2D& collider, b2Body& body);

    // A point of the collider node's local space (offset included) in the body's frame.
    b2Vec2 Point(Vec2 local) const;
    // The larger of the node's world x and y scale, for radii.
    float Scale() const;
    void Add(const b2Shape& shape);

  private:
    Collider2D& collider;
    b2Body& body;
    b2Transform bodyTransform;
};

}  // namespace sluice
