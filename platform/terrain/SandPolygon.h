#pragma once

#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

// A simple polygon of initial sand, terrain-local world units, either winding.
struct SandPolygon {
    std::vector<Vec2> points;

    static void Declare(StructFields<SandPolygon>& f);
};

}  // namespace sluice
