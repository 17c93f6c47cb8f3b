#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class AudioSource;
class TweenAnimation;

// A water wheel and the doors it opens (through a DoorOpen the water reaches). The scene's wheel
// is the last one to reach its first frame.
class Wheel : public Component {
  public:
    static Wheel* agent;
    std::vector<TweenAnimation*> Doors;
    std::string rotationSound;           // a clip name; empty: the wheel is silent
    AudioSource* audioSource = nullptr;  // its own, taken on its first frame

    void OpenDoor();
    // Bound in content; logs whether there is a sound to play.
    void PlayRotationSound();

    void Start() override;
    void OnDestroy() override;
    static void Declare(Fields<Wheel>& f);
};

}  // namespace sluice
