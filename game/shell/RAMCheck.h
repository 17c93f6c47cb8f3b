#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class Image;

// Sets the texture quality on its first frame, from the device's memory or from the player's
// stored choice, and runs the quality buttons. Quality index: 0 High, 1 Medium, 2 Low.
class RAMCheck : public Component {
  public:
    int lowSpecThreshold = 4;          // gigabytes: at or below is a low-spec device
    int mediumSpecThreshold = 6;       // gigabytes: at or below (and above low) is medium
    std::vector<Image*> buttonImages;  // by quality index
    std::string greyImage = "button_grey";
    std::string GreenImage = "button_green";

    void OnQualityChange(int index);
    void SetQualityButtonColor(int index);
    void PlayerOverrideHandler(int index);

    void Start() override;
    static void Declare(Fields<RAMCheck>& f);

  private:
    // The player's stored choice, when there is one that names a button.
    bool HasStoredChoice() const;
    // A quality button: applies its level and stores it as the player's choice.
    void Choose(int index);
    void ChooseHigh() { Choose(0); }
    void ChooseMedium() { Choose(1); }
    void ChooseLow() { Choose(2); }
};

}  // namespace sluice
