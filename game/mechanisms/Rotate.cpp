/*
 * Turns a node by adding to a stored yaw angle each frame and writing the whole orientation back.
 */
#include "game/mechanisms/Rotate.h"

#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

namespace sluice {

namespace {
constexpr float kDegreesPerSecond = 100;
}  // namespace

void Rotate::Declare(Fields<Rotate>& f) {
    f.Field("angle", &Rotate::angle, Within{-1e5, 1e5});
}

void Rotate::Start() {
    angle = GetNode().GetRotation().EulerAngles();
}

void Rotate::Update() {
    // Scaled by frame time, so the speed doesn't depend on frame rate: a 0.02 s frame adds 2
    // degrees.
    angle.y += kDegreesPerSecond * GetTime().deltaTime;
    GetNode().SetRotation(Quat::Euler(angle));
}

}  // namespace sluice
