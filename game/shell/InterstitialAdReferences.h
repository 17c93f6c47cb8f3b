#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// The between-screen hooks of the Next and Restart controls. They show no advertisement and go
// straight to their continuations.
class InterstitialAdReferences : public Component {
  public:
    static InterstitialAdReferences* Instance;

    void GameNext();
    void GameRestart();
    void MenuLoading();
    void GameHome();
    void GameMissions();
    void ForceReset();
    void GameNextCallback();
    void GameRestartCallback();
    void MenuLoadingCallback() {}
    void GameHomeCallback() {}
    void GameMissionsCallback() {}
    void ForceResetCallback() {}

    ~InterstitialAdReferences() override;
    void Awake() override;
    static void Declare(Fields<InterstitialAdReferences>& f);
};

}  // namespace sluice
