#include "app/ScriptPlayer.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"

namespace sluice {

namespace {
// The same slack as InputScript::Feed, so both put an event on the same frame.
constexpr float kDueSlack = 1e-6f;
}  // namespace

ScriptPlayer::ScriptPlayer(InputScript s, Convert c, InputScript::Locate l)
    : script(std::move(s)), convert(std::move(c)), locate(std::move(l)) {}

InputScript::Locate ScriptPlayer::ButtonsOf(Engine& engine) {
    return [&engine](const std::string& name, Vec2& screen) {
        // Each scene's event system presses its own buttons; the survivors of scene loads hold
        // some too (an SDK's forms).
        if (engine.HasActiveScene() &&
            engine.GetActiveScene().GetSystem<EventSystem>().FindPressableButton(name, screen))
            return true;
        return engine.GetPersistentScene().GetSystem<EventSystem>().FindPressableButton(
                   name, screen) != nullptr;
    };
}

void ScriptPlayer::Feed(Input& input, float now) {
    const auto& events = script.Events();
    while (next < events.size() && events[next].at <= now + kDueSlack) {
        const InputScript::Event& e = events[next++];
        bool positioned =
            e.kind == InputScript::Event::Kind::Down || e.kind == InputScript::Event::Kind::Move;
        InputScript::Queue(input, e, positioned && convert ? convert(e.position) : e.position,
                           locate);
    }
}

}  // namespace sluice
