#include "analytics/DesktopAnalyticsSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"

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
    int fd = ::open(settings.file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Analytics: " + settings.file + " couldn't be opened: " + std::strerror(errno));
        return;
    }
    // A line cut short earlier (a full disk) is ended first, so this one stands on its own.
    std::string out = line;
    struct stat info {};
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 &&
        ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
        out.insert(out.begin(), '\n');
    // One write of the whole line: a kill lands before or after it, never inside a line.
    ssize_t written = ::write(fd, out.data(), out.size());
    if (written != static_cast<ssize_t>(out.size()))
        Log::Error("Analytics: an event couldn't be written to " + settings.file + ".");
    ::close(fd);
}

}  // namespace sluice
