/*
 * Registers the services holder and looks up its two services on the same node.
 */
#include "game/shell/PluginManager.h"

#include "game/shell/AnalyticsManager.h"
#include "game/shell/RewardedAdController.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Scene.h"

namespace sluice {

PluginManager* PluginManager::Instance = nullptr;

void PluginManager::Declare(Fields<PluginManager>&) {}

PluginManager::~PluginManager() {
    if (Instance == this) Instance = nullptr;
}

void PluginManager::Awake() {
    Instance = this;
    GetScene().DontDestroyOnLoad(GetNode());
    // Either service may be absent from the node, so callers test the pointer as well as Instance
    // before using it.
    rewardedAdController = GetNode().GetComponent<RewardedAdController>();
    analyticsManager = GetNode().GetComponent<AnalyticsManager>();
}

}  // namespace sluice
