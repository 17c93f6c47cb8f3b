#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

class AudioSource;
class Rigidbody2D;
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
    // Logs whether there is a sound to play. The wheel calls it itself when it starts turning.
    void PlayRotationSound();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Declare(Fields<Wheel>& f);

  private:
    Rigidbody2D* body = nullptr;
};

}  // namespace sluice
