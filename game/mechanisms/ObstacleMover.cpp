#include "game/mechanisms/ObstacleMover.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

namespace sluice {

namespace {
constexpr float kPeriod = 5;  // seconds
}  // namespace

void ObstacleMover::Declare(Fields<ObstacleMover>& f) {
    f.Field("amplitude", &ObstacleMover::amplitude, Within{0, 1e4});
}

void ObstacleMover::Start() {
    originalY = GetNode().GetPosition().y;
}

void ObstacleMover::Update() {
    Vec3 p = GetNode().GetPosition();
    // The scaled clock since start-up, not the level's: its phase is the whole game's.
    float t = GetTime().time;
    p.y = originalY + amplitude * std::sin(2 * std::numbers::pi_v<float> * t / kPeriod);
    GetNode().SetPosition(p);
}

}  // namespace sluice
