#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"

namespace sluice {

class Engine;

// The analytics SDK of the desktop build: events go to a local file, one JSON object a line
// ({"event":…,"level":…,"time":…}), the file replaced whole at each event, so a kill at any
// moment leaves whole lines only. Like the phone SDK it sends nothing until its dependency
// check has succeeded: earlier events wait for it, and a failed check drops them.
class DesktopAnalyticsSdk : public AnalyticsSdk {
  public:
    struct Settings {
        std::string file;             // the events file; empty: kept in memory only
        float latencySeconds = 0.2f;  // real seconds until the dependency check completes
        bool failDependencies = false;
    };

    DesktopAnalyticsSdk(Engine& engine, Settings settings);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    App* DefaultInstance() override;
    void LogEvent(const std::string& name, const std::string& parameter, int value) override;
    void BeginFrame() override;

    // The lines sent so far, for tests.
    const std::vector<std::string>& Sent() const { return sent; }

  private:
    void Send(const std::string& line);

    Engine& engine;
    Settings settings;
    enum class State { Unchecked, Checking, Available, Unavailable } state = State::Unchecked;
    App app{"[DEFAULT]"};
    std::vector<std::string> waiting;
    std::vector<std::string> sent;
    float checkDue = -1;
    std::function<void(DependencyStatus)> checkDone;
};

}  // namespace sluice
