/*
 * Asks the ads SDK for up-to-date consent information, shows the consent form if one is required,
 * and hands the outcome to the caller's callback. Each path of GatherConsent ends in the same
 * wrapper, which shows an error before passing it on. The privacy button starts locked and is set
 * anew from the SDK's answer after each consent step. The SDK is looked up at each use, and its
 * absence is handled as a normal case.
 */
#include "game/shell/AdsConsentController.h"

#include "platform/ads/AdsSdk.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sluice {

void AdsConsentController::Declare(Fields<AdsConsentController>& f) {
    f.Field("privacyButton", &AdsConsentController::privacyButton)
        .Field("errorPopup", &AdsConsentController::errorPopup)
        .Field("errorText", &AdsConsentController::errorText)
        .Field("testDeviceIds", &AdsConsentController::testDeviceIds)
        .Method("OpenPrivacyOptions", &AdsConsentController::OpenPrivacyOptions)
        .Method("HideErrorPopup", &AdsConsentController::HideErrorPopup);
}

AdsSdk* AdsConsentController::Sdk() const {
    return GetEngine().FindPlugin<AdsSdk>();
}

void AdsConsentController::Awake() {
    // Locked until the SDK has said whether privacy options are required.
    if (privacyButton) privacyButton->SetInteractable(false);
    if (errorPopup) errorPopup->SetActive(false);
}

void AdsConsentController::ShowError(const std::optional<std::string>& error) {
    // An empty message opens no popup, though GatherConsent still passes it to its caller as an
    // error.
    if (!error || error->empty()) return;
    if (errorText) errorText->SetText(*error);
    if (errorPopup) errorPopup->SetActive(true);
}

void AdsConsentController::GatherConsent(Done done) {
    Log::Info("Gathering consent.");
    // Holds a copy of done, since the SDK's callbacks may run after GatherConsent has returned.
    Done complete = [this, done](std::optional<std::string> error) {
        ShowError(error);
        if (done) done(error);
    };
    AdsSdk* sdk = Sdk();
    if (!sdk) {
        // The caller is answered here too, so it isn't left waiting on a device without the SDK.
        complete(std::string("No advertising SDK on this device."));
        return;
    }
    AdsSdk::ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeography = false;
    request.testDeviceIds = testDeviceIds;
    sdk->UpdateConsentInfo(request, [this, sdk, complete](std::optional<AdError> updateError) {
        // Comes before the error test, so the button is refreshed even after a failed update.
        UpdatePrivacyButton();
        if (updateError) {
            complete(updateError->message);
            return;
        }
        // Consent already settled: the form step is skipped and success reported.
        if (sdk->CanRequestAds()) {
            complete(std::nullopt);
            return;
        }
        sdk->LoadAndShowConsentFormIfRequired([this, complete](std::optional<AdError> formError) {
            UpdatePrivacyButton();
            // No form error becomes an empty optional, which callers read as success.
            complete(formError ? std::optional<std::string>(formError->message) : std::nullopt);
        });
    });
}

void AdsConsentController::OpenPrivacyOptions() {
    AdsSdk* sdk = Sdk();
    if (!sdk) return;
    Log::Info("Showing privacy options form.");
    sdk->ShowPrivacyOptionsForm([this](std::optional<AdError> error) {
        // The player's choice in the form may have changed what the SDK requires.
        UpdatePrivacyButton();
        if (error) ShowError(error->message);
    });
}

void AdsConsentController::UpdatePrivacyButton() {
    if (!privacyButton) return;
    AdsSdk* sdk = Sdk();
    // Without an SDK the button is locked, as there would be no form to open.
    privacyButton->SetInteractable(sdk && sdk->IsPrivacyOptionsRequired());
}

}  // namespace sluice

namespace sluice {

void AdsConsentController::HideErrorPopup() {
    if (errorPopup) errorPopup->SetActive(false);
}

}  // namespace sluice
