#pragma once

#include "engine/Component.h"
#include "engine/FieldsFwd.h"

namespace sluice {

// The rewarded placements of a build without an advertising SDK: the hint and free-star buttons
// call ShowHint and FreeStar, which grant at once through the same continuations a watched
// video ends in (ShowHintback, FreeStarCallback). The rewarded-ad references take this node's
// place, with the same operations, where videos are shown.
class DirectRewards : public Component {
  public:
    void ShowHint();
    void FreeStar();

    // The hint: the level's hint drawing shows and its button goes.
    void ShowHintback();
    // The free stars: the run's rating rises by two (at most 3) and is stored.
    void FreeStarCallback();

    static void Declare(Fields<DirectRewards>& f);
};

}  // namespace sluice
