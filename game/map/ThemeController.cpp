/*
 * Swaps the level view's materials to match a theme. The material sets and the renderers to dress
 * are fields declared here; AssignThemeColorData picks one set by zero-based index and hands its
 * three materials out to the walls, pillars, end pieces and background. No current theme is
 * remembered, so a later valid call simply replaces what an earlier one set.
 */
#include "game/map/ThemeController.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"

namespace sluice {

void ThemeMatData::Declare(StructFields<ThemeMatData>& f) {
    f.Field("wallFaceMat", &ThemeMatData::wallFaceMat)
        .Field("wallSideMat", &ThemeMatData::wallSideMat)
        .Field("levelBGMat", &ThemeMatData::levelBGMat);
}

void ThemeController::Declare(Fields<ThemeController>& f) {
    f.Field("themeMatData", &ThemeController::themeMatData)
        .Field("leftWallFace", &ThemeController::leftWallFace)
        .Field("leftWallSide", &ThemeController::leftWallSide)
        .Field("leftEndObstacle1", &ThemeController::leftEndObstacle1)
        .Field("leftEndObstacle2", &ThemeController::leftEndObstacle2)
        .Field("rightWallFace", &ThemeController::rightWallFace)
        .Field("rightWallSide", &ThemeController::rightWallSide)
        .Field("rightEndObstacle1", &ThemeController::rightEndObstacle1)
        .Field("rightEndObstacle2", &ThemeController::rightEndObstacle2)
        .Field("levelBG", &ThemeController::levelBG)
        .Field("leftPillar", &ThemeController::leftPillar)
        .Field("rightPillar", &ThemeController::rightPillar);
}

void ThemeController::AssignThemeColorData(int themeIndex) {
    // With ten entries, 0 to 9 pass and 10 is refused before any renderer is touched; an empty
    // list refuses every index.
    if (themeIndex < 0 || themeIndex >= static_cast<int>(themeMatData.size())) {
        // A level past the themes the scene dresses keeps the scene's own look.
        Log::Error("No theme look for theme " + std::to_string(themeIndex));
        return;
    }
    const ThemeMatData& m = themeMatData[themeIndex];
    auto apply = [](MeshRenderer* r, const Material& mat) {
        // An unassigned renderer is skipped, so the remaining pieces are still dressed.
        if (r) r->SetMaterial(mat);
    };
    // The faces take the side material and the sides the face material, on both sides alike.
    apply(leftWallFace, m.wallSideMat);
    apply(rightWallFace, m.wallSideMat);
    // The pillars continue the wall faces outwards, so they must share the faces' material or the
    // join would show.
    apply(leftPillar, m.wallSideMat);
    apply(rightPillar, m.wallSideMat);
    for (MeshRenderer* r : {leftWallSide, rightWallSide, leftEndObstacle1, leftEndObstacle2,
                            rightEndObstacle1, rightEndObstacle2})
        apply(r, m.wallFaceMat);
    apply(levelBG, m.levelBGMat);
}

}  // namespace sluice
