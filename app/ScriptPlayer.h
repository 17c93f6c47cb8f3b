#pragma once

#include <functional>

#include "platform/engine/Input.h"
#include "platform/engine/Script.h"

namespace sluice {

class Engine;

// Feeds a script's events into Input as their time comes, like InputScript::Feed, but passes
// each position through a conversion first: a level's solution is written for a 540-wide screen
// and is scaled to the real one; a designer's strokes are in world units and go through the
// camera of the moment. A press by name needs no conversion: the locator finds the button on the
// screen of the moment.
class ScriptPlayer {
  public:
    using Convert = std::function<Vec2(Vec2)>;

    ScriptPlayer(InputScript script, Convert convert, InputScript::Locate locate = {});

    // The locator of the game's screens: the buttons of the engine's active scene (and of the
    // survivors of scene loads) that a finger could press right now.
    static InputScript::Locate ButtonsOf(Engine& engine);

    // Queues every event whose time (real seconds since start-up) has come.
    void Feed(Input& input, float now);
    bool Finished() const { return next >= script.Events().size(); }

  private:
    InputScript script;
    Convert convert;
    InputScript::Locate locate;
    size_t next = 0;
};

}  // namespace sluice
