#pragma once

#include <string>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"

namespace sluice {

// How a mesh renderer fills its mesh: a colour and an optional texture (a sprite name). A plain
// value, so a theme's materials sit in content as {"color": [r, g, b, a], "texture": "sand"}.
struct Material {
    Color color{1, 1, 1, 1};
    std::string texture;

    bool operator==(const Material&) const = default;
    static void Declare(StructFields<Material>& f);
};

}  // namespace sluice
