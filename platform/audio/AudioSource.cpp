/*
 * Keeps the start time and length of each sound and decides from the clock alone what is still
 * playing; AudioDevice only makes it heard, and a device id of 0 changes nothing here. The
 * source's own clip, while it plays, sits at the front of `voices` with `hasMain` true, and
 * one-shots follow it. Prune drops what has ended before the list is queried.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"

namespace sluice {

namespace {
// The set lasts for the whole process, so a bad name is logged once however many sources ask for
// it.
void ReportUnknown(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Error("Unknown audio clip '" + name + "': not played");
}
}  // namespace

float AudioSource::Now() const {
    return GetEngine().GetTime().unscaledTime;
}

// Only the source's volume is clamped here: 0.5 with a scale of 3 gives 1.5, which AudioDevice
// cuts to 1.
float AudioSource::Effective(const Voice& v) const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * v.volumeScale;
}

void AudioSource::Prune() const {
    float now = Now();
    for (size_t i = 0; i < voices.size();) {
        const Voice& v = voices[i];
        if (!v.looping && now >= v.startedAt + v.length) {
            AudioDevice::ReleaseVoice(v.device);
            // Once the front entry goes, a one-shot may move into its place; clearing `hasMain`
            // keeps it from being taken for the clip.
            if (i == 0 && hasMain) hasMain = false;
            voices.erase(voices.begin() + i);
        } else {
            ++i;
        }
    }
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (!AudioClips::Has(clip)) {
        ReportUnknown(clip);
        return;
    }
    if (!IsActiveAndEnabled()) return;
    // Only the clip restarts; one-shots play on.
    if (hasMain) {
        AudioDevice::StopVoice(voices.front().device);
        voices.erase(voices.begin());
        hasMain = false;
    }
    Voice v;
    v.startedAt = Now();
    v.length = AudioClips::Length(clip);
    v.looping = loop;
    v.device = AudioDevice::StartVoice(clip, Effective(v), loop);
    voices.insert(voices.begin(), v);
    hasMain = true;
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (!AudioClips::Has(oneShotClip)) {
        ReportUnknown(oneShotClip);
        return;
    }
    if (!IsActiveAndEnabled()) return;
    Prune();
    Voice v;
    v.startedAt = Now();
    v.length = AudioClips::Length(oneShotClip);
    v.volumeScale = std::max(0.0f, volumeScale);
    v.device = AudioDevice::StartVoice(oneShotClip, Effective(v), false);
    voices.push_back(v);
}

void AudioSource::Stop() {
    for (const Voice& v : voices) AudioDevice::StopVoice(v.device);
    voices.clear();
    hasMain = false;
}

bool AudioSource::IsPlaying() const {
    Prune();
    return !voices.empty();
}

float AudioSource::PlaybackTime() const {
    Prune();
    if (!hasMain) return 0;
    const Voice& v = voices.front();
    float t = Now() - v.startedAt;
    // A loop wraps: started at 10 with length 2, it reads 1 at time 15.
    return v.looping && v.length > 0 ? std::fmod(t, v.length) : t;
}

void AudioSource::SetMute(bool on) {
    mute = on;
    ApplyVolume();
}

void AudioSource::SetVolume(float v) {
    volume = v;
    ApplyVolume();
}

// Noting the applied values lets Update spot later direct writes; the initial -1 lies outside the
// volume range and so counts as not yet applied.
void AudioSource::ApplyVolume() {
    appliedVolume = volume;
    appliedMute = mute;
    for (const Voice& v : voices) AudioDevice::SetVoiceVolume(v.device, Effective(v));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // After OnDisable the list is already empty, and this does nothing.
    Stop();
}

void AudioSource::Update() {
    // Fields written directly (a scene binding, game code) take effect here.
    if (volume != appliedVolume || mute != appliedMute) ApplyVolume();
    Prune();
}

void AudioSource::Declare(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume, Within{0, 1})
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace sluice
