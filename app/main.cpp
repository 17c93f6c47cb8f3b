#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/AppOptions.h"
#include "app/DesignedStrokes.h"
#include "app/DesktopServices.h"
#include "app/InputRecorder.h"
#include "app/RunSummary.h"
#include "app/ScriptPlayer.h"
#include "game/core/CustomLevel.h"
#include "game/core/Gamedata.h"
#include "game/core/LanguageSetting.h"
#include "game/core/PlayerLevels.h"
#include "game/dig/RuntimeCircleClipper.h"
#include "game/editor/EditorSession.h"
#include "platform/base/Log.h"
#include "platform/engine/Simulation.h"
#include "platform/render/Camera.h"
#include "platform/render/DesktopLoop.h"
#include "platform/render/DesktopOptions.h"
#include "platform/store/KeyValueStore.h"

#ifndef SLUICE_VERSION
#define SLUICE_VERSION "0.0.0"
#endif

namespace {

constexpr float kHeadlessDefaultSeconds = 60;
// An autoplayed run ends at the level's end panel; this only bounds a solution that never gets
// there.
constexpr float kAutoplayDefaultSeconds = 120;
// A paused game (time scale 0) stops game time; real time still ends the run.
constexpr float kRealTimeAllowance = 10;
// Strokes turned into pixels are rounded as a script file keeps them (two decimals), so that
// their recording replays the very same run.
constexpr float kPixelsPerRoundingStep = 100;
// Long enough for a screenshot or a script to catch an ads form or a watched video's close.
constexpr float kHeadlessSelfAnswerSeconds = 1.5f;

std::string LevelResource(int levelNumber) {
    return "Levels/Level (" + std::to_string(levelNumber) + ")";
}

// The autoplay's view of the run: when it was won, and whether its end panel is up. It looks
// every frame, so it leaves out the world hash, which the run's last summary holds.
struct RunWatch {
    float wonAt = -1;
    bool ended = false;

    void Look(sluice::Engine& engine, int frames) {
        auto summary = sluice::RunSummary(engine, frames, false);
        if (wonAt < 0 && summary.value("result", "") == "won") wonAt = engine.GetTime().time;
        std::string panel = summary.value("panel", "");
        ended = panel == "completed" || panel == "failed";
    }
};

// What drives the finger, if anything: a script as written, world-unit strokes through the camera
// of the moment, or the level's solution: the designed strokes of its level file (world units),
// or else a recording in pixels of a 540-wide screen, scaled to the real one
// ("Level (N).solution"); each asset folder's before the next one's. False with an error when
// the file is missing or malformed.
bool MakePlayer(const sluice::AppOptions& options, sluice::Engine& engine, int levelNumber,
                std::optional<sluice::ScriptPlayer>& player, std::string& error) {
    if (options.script.empty() && options.strokes.empty() && !options.autoplay) return true;
    sluice::InputScript script;
    bool worldUnits = !options.strokes.empty();
    if (options.autoplay && !options.playFile.empty()) {
        // A level of one's own carries its solution in its file, nowhere else.
        std::string text;
        if (!sluice::DesignedStrokes::Script(options.playFile, 0, text, error) ||
            !script.Parse(text, error))
            return false;
        worldUnits = true;
    } else if (options.autoplay) {
        std::string file =
            engine.GetResources().LocateAny(LevelResource(levelNumber), {".json", ".solution"});
        std::string text, unused;
        worldUnits = file.ends_with(".json") &&
                     sluice::DesignedStrokes::Script(file, levelNumber, text, unused);
        if (!worldUnits)
            file = engine.GetResources().LocateAny(LevelResource(levelNumber), {".solution"});
        if (file.empty()) {
            error = "level " + std::to_string(levelNumber) + " has no solution (" +
                    LevelResource(levelNumber) + ".json or .solution)";
            return false;
        }
        if (worldUnits ? !script.Parse(text, error) : !script.LoadFile(file, error)) return false;
    } else if (!script.LoadFile(options.script.empty() ? options.strokes : options.script, error)) {
        return false;
    }
    sluice::ScriptPlayer::Convert convert;
    if (worldUnits) {
        // On the finger's grid before the camera, so the dig finds the very point again
        // whatever the screen's size.
        convert = [&engine](sluice::Vec2 world) {
            sluice::Camera* camera = sluice::Camera::Main(engine.GetActiveScene());
            if (!camera) return world;
            sluice::Vec2 w = sluice::RuntimeCircleClipper::OnFingerGrid(world);
            sluice::Vec2 p = camera->WorldToScreenPoint({w.x, w.y, 0}).XY();
            return sluice::Vec2{std::round(p.x * kPixelsPerRoundingStep),
                                std::round(p.y * kPixelsPerRoundingStep)} /
                   kPixelsPerRoundingStep;
        };
    } else if (options.autoplay) {
        convert = [&engine](sluice::Vec2 p) {
            return p *
                   (static_cast<float>(engine.ScreenWidth()) / sluice::InputRecorder::kScriptWidth);
        };
    }
    player.emplace(std::move(script), std::move(convert), sluice::ScriptPlayer::ButtonsOf(engine));
    return true;
}

// The first scene: the one asked for, or a level of one's own played or opened in the editor.
bool OpenStart(const sluice::AppOptions& options, sluice::Engine& engine, int startScene) {
    if (!options.playFile.empty()) {
        std::ifstream in(options.playFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            std::fprintf(stderr, "sluice: can't read '%s'\n", options.playFile.c_str());
            return false;
        }
        return sluice::CustomLevel::Play(engine, text.str(), nullptr);
    }
    if (!options.editFile.empty()) return sluice::EditorSession::OpenFile(engine, options.editFile);
    if (options.editTheme > 0) return sluice::EditorSession::OpenNew(engine, options.editTheme - 1);
    if (options.editCopy > 0) return sluice::EditorSession::OpenCopy(engine, options.editCopy);
    return engine.LoadScene(startScene);
}

// The device and the SDK stand-ins as the command line asks for them.
sluice::PlatformSettings MakePlatform(const sluice::AppOptions& options) {
    sluice::PlatformSettings platform;
    if (options.platform.empty() ||
        !sluice::Device::ParsePlatform(options.platform, platform.device.platform))
        platform.device.platform = sluice::Device::MachinePlatform();
    platform.device.systemMemoryMB = options.memoryMB;
    if (options.network == "online") platform.device.network = sluice::Device::Network::Reachable;
    if (options.network == "offline")
        platform.device.network = sluice::Device::Network::NotReachable;
    auto& ads = platform.ads;
    ads.instant = options.adsInstant || options.autoplay;
    if (options.adsLatency >= 0)
        ads.latencySeconds = platform.analytics.latencySeconds = options.adsLatency;
    if (ads.instant) platform.analytics.latencySeconds = 0;
    ads.noFill = options.adsNoFill;
    ads.failInitialization = options.adsFailInit;
    ads.closeVideoEarly = options.adsCloseEarly;
    // Nobody sits at a headless run's screen: its forms and close buttons answer themselves.
    if (options.headless) ads.selfAnswerSeconds = kHeadlessSelfAnswerSeconds;
    platform.analytics.failDependencies = options.analyticsFail;
    platform.language = options.language;
    return platform;
}

// The editor's game time stands still while a level is made: its runs are timed in real time.
bool Editing(sluice::Engine& engine) {
    return engine.HasActiveScene() &&
           engine.GetActiveScene().GetBuildIndex() == sluice::EditorSession::EditorScene;
}

int RunHeadless(sluice::Engine& engine, sluice::DesktopLoop& loop,
                const sluice::AppOptions& options, sluice::ScriptPlayer* player) {
    float seconds = options.seconds >= 0 ? options.seconds
                    : options.autoplay   ? kAutoplayDefaultSeconds
                                         : kHeadlessDefaultSeconds;
    int frames = 0;
    RunWatch watch;
    float clock = 0;  // game time, but real time in the editor
    while (!engine.QuitRequested() && clock + 1e-4f < seconds &&
           engine.GetTime().unscaledTime < seconds * kRealTimeAllowance + kRealTimeAllowance) {
        if (player) player->Feed(engine.GetInput(), engine.GetTime().unscaledTime);
        float before = engine.GetTime().time;
        if (!loop.Step(sluice::Simulation::kFrameSeconds)) break;
        bool editing = engine.HasActiveScene() && engine.GetActiveScene().GetBuildIndex() ==
                                                      sluice::EditorSession::EditorScene;
        clock += editing ? sluice::Simulation::kFrameSeconds : engine.GetTime().time - before;
        ++frames;
        if (options.autoplay) {
            watch.Look(engine, frames);
            if (watch.ended) break;
        }
    }
    engine.Quit();
    auto summary = sluice::RunSummary(engine, frames);
    if (options.autoplay)
        summary["won_at"] = watch.wonAt >= 0 ? nlohmann::ordered_json(watch.wonAt) : nullptr;
    std::cout << summary.dump() << std::endl;
    return 0;
}

// --import and --export: one line on what was done, or the error line alone; 0 on success.
int RunLevelCommand(sluice::Engine& engine, const sluice::AppOptions& options) {
    sluice::PlayerLevels levels(engine);
    std::string done;
    if (!options.importPath.empty()) {
        if (!levels.Import(options.importPath, done).empty()) return 1;
        std::cout << "Imported as " << (std::filesystem::path(levels.Folder()) / done).string()
                  << std::endl;
        return 0;
    }
    if (!levels.Export(options.exportLevel, options.exportTo, done).empty()) return 1;
    std::cout << "Exported to " << done << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    sluice::AppOptions options;
    std::string error;
    if (!sluice::AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "sluice: %s\nTry 'sluice --help' for more information.\n",
                     error.c_str());
        return 2;
    }
    if (options.help) {
        std::cout << sluice::AppOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << sluice::AppOptions::Version(SLUICE_VERSION);
        return 0;
    }

    sluice::EngineConfig config;
    config.dataDir =
        options.dataDir.empty() ? sluice::AppOptions::DefaultDataDir() : options.dataDir;
    config.assetDirs = options.assetDirs;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    config.headless = options.headless;
    auto engine = sluice::MakeDesktopGame(config, MakePlatform(options));
    if (!options.importPath.empty() || !options.exportLevel.empty())
        return RunLevelCommand(*engine, options);

    sluice::DesktopOptions desktop;
    desktop.windowWidth = options.width;
    desktop.windowHeight = options.height;
    desktop.headless = options.headless;
    desktop.screenshotFile = options.screenshot;
    desktop.screenshotAt = options.screenshotAt < 0 ? 0 : options.screenshotAt;
    desktop.screenshotRealTime = options.screenshotAtRealTime;
    sluice::DesktopLoop loop(*engine, desktop);
    if (!loop.Open()) return 1;

    int startScene = options.scene;
    for (const auto& [key, value] : options.storeValues) engine->GetStore().SetInt(key, value);
    if (!options.storeValues.empty()) engine->GetStore().Commit();
    // A language written by --set counts as the player's choice.
    if (!options.storeValues.empty()) sluice::LanguageSetting::Apply(*engine, options.language);
    if (options.level >= 1) {
        sluice::Gamedata::SetLevelIndex(options.level - 1);
        engine->GetStore().Commit();
        startScene = 1;
    }
    int levelNumber = sluice::Gamedata::GetLevelIndex() + 1;

    std::optional<sluice::ScriptPlayer> player;
    if (!MakePlayer(options, *engine, levelNumber, player, error)) {
        std::fprintf(stderr, "sluice: %s\n", error.c_str());
        return 2;
    }

    sluice::InputRecorder recorder;
    if (!options.record.empty()) {
        std::string header = "Level " + std::to_string(levelNumber) +
                             ": real seconds since start-up, pixels of a 540x960 screen";
        if (!recorder.Start(*engine, options.record, header, error)) {
            std::fprintf(stderr, "sluice: %s\n", error.c_str());
            return 2;
        }
    }

    if (!OpenStart(options, *engine, startScene)) return 1;

    if (options.headless) return RunHeadless(*engine, loop, options, player ? &*player : nullptr);
    if (!player && options.seconds < 0) return loop.Run();
    // A timed or scripted window run keeps its own loop to feed the script and stop on time.
    auto last = std::chrono::steady_clock::now();
    float clock = 0;
    while (true) {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (player) player->Feed(engine->GetInput(), engine->GetTime().unscaledTime);
        float before = engine->GetTime().time;
        if (!loop.Step(dt)) break;
        clock += Editing(*engine) ? engine->GetTime().unscaledDeltaTime
                                  : engine->GetTime().time - before;
        if (options.seconds >= 0 && clock >= options.seconds) {
            engine->Quit();
            break;
        }
    }
    return 0;
}
