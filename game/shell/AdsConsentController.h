#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class AdsSdk;
class Button;
class Text;

// Gathers the player's advertising consent before the SDK starts, and opens the SDK's
// privacy-options form later. Errors go to the log and, when the scene has one, to a popup.
class AdsConsentController : public Component {
  public:
    using Done = std::function<void(std::optional<std::string> error)>;

    Button* privacyButton = nullptr;  // optional
    Node* errorPopup = nullptr;       // optional
    Text* errorText = nullptr;        // optional
    // Devices that get test ads, for the consent request and the SDK's request configuration.
    std::vector<std::string> testDeviceIds{"SLUICE-DESKTOP"};

    void GatherConsent(Done done);
    void OpenPrivacyOptions();
    // Interactive exactly when the SDK asks for a privacy-options entry point.
    void UpdatePrivacyButton();
    void HideErrorPopup();

    void Awake() override;
    static void Declare(Fields<AdsConsentController>& f);

  private:
    AdsSdk* Sdk() const;
    void ShowError(const std::optional<std::string>& error);
};

}  // namespace sluice
