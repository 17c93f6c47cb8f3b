#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/analytics/DesktopAnalyticsSdk.h"
#include "platform/engine/Engine.h"

namespace sluice::test {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Fixture {
    explicit Fixture(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))),
          file(dir / "analytics.jsonl") {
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

TEST(DesktopAnalyticsSdkTest, AKillAtAnyMomentLeavesOnlyWholeLines) {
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
    for (const std::string& line : lines) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << "torn line: " << line;
        EXPECT_EQ(event["event"], "level_start");
        EXPECT_TRUE(event["level"].is_number_integer());
        EXPECT_TRUE(event["time"].is_string());
    }
}

TEST(DesktopAnalyticsSdkTest, ALineCutShortEarlierDoesNotSwallowTheNextEvent) {
    Fixture f("sluice-analytics-torn");
    std::ofstream(f.file) << "{\"event\":\"level_end\",\"lev";
    f.Check();
    f.sdk->LogEvent("level_start", "level", 4);
    auto lines = Lines(f.file);
    ASSERT_EQ(lines.size(), 2u);
    auto event = nlohmann::json::parse(lines[1]);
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
    AnalyticsSdk::DependencyStatus status = AnalyticsSdk::DependencyStatus::Available;
    failing.CheckAndFixDependenciesAsync([&](AnalyticsSdk::DependencyStatus s) { status = s; });
    failing.BeginFrame();
    failing.LogEvent("level_end", "level", 0);
    EXPECT_EQ(status, AnalyticsSdk::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(failing.Sent().empty());
}

}  // namespace
}  // namespace sluice::test
