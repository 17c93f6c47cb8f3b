#include "game/mechanisms/ForceAdd.h"

#include "platform/engine/Fields.h"
#include "platform/physics/Rigidbody3D.h"

namespace sluice {

namespace {
constexpr float kShortest = 0.00001f;
}  // namespace

void ForceAdd::Declare(Fields<ForceAdd>& f) {
    f.Field("forceDirection", &ForceAdd::forceDirection, Within{-1e4, 1e4})
        .Field("forceMagnitude", &ForceAdd::forceMagnitude, Within{-1e5, 1e5})
        .Field("torqueDirection", &ForceAdd::torqueDirection, Within{-1e4, 1e4})
        .Field("torqueMagnitude", &ForceAdd::torqueMagnitude, Within{-1e5, 1e5});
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
