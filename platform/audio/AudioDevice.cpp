/*
 * Turns clip names into sound through SDL2_mixer, around one process-wide state. StartVoice plays
 * at once or queues the request; StartPendingVoices opens a postponed mixer and then plays the
 * queue. Playing needs a chunk, which ChunkFor builds from the synthesised samples and keeps until
 * Close. Callers hold plain ids that stay the same from queue to channel, so stopping and volume
 * changes work in either stage.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/engine/Log.h"

namespace sluice {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 32;

struct Voice {
    int channel;
    Mix_Chunk* chunk;
};

// A long clip not yet made (the music) starts once the frame in hand is shown: making it
// first would hold back the first frame.
constexpr float kMakeLaterSeconds = 4.0f;

struct Pending {
    std::string clip;
    float volume;
    bool loop;
};

// An id is in `pending` or in `voices`, never in both, and both draw on `nextVoice`. A null in
// `chunks` marks a clip that failed to load.
struct State {
    bool open = false;
    bool openLater = false;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<int, Voice> voices;
    std::map<int, Pending> pending;
    int nextVoice = 1;
};

State& S() {
    static State s;
    return s;
}

// Low byte first, as WAV wants: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A clip as an in-memory WAV, so SDL2_mixer converts it to whatever the device wants.
Mix_Chunk* ChunkFor(const std::string& name) {
    State& s = S();
    if (auto it = s.chunks.find(name); it != s.chunks.end()) return it->second;
    auto clip = AudioClips::Get(name);
    if (!clip) return nullptr;
    std::vector<uint8_t> wav;
    uint32_t bytes = static_cast<uint32_t>(clip->samples.size() * 2);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the first 8 bytes of the file: a 44-byte header less 8 gives 36, so
    // 1000 samples make 2000 data bytes and a size of 2036.
    Put32(wav, 36 + bytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, 1);  // mono
    Put32(wav, clip->sampleRate);
    Put32(wav, clip->sampleRate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    Put32(wav, bytes);
    size_t at = wav.size();
    wav.resize(at + bytes);
    std::memcpy(wav.data() + at, clip->samples.data(), bytes);
    // The mixer converts into memory of its own and the final 1 closes the reader, so `wav` may go
    // when this returns.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Error("Clip " + name + " couldn't be prepared: " + Mix_GetError());
    // A failure is stored as well, so it is logged once and not tried again until Close empties
    // the map.
    s.chunks[name] = chunk;
    return chunk;
}

// Volumes out of range are clamped; 0.5 gives 64 of the mixer's 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

namespace {
bool OpenOn(const char* driver, std::string& error) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        error = Mix_GetError();
        // Undoes the init above, so a second attempt with another driver starts afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

bool AudioDevice::OpenMixer() {
    State& s = S();
    if (s.open) return true;
    std::string error;
    if (!OpenOn(nullptr, error)) {
        // No sound card: mix to SDL's dummy driver, so the mixer runs all the same.
        Log::Info("No sound device (" + error + "): mixing silently");
        std::string dummyError;
        if (!OpenOn("dummy", dummyError)) {
            Log::Info("No dummy sound driver either (" + dummyError + "): playing silently");
            return false;
        }
    }
    Mix_AllocateChannels(kMixChannels);
    s.open = true;
    return true;
}

void AudioDevice::OpenMixerLater() {
    State& s = S();
    if (!s.open) s.openLater = true;
}

void AudioDevice::Close() {
    State& s = S();
    s.openLater = false;
    if (!s.open) {
        s.pending.clear();
        return;
    }
    // Order matters: channels stop before their chunks are freed, and chunks are freed while the
    // mixer is still open. `nextVoice` is not reset, so an id from before can't name a later
    // voice.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : s.chunks)
        if (chunk) Mix_FreeChunk(chunk);
    s.chunks.clear();
    s.voices.clear();
    s.pending.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

bool AudioDevice::IsSilent() {
    return !S().open;
}

namespace {
bool Play(int id, Mix_Chunk* chunk, float volume, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return false;
    // A channel keeps the volume of the sound it last played, so each start sets it.
    Mix_Volume(channel, MixVolume(volume));
    S().voices[id] = {channel, chunk};
    return true;
}
}  // namespace

int AudioDevice::StartVoice(const std::string& clip, float volume, bool loop) {
    State& s = S();
    if (!s.open && !s.openLater) return 0;
    if (s.openLater || (!s.chunks.count(clip) && AudioClips::Length(clip) > kMakeLaterSeconds)) {
        // The id goes out before there is any sound, so the caller can already stop the voice or
        // change its volume.
        int id = s.nextVoice++;
        s.pending[id] = {clip, volume, loop};
        return id;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int id = s.nextVoice;
    if (!Play(id, chunk, volume, loop)) return 0;
    ++s.nextVoice;
    return id;
}

void AudioDevice::StartPendingVoices() {
    State& s = S();
    if (s.openLater) {
        s.openLater = false;
        if (!OpenMixer()) s.pending.clear();
    }
    // The map is ordered by id, so voices start in the order they were asked for; one that gets no
    // chunk or channel is dropped.
    std::vector<std::pair<int, Pending>> starting(s.pending.begin(), s.pending.end());
    s.pending.clear();
    for (auto& [id, p] : starting)
        if (Mix_Chunk* chunk = ChunkFor(p.clip)) Play(id, chunk, p.volume, p.loop);
}

void AudioDevice::StopVoice(int voice) {
    State& s = S();
    s.pending.erase(voice);
    auto it = s.voices.find(voice);
    if (it == s.voices.end()) return;
    // The channel may have been handed to another sound since; only halt our own.
    if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk)
        Mix_HaltChannel(it->second.channel);
    s.voices.erase(it);
}

// Doesn't halt the channel; a voice still queued is dropped unheard.
void AudioDevice::ReleaseVoice(int voice) {
    S().voices.erase(voice);
    S().pending.erase(voice);
}

void AudioDevice::SetVoiceVolume(int voice, float volume) {
    State& s = S();
    // A queued voice has no channel yet, so the new volume waits in its request.
    if (auto p = s.pending.find(voice); p != s.pending.end()) p->second.volume = volume;
    auto it = s.voices.find(voice);
    if (it == s.voices.end()) return;
    if (Mix_GetChunk(it->second.channel) == it->second.chunk)
        Mix_Volume(it->second.channel, MixVolume(volume));
}

}  // namespace sluice
