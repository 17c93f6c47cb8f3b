/*
 * Runs the ads start-up in order: network check, SDK settings, consent, initialisation, then the
 * game scene and the first rewarded video. OnEnable takes this road at once when the network is
 * there; otherwise PlayWithoutVideos opens the game first and a polling routine takes the road
 * later. The initialisation state sits in an engine plugin shared by all bootstraps, while the
 * flags for the scene request and the network wait belong to each component. Several branches can
 * end in LoadGameScene, which lets through just the first request.
 */
#include "game/shell/AdsBootstrap.h"

#include "game/core/Gamedata.h"
#include "game/shell/AdsConsentController.h"
#include "game/shell/InternetCheck.h"
#include "game/shell/PluginManager.h"
#include "game/shell/RewardedAdController.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace sluice {

namespace {
constexpr int kGameScene = 1;
// How often a game started offline looks for the network again, real seconds.
constexpr float kNetworkPollSeconds = 3.0f;

// Lives as long as the engine, like the SDK it guards: a reloaded loading scene's new
// bootstrap sees the state of the first.
struct AdsInitState : EnginePlugin {
    AdsBootstrap::InitState state = AdsBootstrap::InitState::NotStarted;
};
}  // namespace

void AdsBootstrap::Declare(Fields<AdsBootstrap>& f) {
    f.Field("loadGameWithoutAds", &AdsBootstrap::loadGameWithoutAds)
        .Method("OpenPrivacyOptions", &AdsBootstrap::OpenPrivacyOptions)
        .Method("PlayWithoutVideos", &AdsBootstrap::PlayWithoutVideos);
}

AdsBootstrap::InitState AdsBootstrap::GetInitState() const {
    return GetEngine().GetPlugin<AdsInitState>().state;
}

void AdsBootstrap::Awake() {
    // Either may be absent from the node, so later uses test for null.
    consentController = GetNode().GetComponent<AdsConsentController>();
    pluginManager = GetNode().GetComponent<PluginManager>();
}

void AdsBootstrap::OnEnable() {
    if (!InternetCheck::IsReachable(GetEngine())) return;
    StartRoad();
}

void AdsBootstrap::PlayWithoutVideos() {
    // A repeated call must not start a second polling routine, nor reopen a scene already
    // requested.
    if (waitingForNetwork || gameSceneRequested) return;
    Log::Info("No network: the game runs without videos until it comes back.");
    waitingForNetwork = true;
    // Marks the scene as requested, so the road taken after the network returns can start the ads
    // without loading the scene again.
    LoadGameScene();
    StartRoutine(WaitForNetwork());
}

// Checks before the first wait, so a network that is already back costs no delay; otherwise its
// return is noticed up to about 3 s late.
Routine AdsBootstrap::WaitForNetwork() {
    // Real time: a paused game still finds the network.
    while (!InternetCheck::IsReachable(GetEngine()))
        co_await WaitForSecondsRealtime(kNetworkPollSeconds);
    waitingForNetwork = false;
    Log::Info("The network is back: starting the ads SDK.");
    StartRoad();
}

void AdsBootstrap::StartRoad() {
    AdsSdk* sdk = GetEngine().FindPlugin<AdsSdk>();
    if (!sdk) {
        Log::Error("No advertising SDK on this device; the game runs without videos.");
        LoadGameScene();
        return;
    }
    // These settings are made before the first point below at which initialisation can begin.
    sdk->SetiOSAppPauseOnBackground(true);
    sdk->SetRaiseAdEventsOnMainThread(true);
    if (consentController) sdk->SetTestDeviceIds(consentController->testDeviceIds);

    // If requests are already allowed, initialisation needn't wait for the consent round. The
    // callback below may then call InitializeAds again, which its state check turns into a no-op.
    if (sdk->CanRequestAds()) InitializeAds();

    Log::Info("Gathering consent before starting the ads SDK.");
    if (!consentController) {
        Log::Error("AdsBootstrap has no AdsConsentController beside it.");
        return;
    }
    consentController->GatherConsent([this, sdk](std::optional<std::string> error) {
        if (error)
            Log::Error("Failed to gather consent with error: " + *error);
        else
            Log::Info("Consent status: " + sdk->ConsentStatusText());
        // The permission to request ads decides here, not the error, which is just logged: a
        // failed consent update can still lead to initialisation. When requests are refused, the
        // scene opens only if loadGameWithoutAds is set.
        if (sdk->CanRequestAds() && GetInitState() == InitState::Initialized &&
            !gameSceneRequested) {
            // A loading scene opened again after the SDK started: nothing will complete again.
            OnInitialized();
        } else if (sdk->CanRequestAds()) {
            InitializeAds();
        } else if (loadGameWithoutAds) {
            Log::Info("Ads may not be requested; the game runs without videos.");
            LoadGameScene();
        }
    });
}

void AdsBootstrap::InitializeAds() {
    auto& process = GetEngine().GetPlugin<AdsInitState>();
    // Lets one initialisation run at a time and none after a success, whichever bootstrap asks.
    if (process.state != InitState::NotStarted) return;
    AdsSdk* sdk = GetEngine().FindPlugin<AdsSdk>();
    if (!sdk) return;
    // Set before the SDK is called, so that a second request made before the callback arrives is
    // turned away.
    process.state = InitState::Initializing;
    Log::Info("Initializing the ads SDK.");
    sdk->Initialize([this](const AdsSdk::InitializationStatus* status) {
        auto& process = GetEngine().GetPlugin<AdsInitState>();
        if (!status) {
            Log::Error("Ads SDK initialization failed.");
            // Going back to NotStarted allows a later call to try again; Initializing would block
            // it for the engine's whole life.
            process.state = InitState::NotStarted;
            if (loadGameWithoutAds) LoadGameScene();
            return;
        }
        for (const auto& [name, state] : status->adapters)
            Log::Info("Adapter " + name + " is " + state);
        Log::Info("Ads SDK initialization complete.");
        process.state = InitState::Initialized;
        OnInitialized();
    });
}

void AdsBootstrap::OnInitialized() {
    KeyValueStore& store = GetEngine().GetStore();
    // Written once, at the first successful initialisation; from then on the stored value is 1 and
    // stays untouched.
    if (store.GetInt("IsFirstOpen", 0) == 0) store.SetInt("IsFirstOpen", 1);
    LoadGameScene();
    // Reached after a successful initialisation, even when the scene had been requested earlier,
    // so a game begun offline gets its first video here.
    if (pluginManager && pluginManager->rewardedAdController)
        pluginManager->rewardedAdController->LoadAd();
}

void AdsBootstrap::LoadGameScene() {
    // Both the first initialisation and a later one that follows a failure end here.
    if (gameSceneRequested) return;
    // Raised before the load starts, so any further call returns at the test above.
    gameSceneRequested = true;
    GetEngine().LoadSceneAsync(kGameScene);
}

void AdsBootstrap::OpenPrivacyOptions() {
    if (consentController) consentController->OpenPrivacyOptions();
}

}  // namespace sluice
