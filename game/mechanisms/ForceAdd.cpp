#include "game/mechanisms/ForceAdd.h"

#include "platform/engine/Fields.h"
#include "platform/physics/Rigidbody3D.h"

namespace sluice {

namespace {
constexpr float kShortest = 0.00001f;
}  // namespace

void ForceAdd::Declare(Fields<ForceAdd>& f) {
    f.Field("forceDirection", &ForceAdd::forceDirection)
        .Field("forceMagnitude", &ForceAdd::forceMagnitude)
        .Field("torqueDirection", &ForceAdd::torqueDirection)
        .Field("torqueMagnitude", &ForceAdd::torqueMagnitude);
}

Vec3 ForceAdd::Normalise(Vec3 v) {
    float length = v.Magnitude();
    return length > kShortest ? v / length : Vec3{};
}

void ForceAdd::Start() {
    Rigidbody3D* body = GetNode().GetComponent<Rigidbody3D>();
    if (!body) return;
    // Forces last one physics step, so this is a push over a step, not an impulse.
    body->AddForce(Normalise(forceDirection) * forceMagnitude);
    body->AddTorque(Normalise(torqueDirection) * torqueMagnitude);
}

}  // namespace sluice
