/*
 * Checks that audio sources report truthfully whether they play, with and without a mixer, and
 * that the built-in clips are sound data fit to be heard. The SilentOutput tests run without a
 * device, so playing is judged by the engine's unscaled time, which they move on with RunTo. The
 * AudioMixer tests open the device that the whole process shares and close it again, because the
 * silent tests require it closed. The AudioClipsSynth tests read the samples themselves and need
 * no engine.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

namespace sluice {
namespace {

// One step of game time; the 0.05 s margins used below are three of these.
constexpr float kFrame = 1.0f / 60.0f;

// Without a sound device the outputs still say truthfully whether they play, on game time.
class SilentOutput : public ::testing::Test {
  protected:
    SilentOutput() : engine(EngineConfig{}, nullptr) {
        node = engine.GetActiveScene().CreateNode("Speaker");
        source = node->AddComponent<AudioSource>();
    }
    // The device is shared by the process, so a test that left the mixer open would make this
    // fixture fail at once and not give odd results later.
    void SetUp() override { ASSERT_TRUE(AudioDevice::IsSilent()); }
    // Frames until game time reaches t seconds.
    void RunTo(float t) {
        while (engine.GetTime().unscaledTime + kFrame * 0.5f < t) engine.Frame(kFrame);
    }
    // Declared before the two pointers and built first, since the constructor body takes both from
    // this engine's scene.
    Engine engine;
    Node* node;
    AudioSource* source;
};

TEST_F(SilentOutput, AOneShotEndsAfterItsClipsLength) {
    float length = AudioClips::Length("level_complete");
    // The end is checked 0.05 s to either side of the length, which needs a clip clearly longer
    // than that margin.
    ASSERT_GT(length, 1.0f);
    engine.Frame(kFrame);
    float start = engine.GetTime().unscaledTime;
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot("level_complete", 0.3f);
    EXPECT_TRUE(source->IsPlaying());
    RunTo(start + length - 0.05f);
    EXPECT_TRUE(source->IsPlaying());
    RunTo(start + length + 0.05f);
    EXPECT_FALSE(source->IsPlaying());
}

// The car starts at 0 s and the click at 1 s. At 1.2 s only the car can keep the source playing,
// so a source that followed just its latest one-shot would fail here.
TEST_F(SilentOutput, OneShotsOverlapAndTheLongestDecides) {
    engine.Frame(kFrame);
    float start = engine.GetTime().unscaledTime;
    source->PlayOneShot("car_drive_off", 0.3f);
    RunTo(start + 1.0f);
    source->PlayOneShot("click");
    RunTo(start + 1.2f);
    EXPECT_TRUE(source->IsPlaying());  // the click is over, the car isn't
    RunTo(start + AudioClips::Length("car_drive_off") + 0.05f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentOutput, LoopsPlayUntilStoppedAndStopEndsOneShotsToo) {
    source->clip = "music";
    source->loop = true;
    source->Play();
    source->PlayOneShot("click");
    // After three whole lengths a clip that doesn't loop would be over. The playback time has to
    // wrap round, staying below one length, and not count up to three.
    RunTo(3 * AudioClips::Length("music"));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->PlaybackTime(), AudioClips::Length("music"));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0);

    // Play restarts the clip from its beginning.
    source->loop = false;
    source->clip = "dig";
    source->Play();
    RunTo(engine.GetTime().unscaledTime + 0.2f);
    source->Play();
    // No frame runs between Play and this reading, so the 0.2 s already played must be gone and
    // the time is zero but for rounding.
    EXPECT_NEAR(source->PlaybackTime(), 0, 1e-6f);
}

TEST_F(SilentOutput, MutedOutputsStillPlayAndThePauseDoesNotStopSound) {
    source->clip = "sizzle";
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->mute);
    source->mute = false;  // a direct write is taken up on the next frame
    engine.GetTime().timeScale = 0;
    // The clip started at time 0, so its length is also the absolute time of its end. Scaled time
    // stands still here; the source ends only because it follows unscaled time.
    RunTo(AudioClips::Length("sizzle") + 0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentOutput, SwitchedOffOutputsStopAndDontStart) {
    source->clip = "water_flowing";
    source->Play();
    // Switching the node off stops the sound at once, with no frame in between, and both ways of
    // starting one are refused until the node is on again.
    node->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot("click");
    EXPECT_FALSE(source->IsPlaying());
    node->SetActive(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SilentOutput, UnknownClipsAreReportedOnceAndNotPlayed) {
    LogCapture log;
    source->clip = "trumpet";
    source->Play();
    source->Play();
    source->PlayOneShot("trumpet");
    EXPECT_FALSE(source->IsPlaying());
    // Three requests through two methods leave one line: the report is made once per name, not
    // once per call.
    EXPECT_EQ(log.Count("Unknown audio clip 'trumpet': not played"), 1);
}

TEST(AudioContent, PlayOnAwakeStartsAnOutputWhenItsSceneLoads) {
    auto registry = std::make_unique<ComponentRegistry>();
    RegisterAudioComponents(*registry);
    const ComponentType* type = registry->Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // These are the names under which the type declares its fields to content; a renamed one would
    // no longer be found.
    for (const char* field : {"clip", "volume", "loop", "mute", "playOnAwake"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    Engine engine(EngineConfig{}, nullptr);
    Node* n = engine.GetActiveScene().CreateNode("Music");
    // The node is switched off first so that clip and playOnAwake are set before the activation
    // that acts on them.
    n->SetActive(false);
    auto* s = n->AddComponent<AudioSource>();
    s->clip = "music";
    s->playOnAwake = true;
    n->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

// With SDL_AUDIODRIVER=dummy the real mixer opens; the outputs behave exactly as when silent.
TEST(AudioMixer, OutputsBehaveTheSameOnARealMixer) {
    ASSERT_TRUE(AudioDevice::OpenMixer());
    EXPECT_FALSE(AudioDevice::IsSilent());
    // A started voice has a number above 0; 0 is the answer when none was started, as after Close
    // below.
    int voice = AudioDevice::StartVoice("click", 0.5f, false);
    EXPECT_GT(voice, 0);
    AudioDevice::StopVoice(voice);
    {
        // The scope ends the engine while its music still loops, and before the mixer closes, so a
        // source going away in mid-play is covered too.
        Engine engine(EngineConfig{}, nullptr);
        auto* s = engine.GetActiveScene().CreateNode("Speaker")->AddComponent<AudioSource>();
        s->clip = "dig";
        s->Play();
        s->SetVolume(0.5f);
        s->SetMute(true);
        EXPECT_TRUE(s->IsPlaying());
        while (engine.GetTime().unscaledTime < AudioClips::Length("dig") + 0.05f)
            engine.Frame(kFrame);
        EXPECT_FALSE(s->IsPlaying());
        s->clip = "music";
        s->loop = true;
        s->Play();
    }
    AudioDevice::Close();
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_EQ(AudioDevice::StartVoice("click", 1, false), 0);
}

// A window's mixer opens after its first frame is shown: what was asked for before it opened
// starts with it, and stopping a sound before then keeps it from ever starting.
TEST(AudioMixer, ALateMixerStartsWhatWasAskedForMeanwhile) {
    AudioDevice::OpenMixerLater();
    EXPECT_TRUE(AudioDevice::IsSilent());
    int heard = AudioDevice::StartVoice("click", 0.5f, false);
    int stopped = AudioDevice::StartVoice("dig", 0.5f, false);
    EXPECT_GT(heard, 0);
    // Voices are numbered in the order they are asked for, even while no mixer is open, so a
    // waiting one can already be stopped by its number.
    EXPECT_GT(stopped, heard);
    AudioDevice::StopVoice(stopped);
    EXPECT_TRUE(AudioDevice::IsSilent()) << "nothing opens before the frame is shown";
    AudioDevice::StartPendingVoices();
    EXPECT_FALSE(AudioDevice::IsSilent());
    // With -1 SDL_mixer counts the channels playing: the click alone, as the other voice was
    // stopped while it waited.
    EXPECT_EQ(Mix_Playing(-1), 1);
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::StartVoice("click", 1, false), 0);
}

TEST(AudioClipsSynth, EveryClipIsMadeAtItsLengthAndIsHeard) {
    for (const std::string& name : AudioClips::Names()) {
        auto clip = AudioClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NEAR(clip->Length(), AudioClips::Length(name), 1e-3f) << name;
        int peak = 0;
        double energy = 0;
        for (int16_t s : clip->samples) {
            // Widened to int before taking the absolute value, since 32768, the size of the lowest
            // sample, doesn't fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed as double: one loud sample squared is about 1e9, so a 32-bit sum would
            // overflow after a few.
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 8000) << name;
        EXPECT_LT(peak, 32767) << name;  // normalised below clipping
        // The root mean square has to be high as well, so a nearly silent clip with one loud spike
        // doesn't pass on its peak.
        EXPECT_GT(std::sqrt(energy / clip->samples.size()), 500) << name;
    }
    for (const char* needed :
         {"dig", "water_flowing", "sizzle", "level_complete", "car_drive_off", "click", "music"})
        EXPECT_TRUE(AudioClips::Has(needed)) << needed;
    EXPECT_EQ(AudioClips::Get("nothing"), nullptr);
    EXPECT_EQ(AudioClips::Length("nothing"), 0);
}

TEST(AudioClipsSynth, LoopingClipsJoinWithoutAClick) {
    for (const char* name : {"water_flowing", "music"}) {
        auto clip = AudioClips::Get(name);
        // When the clip repeats, its last sample is followed by its first; a step there larger
        // than the steps inside the clip would be heard as a click.
        int jump = std::abs(clip->samples.front() - clip->samples.back());
        int typical = 0;
        // Looks at every 97th pair of neighbours. Leaving pairs out can only lower the largest
        // step found, which makes the check stricter.
        for (size_t i = 1; i < clip->samples.size(); i += 97)
            typical = std::max(typical, std::abs(clip->samples[i] - clip->samples[i - 1]));
        EXPECT_LE(jump, typical) << name;
    }
}

}  // namespace
}  // namespace sluice
