/*
 * Picks the line at the foot of the map whenever the component is enabled. Finished progress is
 * tested first, then whether the last level's asset can be located; without a text or a map
 * nothing changes.
 */
#include "game/map/MapFooter.h"

#include "game/core/Gamedata.h"
#include "game/map/UIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Text.h"

namespace sluice {

void MapFooter::Declare(Fields<MapFooter>& f) {
    f.Field("words", &MapFooter::words)
        .Field("soonWords", &MapFooter::soonWords)
        .Field("lastWords", &MapFooter::lastWords)
        .Field("doneWords", &MapFooter::doneWords)
        .Method("Refresh", &MapFooter::Refresh);
}

bool MapFooter::AllLevelsDone(int levelCount) {
    if (levelCount <= 0) return false;
    // With 3 levels, levels 0 and 1 need status 1, and level 2 is judged below by its rating.
    for (int i = 0; i + 1 < levelCount; ++i)
        if (Gamedata::GetLevelStatus(Gamedata::StatusKey(i)) != 1) return false;
    return Gamedata::GetRatingLevel(Gamedata::RatingKey(levelCount - 1)) >= 1;
}

void MapFooter::OnEnable() {
    Refresh();
}

void MapFooter::Refresh() {
    if (!words || !UIManager::instance) return;
    int levels = static_cast<int>(UIManager::instance->levelStarData.size());
    // Level assets count from 1, so the level count is also the last one's number.
    bool hasLast =
        !GetEngine().GetResources().Locate("Levels/Level (" + std::to_string(levels) + ")").empty();
    words->SetTextId(AllLevelsDone(levels) ? doneWords
                     : hasLast             ? lastWords
                                           : soonWords,
                     {{"n", levels}});
}

}  // namespace sluice
