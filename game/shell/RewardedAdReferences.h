#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Button;
class Text;

// The game scene's side of the rewarded videos: the hint, skip-level and free-star buttons ask
// for a video, and the continuations grant each placement's reward once it has been watched.
class RewardedAdReferences : public Component {
  public:
    static RewardedAdReferences* Instance;  // the live game scene's

    std::vector<Button*> rewardedAdButtons;
    Node* noVideoNote = nullptr;  // a short line over the game: why no video came
    Text* noVideoText = nullptr;

    void ShowHint();
    void SkipMission();
    void FreeStar();
    void ShowHintback();
    void SkipMissionCallback();
    void FreeStarCallback();
    void SetButtonInteractions(bool value);
    // A press found no video to show: says why for a few seconds.
    void ShowNoVideoNote();

    ~RewardedAdReferences() override;
    void Awake() override;
    void Start() override;
    static void Declare(Fields<RewardedAdReferences>& f);

  private:
    Routine HideNoVideoNote();
    int noteRoutine = -1;
};

}  // namespace sluice
