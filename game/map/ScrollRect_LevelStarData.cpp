/*
 * Exposes a map entry's images, label and click handler as named fields, nested under the
 * component's single levelStarData field; UIManager reaches them through that struct and checks
 * the pointers it uses for null.
 */
#include "game/map/ScrollRect_LevelStarData.h"

#include "game/map/ButtonClickHandler.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sluice {

void LevelStarData::Declare(StructFields<LevelStarData>& f) {
    f.Field("levelBG", &LevelStarData::levelBG)
        .Field("stars", &LevelStarData::stars)
        .Field("levelIndexText", &LevelStarData::levelIndexText)
        .Field("buttonClickHandler", &LevelStarData::buttonClickHandler);
}

void ScrollRect_LevelStarData::Declare(Fields<ScrollRect_LevelStarData>& f) {
    f.Field("levelStarData", &ScrollRect_LevelStarData::levelStarData);
}

}  // namespace sluice
