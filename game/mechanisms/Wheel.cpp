/*
 * Plays a sound while the wheel's physics body turns fast enough and starts the door animations
 * when asked to. Start collects the audio source and body from the wheel's own node, and Update
 * then compares the body's speed with the threshold each frame to start or stop the clip. Without
 * either of them Update does nothing, though OpenDoor still works.
 */
#include "game/mechanisms/Wheel.h"

#include <cmath>

#include "game/core/Gamedata.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice {

namespace {
// Slower than this the wheel only rocks in the water: no sound.
constexpr float kTurningDegreesPerSecond = 30.0f;
}  // namespace

Wheel* Wheel::agent = nullptr;

void Wheel::Declare(Fields<Wheel>& f) {
    f.Field("Doors", &Wheel::Doors)
        .Field("rotationSound", &Wheel::rotationSound)
        .Method("OpenDoor", &Wheel::OpenDoor)
        .Method("PlayRotationSound", &Wheel::PlayRotationSound);
}

void Wheel::Start() {
    agent = this;
    audioSource = GetNode().GetComponent<AudioSource>();
    body = GetNode().GetComponent<Rigidbody2D>();
    // The sound switch mutes the game's own outputs; the wheel's is part of the level.
    if (audioSource) audioSource->SetMute(!Gamedata::IsSoundPlaying());
}

void Wheel::Update() {
    if (!audioSource || !body) return;
    // The absolute value makes both directions count; the threshold equals one full turn in 12 s.
    bool turning = std::fabs(body->GetAngularVelocity()) > kTurningDegreesPerSecond;
    if (turning && !audioSource->IsPlaying())
        PlayRotationSound();
    else if (!turning && audioSource->IsPlaying() && audioSource->loop)
        audioSource->Stop();
}

void Wheel::OnDestroy() {
    // A wheel that started later may have taken agent over, and its entry must survive this one's
    // end.
    if (agent == this) agent = nullptr;
}

void Wheel::OpenDoor() {
    for (TweenAnimation* d : Doors)
        if (d) d->Play();
}

void Wheel::PlayRotationSound() {
    if (rotationSound.empty()) {
        Log::Info("Rotation sound is null");
        return;
    }
    Log::Info("Playing rotation sound");
    if (audioSource) {
        audioSource->clip = rotationSound;
        audioSource->Play();
    }
}

}  // namespace sluice
