#include "ScriptPlayer.h"

#include <utility>

namespace sluice {

namespace {
// The same slack as InputScript::Feed, so both put an event on the same frame.
constexpr float kDueSlack = 1e-6f;
}  // namespace

ScriptPlayer::ScriptPlayer(InputScript s, Convert c)
    : script(std::move(s)), convert(std::move(c)) {}

void ScriptPlayer::Feed(Input& input, float now) {
    const auto& events = script.Events();
    while (next < events.size() && events[next].at <= now + kDueSlack) {
        const InputScript::Event& e = events[next++];
        using Kind = InputScript::Event::Kind;
        switch (e.kind) {
            case Kind::Down:
                input.QueueDown(convert ? convert(e.position) : e.position);
                break;
            case Kind::Move:
                input.QueueMove(convert ? convert(e.position) : e.position);
                break;
            case Kind::Up:
                input.QueueUp();
                break;
            case Kind::Back:
                input.QueueBack();
                break;
        }
    }
}

}  // namespace sluice
