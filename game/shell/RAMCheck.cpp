/*
 * Chooses one of three texture quality levels when the scene starts. A valid stored choice comes
 * first; otherwise Android goes by memory and iPhone takes High, while on other platforms Start
 * changes nothing. Start and the buttons share OnQualityChange, which applies a level without
 * storing it, so an automatic pick isn't mistaken later for the player's choice.
 */
#include "game/shell/RAMCheck.h"

#include <cstdio>

#include "game/core/Gamedata.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Image.h"

namespace sluice {

namespace {
constexpr int kQualityLevels = 3;  // High, Medium, Low
}  // namespace

void RAMCheck::Declare(Fields<RAMCheck>& f) {
    f.Field("lowSpecThreshold", &RAMCheck::lowSpecThreshold, Within{0, 1e6})
        .Field("mediumSpecThreshold", &RAMCheck::mediumSpecThreshold, Within{0, 1e6})
        .Field("buttonImages", &RAMCheck::buttonImages)
        .Field("greyImage", &RAMCheck::greyImage)
        .Field("GreenImage", &RAMCheck::GreenImage)
        .Method("ChooseHigh", &RAMCheck::ChooseHigh)
        .Method("ChooseMedium", &RAMCheck::ChooseMedium)
        .Method("ChooseLow", &RAMCheck::ChooseLow);
}

void RAMCheck::Start() {
    const Device* device = GetEngine().FindPlugin<Device>();
    Device::Platform platform = device ? device->GetPlatform() : Device::Platform::Desktop;
    if (platform == Device::Platform::Android) {
        // The device pointer can't be null here, since a missing device counts as Desktop.
        // Dividing by 1024 brings the size to the thresholds' gigabytes: with the defaults, 4096
        // gives 4 and is low, 6144 gives 6 and is medium, 8192 gives 8 and is high.
        float memory = static_cast<float>(device->SystemMemorySize()) * (1.0f / 1024.0f);
        char text[32];
        std::snprintf(text, sizeof text, "%g", memory);
        Log::Info(text);
        // This object is part of the game scene's interface, which every level load rebuilds
        // with a RAMCheck of its own; keeping it alive would leave one stale copy per load.
        if (HasStoredChoice()) {
            Log::Info("InputFromPlayerGiven");
            OnQualityChange(Gamedata::GetPlayerGQ());
            return;
        }
        Log::Info("NoInputFromPlayer");
        if (memory <= static_cast<float>(lowSpecThreshold)) {
            OnQualityChange(2);
            Log::Info("Low-spec device detected. Quality level set to Low.");
        } else if (memory <= static_cast<float>(mediumSpecThreshold)) {
            OnQualityChange(1);
            Log::Info("Medium-spec device detected. Quality level set to Medium.");
        } else {
            OnQualityChange(0);
            Log::Info("High-spec device detected. Quality level set to High.");
        }
    } else if (platform == Device::Platform::IPhonePlayer) {
        OnQualityChange(HasStoredChoice() ? Gamedata::GetPlayerGQ() : 0);
    }
}

bool RAMCheck::HasStoredChoice() const {
    // Index 0 is a real choice, so the flag and not the number tells whether the player has
    // chosen.
    if (!Gamedata::PlayerOverrideStatus()) return false;
    int stored = Gamedata::GetPlayerGQ();
    if (stored >= 0 && stored < kQualityLevels) return true;
    // Only a damaged store holds another value; the device's own choice stands in for it.
    Log::Error("The stored quality choice " + std::to_string(stored) +
               " names no quality button; the quality follows the device.");
    return false;
}

void RAMCheck::OnQualityChange(int index) {
    // The index serves directly as the mipmap limit, so the order of the quality levels can't
    // change without changing what each one applies.
    QualitySettings::SetGlobalTextureMipmapLimit(index);
    SetQualityButtonColor(index);
    Log::Info("Quality set to" + std::to_string(index));
}

void RAMCheck::SetQualityButtonColor(int index) {
    // Greying every button first leaves at most one green. An index without a button leaves them
    // all grey.
    for (Image* image : buttonImages)
        if (image) image->SetSprite(greyImage);
    if (index >= 0 && index < static_cast<int>(buttonImages.size()) && buttonImages[index])
        buttonImages[index]->SetSprite(GreenImage);
}

void RAMCheck::PlayerOverrideHandler(int index) {
    // HasStoredChoice reads both values, so they are written together; the flag alone would turn
    // an old number into a choice.
    Gamedata::SetPlayerOverrideStatus(true);
    Gamedata::SetPlayerGQ(index);
}

void RAMCheck::Choose(int index) {
    OnQualityChange(index);
    PlayerOverrideHandler(index);
}

}  // namespace sluice
