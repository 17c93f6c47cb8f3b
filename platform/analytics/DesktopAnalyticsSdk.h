#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"

namespace sluice {

class Engine;

// The analytics SDK of the desktop build: events are appended to a local file, one JSON object a
// line ({"event":…,"level":…,"time":…}). A kill in the middle of a write may leave the last line
// torn: readers skip a last line without its newline, and the next session starts on a line of
// its own. Past a size limit the file moves to file + ".1" (replacing the one before) and a new
// one starts. A file that can't be written is reported once and left as it is. Like the phone
// SDK it sends nothing until its dependency check has succeeded: earlier events wait for it, and
// a failed check drops them.
class DesktopAnalyticsSdk : public AnalyticsSdk {
  public:
    struct Settings {
        std::string file;             // the events file; empty: kept in memory only
        float latencySeconds = 0.2f;  // real seconds until the dependency check completes
        bool failDependencies = false;
        long long maxFileBytes = 4 * 1024 * 1024;  // where the file is moved aside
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
    void Append(const std::string& line);

    Engine& engine;
    Settings settings;
    enum class State { Unchecked, Checking, Available, Unavailable } state = State::Unchecked;
    App app{"[DEFAULT]"};
    std::vector<std::string> waiting;
    std::vector<std::string> sent;
    float checkDue = -1;
    std::function<void(DependencyStatus)> checkDone;
    bool tailChecked = false;   // whether a torn line left by a kill has been ended
    bool writeFailing = false;  // said once, not per event
};

}  // namespace sluice
