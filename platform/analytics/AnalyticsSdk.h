#pragma once

#include <functional>
#include <string>

#include "platform/engine/EnginePlugin.h"

namespace sluice {

// What the game calls of an analytics SDK: a check of its dependencies, its default app and
// events with one integer parameter. The check's continuation runs on the main thread.
class AnalyticsSdk : public EnginePlugin {
  public:
    enum class DependencyStatus {
        Available,
        UnavailableMissing,
        UnavailableUpdating,
        UnavailableOther
    };
    // The SDK's default application object.
    struct App {
        std::string name;
    };

    // The SDK's predefined names.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterLevel = "level";

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Null until the dependencies have been found.
    virtual App* DefaultInstance() = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int value) = 0;

    static const char* StatusName(DependencyStatus status);
};

}  // namespace sluice
