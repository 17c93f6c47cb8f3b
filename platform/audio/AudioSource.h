#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldsFwd.h"

namespace sluice {

// An output that plays clips by name (see AudioClips). Whether it is playing follows the clips'
// lengths on the engine's real-time clock, the same with or without a sound device; the time
// scale doesn't pause sound. Switching the object off stops it.
class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;  // a muted output still plays, unheard
    bool playOnAwake = false;

    // Plays `clip` from the start (again, if it was playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or a one-shot is playing.
    bool IsPlaying() const;
    // Plays another clip over whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    void SetMute(bool on);
    void SetVolume(float v);
    // Seconds into the clip; 0 when it isn't playing.
    float PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    static void Declare(Fields<AudioSource>& f);

  private:
    struct Voice {
        int device = 0;
        float startedAt = 0;
        float length = 0;
        bool looping = false;
        float volumeScale = 1;
    };
    float Now() const;
    void Prune() const;
    void ApplyVolume();
    float Effective(const Voice& v) const;

    mutable std::vector<Voice> voices;  // the clip first when `hasMain`
    mutable bool hasMain = false;
    float appliedVolume = -1;
    bool appliedMute = false;
};

}  // namespace sluice
