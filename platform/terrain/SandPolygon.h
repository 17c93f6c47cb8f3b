#pragma once

#include <vector>

#include "engine/Fields.h"

namespace sluice {

// A simple polygon of initial sand, terrain-local world units, either winding.
struct SandPolygon {
    std::vector<Vec2> points;

    static void Declare(StructFields<SandPolygon>& f) {
        f.Field("points", &SandPolygon::points, ListLength{3, 1000});
    }
};

}  // namespace sluice
