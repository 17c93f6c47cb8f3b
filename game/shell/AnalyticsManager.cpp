/*
 * Starts the analytics SDK's dependency check when the component is enabled, and forwards level
 * events to the SDK. The check fills app and ready through a callback; the two logging methods
 * don't read either, but look the SDK up on each call and drop the event if there is none.
 */
#include "game/shell/AnalyticsManager.h"

#include "game/shell/InternetCheck.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"

namespace sluice {

void AnalyticsManager::Declare(Fields<AnalyticsManager>&) {}

void AnalyticsManager::OnEnable() {
    // Without a network the check isn't started; app and ready keep their values until a later
    // enabling tries again.
    if (!InternetCheck::IsReachable(GetEngine())) return;
    AnalyticsSdk* sdk = GetEngine().FindPlugin<AnalyticsSdk>();
    if (!sdk) return;
    sdk->CheckAndFixDependenciesAsync([this, sdk](AnalyticsSdk::DependencyStatus status) {
        if (status == AnalyticsSdk::DependencyStatus::Available) {
            // The application object is taken only after the SDK reports its dependencies as
            // available.
            app = sdk->DefaultInstance();
            ready = true;
            Log::Info("Analytics SDK is ready for use.");
        } else {
            Log::Error(std::string("Could not resolve all analytics SDK dependencies: ") +
                       AnalyticsSdk::StatusName(status));
        }
    });
}

void AnalyticsManager::LogLevelStartEvent(int LevelIndex) {
    if (AnalyticsSdk* sdk = GetEngine().FindPlugin<AnalyticsSdk>())
        sdk->LogEvent(AnalyticsSdk::kEventLevelStart, AnalyticsSdk::kParameterLevel, LevelIndex);
}

void AnalyticsManager::LogLevelEndEvent(int LevelIndex) {
    if (AnalyticsSdk* sdk = GetEngine().FindPlugin<AnalyticsSdk>())
        sdk->LogEvent(AnalyticsSdk::kEventLevelEnd, AnalyticsSdk::kParameterLevel, LevelIndex);
}

}  // namespace sluice
