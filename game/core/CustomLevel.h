#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EnginePlugin.h"
#include "platform/engine/Math.h"

namespace sluice {

class Engine;
class Node;

// A level that is not one of the hundred, played in the game scene from its level file's text:
// one the player made. It keeps the run apart from the hundred levels' progress (no rating,
// status, level index or star total is written) and hands what happened to whoever started it
// when the player leaves the run.
class CustomLevel : public EnginePlugin {
  public:
    struct Stroke {
        float at = 0;            // real seconds after the run began
        std::vector<Vec2> path;  // world units, on the finger's grid
    };
    struct Outcome {
        bool won = false;
        int rating = 0;               // stars of the run; 0 unless won
        std::vector<Stroke> strokes;  // every dig of the run, in order
    };
    using Leave = std::function<void(Engine&, const Outcome&)>;

    CustomLevel();
    ~CustomLevel() override;

    // Loads the game scene with this level; false with one error line (and nothing changed)
    // when the text is not a level the game can build.
    static bool Play(Engine& engine, const std::string& levelText, Leave onLeave);
    // The level being played, or nullptr while the game plays its own.
    static CustomLevel* Playing(Engine& engine);
    // Back to the hundred levels, without telling anyone.
    static void Stop(Engine& engine);

    // The built level to place in the game scene.
    const Node* Template() const { return built.get(); }
    const std::string& Text() const { return text; }
    int Theme() const { return theme; }
    int Required() const { return required; }
    float CameraStart() const { return cameraStart; }

    // The run as the game sees it: when it begins, each finger point that digs, its end.
    void BeginRun(float now);
    void Dig(float now, Vec2 world, bool startsStroke);
    void Won(int rating);
    // The player leaves the run (next, the map): the starter's hook gets the outcome once and the
    // level stops being played; the hook decides where to go (without one, the game scene).
    void LeaveRun(Engine& engine);

  private:
    bool active = false;
    std::string text;
    std::unique_ptr<Node> built;
    int theme = 0;
    int required = 0;
    float cameraStart = 0;
    Leave onLeave;
    float runStart = 0;
    Outcome outcome;
    Outcome bestWin;  // of the runs before this one
};

}  // namespace sluice
