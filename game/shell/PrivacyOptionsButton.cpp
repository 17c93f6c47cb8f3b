/*
 * Lends the scene's button to the consent controller in Start and takes it back in OnDestroy. The
 * controller is looked up again on each call through PluginManager::Instance, which is null when
 * no services object exists; a press then does nothing.
 */
#include "game/shell/PrivacyOptionsButton.h"

#include "game/shell/AdsConsentController.h"
#include "game/shell/PluginManager.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"

namespace sluice {

namespace {
AdsConsentController* Consent() {
    return PluginManager::Instance
               ? PluginManager::Instance->GetNode().GetComponent<AdsConsentController>()
               : nullptr;
}
}  // namespace

void PrivacyOptionsButton::Declare(Fields<PrivacyOptionsButton>& f) {
    f.Field("button", &PrivacyOptionsButton::button)
        .Method("OpenPrivacyOptions", &PrivacyOptionsButton::OpenPrivacyOptions);
}

void PrivacyOptionsButton::Start() {
    if (!button) button = GetNode().GetComponent<Button>();
    AdsConsentController* consent = Consent();
    if (!consent) {
        // Started on the game scene directly: no SDK ran, so there is nothing to change.
        if (button) button->SetInteractable(false);
        return;
    }
    consent->privacyButton = button;
    consent->UpdatePrivacyButton();
}

void PrivacyOptionsButton::OnDestroy() {
    AdsConsentController* consent = Consent();
    // The slot is cleared only while it still names this button. If another scene's button has
    // registered since, clearing it would cut that one off from the controller.
    if (consent && button && consent->privacyButton == button) consent->privacyButton = nullptr;
}

void PrivacyOptionsButton::OpenPrivacyOptions() {
    if (AdsConsentController* consent = Consent()) consent->OpenPrivacyOptions();
}

}  // namespace sluice
