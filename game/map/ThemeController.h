#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/render/Material.h"

namespace sluice {

class MeshRenderer;

// The materials of one theme's level look.
struct ThemeMatData {
    Material wallFaceMat;
    Material wallSideMat;
    Material levelBGMat;

    static void Declare(StructFields<ThemeMatData>& f);
};

// Dresses the level view (side walls, the end pieces beside them, the background) in a theme.
class ThemeController : public Component {
  public:
    std::vector<ThemeMatData> themeMatData;  // one per theme
    MeshRenderer* leftWallFace = nullptr;
    MeshRenderer* leftWallSide = nullptr;
    MeshRenderer* leftEndObstacle1 = nullptr;
    MeshRenderer* leftEndObstacle2 = nullptr;
    MeshRenderer* rightWallFace = nullptr;
    MeshRenderer* rightWallSide = nullptr;
    MeshRenderer* rightEndObstacle1 = nullptr;
    MeshRenderer* rightEndObstacle2 = nullptr;
    MeshRenderer* levelBG = nullptr;
    // Beyond the walls, on screens wider than the levels: the wall's face carried on outwards.
    MeshRenderer* leftPillar = nullptr;
    MeshRenderer* rightPillar = nullptr;

    void AssignThemeColorData(int themeIndex);

    static void Declare(Fields<ThemeController>& f);
};

}  // namespace sluice
