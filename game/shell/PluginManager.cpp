/*
 * Publishes itself through Instance, keeps its node across scene loads and collects the ad and
 * analytics components from that same node.
 */
#include "shell/PluginManager.h"

#include "engine/Fields.h"
#include "shell/AnalyticsManager.h"
#include "shell/RewardedAdController.h"

namespace sluice {

PluginManager* PluginManager::Instance = nullptr;

void PluginManager::Declare(Fields<PluginManager>&) {}

PluginManager::~PluginManager() {
    // A holder created later has already replaced Instance, so an older one must leave it alone.
    if (Instance == this) Instance = nullptr;
}

void PluginManager::Awake() {
    Instance = this;
    GetScene().DontDestroyOnLoad(GetNode());
    rewardedAdController = GetNode().GetComponent<RewardedAdController>();
    analyticsManager = GetNode().GetComponent<AnalyticsManager>();
}

}  // namespace sluice
