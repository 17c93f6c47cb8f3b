#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/analytics/DesktopAnalyticsSdk.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace sluice::test {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    // A last line without a newline is returned as well, so a torn ending can't escape the checks.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Fixture {
    explicit Fixture(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))),
          file(dir / "analytics.jsonl") {
        // The process id keeps parallel runs apart; clearing first removes what an earlier process
        // with the same id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sdk = std::make_unique<DesktopAnalyticsSdk>(
            engine, DesktopAnalyticsSdk::Settings{file.string(), 0, false});
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    void Check() {
        sdk->CheckAndFixDependenciesAsync([](AnalyticsSdk::DependencyStatus) {});
        sdk->BeginFrame();
    }
    Engine engine{EngineConfig{}, nullptr};
    std::filesystem::path dir, file;
    std::unique_ptr<DesktopAnalyticsSdk> sdk;
};

// A kill may tear the line being written, never one before it; the next session's first event
// stands on a line of its own.
TEST(DesktopAnalyticsSdkTest, AKillAtAnyMomentTearsAtMostTheLastLine) {
    Fixture f("sluice-analytics-kill");
    f.Check();
    // One whole line before the kills, so a loaded machine that never lets a child write in its
    // few milliseconds still leaves something to check.
    f.sdk->LogEvent("level_start", "level", -1);
    std::mt19937 random(11);
    for (int round = 0; round < 25; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) f.sdk->LogEvent("level_start", "level", i);
        }
        usleep(std::uniform_int_distribution<int>(500, 5000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    auto lines = Lines(f.file);
    ASSERT_GT(lines.size(), 0u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        auto event = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << "torn line " << i << ": " << lines[i];
        EXPECT_EQ(event["event"], "level_start");
        EXPECT_TRUE(event["level"].is_number_integer());
        EXPECT_TRUE(event["time"].is_string());
    }
    DesktopAnalyticsSdk next(f.engine, {f.file.string(), 0, false});
    next.CheckAndFixDependenciesAsync([](AnalyticsSdk::DependencyStatus) {});
    next.BeginFrame();
    next.LogEvent("level_end", "level", 77);
    auto after = Lines(f.file);
    ASSERT_EQ(after.size(), lines.size() + 1);
    EXPECT_EQ(nlohmann::json::parse(after.back())["level"], 77);
}

// Past the limit the file moves aside and a new one starts: the file stays within it and no
// event is lost but those of generations before the last.
TEST(DesktopAnalyticsSdkTest, APastTheLimitFileIsMovedAsideNotRewritten) {
    Fixture f("sluice-analytics-rotate");
    const std::string big(200000, 'x');
    std::ofstream(f.file) << "{\"event\":\"old\"}\n" << big << "\n";
    DesktopAnalyticsSdk sdk(f.engine, {f.file.string(), 0, false, 64 * 1024});
    sdk.CheckAndFixDependenciesAsync([](AnalyticsSdk::DependencyStatus) {});
    sdk.BeginFrame();
    for (int i = 0; i < 2000; ++i) sdk.LogEvent("level_start", "level", i);
    EXPECT_LE(std::filesystem::file_size(f.file), 64u * 1024);
    auto lines = Lines(f.file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(nlohmann::json::parse(lines.back())["level"], 1999);
    // The first generation went on, so .1 holds later events now; the total is all of them.
    auto older = Lines(f.file.string() + ".1");
    EXPECT_EQ(
        nlohmann::json::parse(older.front())["level"].get<int>() + older.size() + lines.size(),
        2000u);
}

// Appending costs the same on a big file as on a small one: the big one is moved aside whole,
// the very same file, never read or rewritten.
TEST(DesktopAnalyticsSdkTest, ABigFileIsMovedAsideAsItWas) {
    Fixture f("sluice-analytics-keep");
    std::ofstream(f.file) << std::string(100000, 'y') << "\n";
    struct stat before {};
    ASSERT_EQ(stat(f.file.c_str(), &before), 0);
    DesktopAnalyticsSdk sdk(f.engine, {f.file.string(), 0, false, 64 * 1024});
    sdk.CheckAndFixDependenciesAsync([](AnalyticsSdk::DependencyStatus) {});
    sdk.BeginFrame();
    sdk.LogEvent("level_start", "level", 3);
    struct stat aside {};
    ASSERT_EQ(stat((f.file.string() + ".1").c_str(), &aside), 0);
    EXPECT_EQ(aside.st_ino, before.st_ino);
    EXPECT_EQ(aside.st_size, before.st_size);
    EXPECT_EQ(Lines(f.file).size(), 1u);
}

// A file the game may not write is reported once and kept as it is.
TEST(DesktopAnalyticsSdkTest, AFileThatCantBeWrittenIsReportedAndKept) {
    Fixture f("sluice-analytics-locked");
    std::filesystem::create_directories(f.file);  // what no open for appending gets past
    LogCapture capture;
    f.Check();
    f.sdk->LogEvent("level_start", "level", 1);
    f.sdk->LogEvent("level_start", "level", 2);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Log::Level::Error);
    EXPECT_NE(capture.Lines()[0].text.find("left as it is"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(f.file));
    EXPECT_EQ(f.sdk->Sent().size(), 2u);
}

TEST(DesktopAnalyticsSdkTest, ALineCutShortEarlierDoesNotSwallowTheNextEvent) {
    Fixture f("sluice-analytics-torn");
    std::ofstream(f.file) << "{\"event\":\"level_end\",\"lev";
    f.Check();
    f.sdk->LogEvent("level_start", "level", 4);
    auto lines = Lines(f.file);
    ASSERT_EQ(lines.size(), 1u) << "the torn half-event is cut off, not left between whole lines";
    auto event = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(event["level"], 4);
}

TEST(DesktopAnalyticsSdkTest, NothingIsSentBeforeTheCheckAndNothingAfterItFails) {
    Fixture f("sluice-analytics-check");
    f.sdk->LogEvent("level_start", "level", 0);
    EXPECT_TRUE(f.sdk->Sent().empty());
    EXPECT_EQ(f.sdk->DefaultInstance(), nullptr);
    f.Check();
    ASSERT_EQ(f.sdk->Sent().size(), 1u) << "the waiting event goes once the check succeeds";
    EXPECT_NE(f.sdk->DefaultInstance(), nullptr);

    DesktopAnalyticsSdk failing(f.engine, {"", 0, true});
    failing.LogEvent("level_start", "level", 0);
    // Starts at the opposite value, so the expected status can only have come from the callback.
    AnalyticsSdk::DependencyStatus status = AnalyticsSdk::DependencyStatus::Available;
    failing.CheckAndFixDependenciesAsync([&](AnalyticsSdk::DependencyStatus s) { status = s; });
    failing.BeginFrame();
    failing.LogEvent("level_end", "level", 0);
    EXPECT_EQ(status, AnalyticsSdk::DependencyStatus::UnavailableMissing);
    // Neither the event waiting since before the check nor the one logged after it may be sent.
    EXPECT_TRUE(failing.Sent().empty());
}

}  // namespace
}  // namespace sluice::test
