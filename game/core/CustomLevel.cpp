/*
 * Runs a level from text in the game scene and records the player's attempts at it. The state
 * lives in one engine plugin: Play validates the text and fills it, and Playing exposes it only
 * while active. Each attempt opens with BeginRun, collects digs and a rating, and LeaveRun finally
 * passes on the best result.
 */
#include "game/core/CustomLevel.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "game/core/LevelFile.h"
#include "platform/base/Log.h"
#include "platform/engine/ContentLoader.h"
#include "platform/engine/Engine.h"

namespace sluice {

namespace {
constexpr int kGameScene = 1;
constexpr int kLevelsPerTheme = 10;
}  // namespace

CustomLevel::CustomLevel() = default;
CustomLevel::~CustomLevel() = default;

// Both checks come before the plugin is touched, so a rejected text leaves a level already in play
// as it was.
bool CustomLevel::Play(Engine& engine, const std::string& levelText, Leave onLeave) {
    nlohmann::ordered_json level;
    std::string fault = LevelFile::Read(levelText, level);
    if (!fault.empty()) {
        Log::Error("This level can't be played: " + fault);
        return false;
    }
    auto roots = ContentLoader(engine.GetRegistry()).LoadText(levelText, "the level being made");
    if (roots.size() != 1) {
        Log::Error("This level can't be played: it builds no level (see the line above)");
        return false;
    }
    CustomLevel& custom = engine.GetPlugin<CustomLevel>();
    custom.active = true;
    custom.text = levelText;
    custom.built = std::move(roots.front());
    // Turns the one-based level number into a zero-based theme: levels 1 to 10 give 0, level 11
    // gives 1.
    custom.theme = (level["level"].get<int>() - 1) / kLevelsPerTheme;
    custom.required = static_cast<int>(level.value("required", LevelFile::DefaultRequired));
    custom.cameraStart = level.value("camera", LevelFile::DefaultCamera);
    custom.onLeave = std::move(onLeave);
    custom.outcome = {};
    custom.bestWin = {};
    return engine.LoadScene(kGameScene);
}

CustomLevel* CustomLevel::Playing(Engine& engine) {
    CustomLevel* custom = engine.FindPlugin<CustomLevel>();
    return custom && custom->active ? custom : nullptr;
}

void CustomLevel::Stop(Engine& engine) {
    if (CustomLevel* custom = engine.FindPlugin<CustomLevel>()) {
        custom->active = false;
        custom->onLeave = nullptr;
    }
}

void CustomLevel::BeginRun(float now) {
    // A win stays won through the retries after it: the best one is what the player proved.
    if (outcome.won && outcome.rating > bestWin.rating) bestWin = std::move(outcome);
    runStart = now;
    outcome = {};
}

// The first point opens a stroke even without startsStroke, because back() needs a non-empty list.
void CustomLevel::Dig(float now, Vec2 world, bool startsStroke) {
    if (startsStroke || outcome.strokes.empty()) outcome.strokes.push_back({now - runStart, {}});
    outcome.strokes.back().path.push_back(world);
}

void CustomLevel::Won(int rating) {
    outcome.won = rating > 0;
    outcome.rating = rating;
}

// The hook and result are moved out and the state cleared before the hook runs, so a hook that
// calls Play again keeps its new level. On equal ratings the latest win is reported.
void CustomLevel::LeaveRun(Engine& engine) {
    Leave leave = std::move(onLeave);
    Outcome result =
        outcome.won && outcome.rating >= bestWin.rating ? std::move(outcome) : std::move(bestWin);
    active = false;
    bestWin = {};
    onLeave = nullptr;
    outcome = {};
    // Without a hook the player goes back to the hundred levels, where they were.
    if (leave)
        leave(engine, result);
    else
        engine.LoadScene(kGameScene);
}

}  // namespace sluice
