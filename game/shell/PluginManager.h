#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class RewardedAdController;
class AnalyticsManager;

// The services holder on the object that outlives every scene load: the game scene reaches
// the rewarded videos and analytics through Instance.
class PluginManager : public Component {
  public:
    static PluginManager* Instance;  // the holder created last

    RewardedAdController* rewardedAdController = nullptr;
    AnalyticsManager* analyticsManager = nullptr;

    ~PluginManager() override;
    void Awake() override;
    static void Declare(Fields<PluginManager>& f);
};

}  // namespace sluice
