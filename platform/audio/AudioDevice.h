#pragma once

#include <string>

namespace sluice {

// The process's sound output: SDL2_mixer on a sound device, or a silent backend when there is
// none (CI, --headless). Audio sources keep their own playing/stopped state from the clips'
// lengths, so the game behaves the same on both; this only makes the sound.
class AudioDevice {
  public:
    // Opens the mixer on the default device (SDL_AUDIODRIVER chooses the driver); false, with a
    // log line, when there is none: everything then plays silently.
    static bool OpenMixer();
    // The same, at the next StartPendingVoices: opening a device can take a tenth of a second,
    // which the first frame need not wait for. Sounds asked for meanwhile start then.
    static void OpenMixerLater();
    static void Close();
    static bool IsSilent();

    // A playing clip. Voice ids are > 0; 0 means nothing is heard (silent, or out of channels).
    static int StartVoice(const std::string& clip, float volume, bool loop);
    static void StopVoice(int voice);
    // Forgets a voice that has ended by itself.
    static void ReleaseVoice(int voice);
    static void SetVoiceVolume(int voice, float volume);  // 0..1
    // A long clip heard for the first time starts here, after the frame that asked for it is
    // shown, rather than holding that frame back while it is made.
    static void StartPendingVoices();
};

}  // namespace sluice
