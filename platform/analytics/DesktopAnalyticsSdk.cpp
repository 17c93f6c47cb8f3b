/*
 * Records analytics events as JSON lines in a local file, behind a simulated dependency check.
 * LogEvent turns a call into one line, and the check's state decides whether it is sent, queued or
 * dropped. BeginFrame completes the check once its time has come, sends the queue and then tells
 * the caller, so it has to run each frame. Send keeps a copy in memory and passes the line to
 * Append, which handles the file's size limit, torn last lines and write failures.
 */
#include "platform/analytics/DesktopAnalyticsSdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/LastingStorage.h"

namespace sluice {

namespace {
// UTC, to the millisecond: when the event happened, for whoever reads the file.
std::string Timestamp() {
    // Seconds and milliseconds both come from this one reading, so they can't straddle a tick of
    // the clock.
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
    // While a check runs, a second call is ignored and its callback is not kept. Due time is on
    // unscaled time, so a game paused by its time scale still gets its answer.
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
    // The queue goes out before the callback runs, so events the callback logs land after the
    // earlier ones.
    auto lines = std::move(waiting);
    waiting.clear();
    if (state == State::Available) {
        for (auto& line : lines) Send(line);
    }
    // Moved into a local first: the callback may start another check, which assigns checkDone
    // while this function is still running.
    if (auto done = std::move(checkDone)) done(status);
}

void DesktopAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter,
                                   int value) {
    // The ordered variant keeps the keys as inserted: event, parameter, time. The plain json type
    // would sort them by name.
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
    // The newline belongs to the file format only, so the copy in memory goes without it.
    sent.push_back(line.substr(0, line.size() - 1));
    if (!settings.file.empty()) Append(line);
}

namespace {
// Where the last whole line of a file ends: just past its last newline, or 0 with none.
off_t WholeLinesEnd(int fd, off_t size) {
    // Searches backwards a chunk at a time, so a long file costs only its tail. With 5000 bytes it
    // reads 904 to 5000 first, then 0 to 904 if no newline was found.
    char chunk[4096];
    for (off_t end = size; end > 0;) {
        off_t start = end > static_cast<off_t>(sizeof chunk) ? end - sizeof chunk : 0;
        ssize_t n = pread(fd, chunk, static_cast<size_t>(end - start), start);
        if (n <= 0) return size;  // unreadable: leave the file as it is
        for (ssize_t i = n - 1; i >= 0; --i)
            if (chunk[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}
}  // namespace

void DesktopAnalyticsSdk::Append(const std::string& line) {
    const std::string& file = settings.file;
    // Logs only the first failure of a run; a later success resets the flag, so a new run is
    // reported again.
    auto fail = [&](const std::string& what) {
        if (!writeFailing)
            Log::Error("Analytics: " + file + " " + what + ": " + std::strerror(errno) +
                       "; it is left as it is and new events are not saved.");
        writeFailing = true;
    };
    struct stat info {};
    // An empty file is never moved, so a single line longer than the limit is still written.
    if (stat(file.c_str(), &info) == 0 && info.st_size > 0 &&
        info.st_size + static_cast<long long>(line.size()) > settings.maxFileBytes) {
        // Moved, not rewritten: a big file costs no more than a small one.
        if (std::rename(file.c_str(), (file + ".1").c_str()) != 0)
            return fail("couldn't be moved to " + file + ".1");
    }
    // Reading is needed to inspect the last byte. A file that may be written but not read gets the
    // second, write-only open; the tail check then finds nothing and is skipped.
    int out = open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out < 0) out = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (out < 0) return fail("can't be written");
    // A line torn by a kill (of this game or another) is cut off first: what it held was never a
    // whole event, and left in place it would stand between whole lines.
    std::string text = line;
    struct stat now {};
    // Starts as a newline so that an empty or unreadable file counts as ending cleanly.
    char last = '\n';
    if (fstat(out, &now) == 0 && now.st_size > 0 && pread(out, &last, 1, now.st_size - 1) == 1 &&
        last != '\n' && ftruncate(out, WholeLinesEnd(out, now.st_size)) != 0)
        text = "\n" + text;  // can't cut it: at least this event stands on a line of its own
    // A write may take only part of the text, so the loop goes on from what was accepted. O_APPEND
    // puts each piece at the current end, also after the cut above.
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(out, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(out);
            return fail("couldn't take an event");
        }
        done += static_cast<size_t>(n);
    }
    close(out);
    if (writeFailing) Log::Info("Analytics: events reach " + file + " again.");
    writeFailing = false;
    KeepDataFolderWrites();
}

}  // namespace sluice
