/*
 * Frees a gear's body when live water enters its trigger, and caps the body's speed at each
 * physics step. Both halves need GearFall and rb.
 */
#include "game/mechanisms/ExtraMechanisms.h"

#include "game/mechanisms/MechanismTags.h"
#include "platform/engine/Fields.h"
#include "platform/physics/Rigidbody2D.h"

namespace sluice {

namespace {
constexpr float kShortest = 0.00001f;
}  // namespace

void ExtraMechanisms::Declare(Fields<ExtraMechanisms>& f) {
    f.Field("GearFall", &ExtraMechanisms::GearFall)
        .Field("rb", &ExtraMechanisms::rb)
        .Field("maxSpeed", &ExtraMechanisms::maxSpeed, Within{0, 1e4});
}

void ExtraMechanisms::OnTriggerEnter2D(Node& other) {
    if (!GearFall || !rb || !other.CompareTag(kLiveWaterTag)) return;
    rb->ClearConstraints();
}

void ExtraMechanisms::FixedUpdate() {
    if (GearFall) LimitSpeed();
}

void ExtraMechanisms::LimitSpeed() {
    if (!rb) return;
    Vec2 v = rb->GetVelocity();
    float speed = v.Magnitude();
    if (speed <= maxSpeed) return;
    // With maxSpeed 3, a velocity of (0, -6) has speed 6 and direction (0, -1), and is set to (0,
    // -3). The kShortest test matters when maxSpeed is 0, where a tiny speed would otherwise be
    // the divisor.
    Vec2 direction = speed > kShortest ? v / speed : Vec2{};
    rb->SetVelocity(direction * maxSpeed);
}

}  // namespace sluice
