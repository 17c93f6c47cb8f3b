#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Text;

// The words at the foot of the level map, under the last theme: more levels to come while the
// game lacks its last one, the goal while it has them all, the end once every level is done.
// Refreshed from the store whenever the map shows.
class MapFooter : public Component {
  public:
    Text* words = nullptr;
    // Identifiers of the words, each given the level count as {n}.
    std::string soonWords;  // the game doesn't have its last level yet
    std::string lastWords;  // it has, and the player hasn't finished everything
    std::string doneWords;  // every level done

    void Refresh();
    // Every level before the last left forward once (won or skipped) and the last one won: the
    // last level never advances, so its rating is all that tells it was finished.
    static bool AllLevelsDone(int levelCount);

    void OnEnable() override;
    static void Declare(Fields<MapFooter>& f);
};

}  // namespace sluice
