#pragma once

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// Reports level starts and completed levels to the analytics service, with the zero-based
// level index. Events go to the SDK whether or not its check has finished; the SDK decides.
class AnalyticsManager : public Component {
  public:
    AnalyticsSdk::App* app = nullptr;  // the SDK's default application object, once found
    bool ready = false;

    void LogLevelStartEvent(int LevelIndex);
    void LogLevelEndEvent(int LevelIndex);

    void OnEnable() override;
    static void Declare(Fields<AnalyticsManager>& f);
};

}  // namespace sluice
