#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/EnginePlugin.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class AdsConsentController;
class PluginManager;

// The start-up road of the advertising SDK: consent, one initialisation, then the game scene
// and the first rewarded video.
class AdsBootstrap : public Component {
  public:
    enum class InitState { NotStarted, Initializing, Initialized };
    // Whether the game scene opens when the SDK can't start (consent refused for good or a failed
    // initialisation): the game then runs without videos instead of waiting forever.
    bool loadGameWithoutAds = true;

    AdsConsentController* consentController = nullptr;
    PluginManager* pluginManager = nullptr;

    void InitializeAds();
    void OpenPrivacyOptions();
    // The no-internet screen's way on (a browser build's offline page calls it too): the game
    // opens without videos, and the start-up road runs once the network comes back.
    void PlayWithoutVideos();
    // The process-wide state: one initialisation for the engine's whole life.
    InitState GetInitState() const;

    void Awake() override;
    void OnEnable() override;
    static void Declare(Fields<AdsBootstrap>& f);

  private:
    void StartRoad();
    Routine WaitForNetwork();
    void OnInitialized();
    void LoadGameScene();
    bool gameSceneRequested = false;
    bool waitingForNetwork = false;
};

}  // namespace sluice
