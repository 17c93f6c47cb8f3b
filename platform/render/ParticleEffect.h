#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"

namespace sluice {

// A short effect made of sprite particles, after a preset: "confetti", "smoke", "splash",
// "steam", "stars", "ripple" or "sparkle". It plays where its node is when Play is called (move
// the node first); particles already out stay where they were emitted. Runs on scaled time.
// Below a user-interface canvas it draws on the screen layer, 100 layout units a world unit.
class ParticleEffect : public Drawable {
  public:
    std::string preset = "splash";
    Color color{1, 1, 1, 1};  // multiplied into the preset's colours
    float scale = 1;          // sizes and speeds
    int count = 0;            // particles in the opening burst; 0: the preset's
    float duration = 0;       // seconds of steady emission after the burst; 0: the preset's
    bool loop = false;        // keep emitting until Stop
    bool playOnAwake = false;
    int sortingOrder = 20;

    void Play();
    // Ends emission; particles already out live on and fade.
    void Stop();
    void Clear();
    // From Play until Stop, or until emission has ended and the last particle has faded.
    bool IsPlaying() const { return playing; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void Awake() override;
    void Update() override;
    void Draw(RenderList& list) override;
    static void Declare(Fields<ParticleEffect>& f);

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1, size = 1, angle = 0, spin = 0, phase = 0;
        Color color;
    };
    void Emit(int n);
    Vec2 EmitterPosition() const;
    float UnitScale() const;

    std::vector<Particle> particles;
    std::mt19937 random{7};
    bool playing = false;
    bool emitting = false;
    float emitClock = 0;
    float emitCarry = 0;
    int plays = 0;
};

}  // namespace sluice
