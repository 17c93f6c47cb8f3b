#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Button;

// The game scene's side of the rewarded videos: the hint, skip-level and free-star buttons ask
// for a video, and the continuations grant each placement's reward once it has been watched.
class RewardedAdReferences : public Component {
  public:
    static RewardedAdReferences* Instance;  // the live game scene's

    std::vector<Button*> rewardedAdButtons;

    void ShowHint();
    void SkipMission();
    void FreeStar();
    void ShowHintback();
    void SkipMissionCallback();
    void FreeStarCallback();
    void SetButtonInteractions(bool value);

    ~RewardedAdReferences() override;
    void Awake() override;
    void Start() override;
    static void Declare(Fields<RewardedAdReferences>& f);
};

}  // namespace sluice
