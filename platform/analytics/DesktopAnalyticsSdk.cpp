#include "platform/analytics/DesktopAnalyticsSdk.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/LastingStorage.h"

namespace sluice {

namespace {
// UTC, to the millisecond: when the event happened, for whoever reads the file.
std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}
}  // namespace

const char* AnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

DesktopAnalyticsSdk::DesktopAnalyticsSdk(Engine& engine, Settings s)
    : engine(engine), settings(std::move(s)) {}

void DesktopAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (state == State::Checking) return;
    state = State::Checking;
    checkDone = std::move(done);
    checkDue = engine.GetTime().unscaledTime + settings.latencySeconds;
}

AnalyticsSdk::App* DesktopAnalyticsSdk::DefaultInstance() {
    return state == State::Available ? &app : nullptr;
}

void DesktopAnalyticsSdk::BeginFrame() {
    if (state != State::Checking || engine.GetTime().unscaledTime < checkDue) return;
    DependencyStatus status = settings.failDependencies ? DependencyStatus::UnavailableMissing
                                                        : DependencyStatus::Available;
    state = status == DependencyStatus::Available ? State::Available : State::Unavailable;
    auto lines = std::move(waiting);
    waiting.clear();
    if (state == State::Available) {
        for (auto& line : lines) Send(line);
    }
    if (auto done = std::move(checkDone)) done(status);
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter,
                                   int value) {
    nlohmann::ordered_json event;
    event["event"] = name;
    event[parameter] = value;
    event["time"] = Timestamp();
    std::string line = event.dump() + "\n";
    if (state == State::Available) {
        Send(line);
    } else if (state != State::Unavailable) {
        waiting.push_back(line);
    }
}

void DesktopAnalyticsSdk::Send(const std::string& line) {
    sent.push_back(line.substr(0, line.size() - 1));
    if (settings.file.empty()) return;
    // The file is written whole beside the old one and renamed over it: a kill at any moment
    // leaves the old lines or the new ones. One write() appended in place is not enough, as the
    // kernel may stop a write that crosses a page at a fatal signal, leaving half a line.
    std::string content;
    {
        std::ifstream in(settings.file, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        content = old.str();
    }
    // A line cut short by some other writer is ended first, so this one stands on its own.
    if (!content.empty() && content.back() != '\n') content += '\n';
    content += line;
    std::string temp = settings.file + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out) {
            Log::Error("Analytics: an event couldn't be written to " + temp + ".");
            return;
        }
    }
    if (std::rename(temp.c_str(), settings.file.c_str()) != 0) {
        Log::Error("Analytics: " + settings.file +
                   " couldn't be replaced: " + std::strerror(errno));
        return;
    }
    KeepDataFolderWrites();
}

}  // namespace sluice
