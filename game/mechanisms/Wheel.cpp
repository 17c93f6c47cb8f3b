#include "game/mechanisms/Wheel.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/Fields.h"
#include "platform/tween/TweenAnimation.h"

namespace sluice {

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
}

void Wheel::OnDestroy() {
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
