/*
 * Synthesises the game's sounds from formulas instead of loading them. Each generator fills a
 * buffer of float samples from shared pieces: seeded noise, one-pole filters, envelopes and
 * decaying tones. The recipe table ties a name to a generator, a length and a loudness; Names, Has
 * and Length answer from it without making any sound. Get runs the generator on first request,
 * trims and normalises the result, converts it to 16 bits and keeps it for later calls. That cache
 * has no lock, so calls of Get must not overlap.
 */
#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/Log.h"

namespace sluice {

namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.2831853f;

// The same noise on every run.
class Noise {
  public:
    // Each generator has its own seed, so changing one sound leaves the noise of the others as it
    // was. Within a generator, an added or removed draw shifts every later one.
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float Unit() {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and
        // always below 1.
        return (state >> 8) / 16777216.0f;
    }
    float Bipolar() { return Unit() * 2 - 1; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

  private:
    uint32_t state;
};

// One-pole low-pass; the high-pass is what it takes away.
class LowPass {
  public:
    explicit LowPass(float cutoff) { SetCutoff(cutoff); }
    // The share of the gap to the input closed per sample: a cutoff of 800 Hz gives about 0.108.
    // Changing it keeps y, so a cutoff can sweep without a jump.
    void SetCutoff(float cutoff) { a = 1 - std::exp(-kTwoPi * cutoff / kRate); }
    float operator()(float x) { return y += a * (x - y); }

  private:
    float a = 1, y = 0;
};

// 0 up to a, 1 from b on, with a flat slope at both ends; halfway it is 0.5. a and b must differ,
// or the division fails.
float Smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// A linear rise from 0 to 1 that stays at 1 afterwards. Starting from silence is what keeps a
// sound from clicking.
float Attack(float t, float seconds) {
    return std::min(1.0f, t / seconds);
}
// Falls to about 37% after tau seconds and to about 5% after three times that.
float Decay(float t, float tau) {
    return std::exp(-t / tau);
}
// Note 69 is 440 Hz and twelve notes make an octave: 81 gives 880 Hz, 57 gives 220 Hz.
float Midi(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}
// Takes a phase in radians like sin, but starts at its peak: 1 at phase 0, 0 at a quarter turn, -1
// at half. A tone built on it needs an attack to begin silently.
float Triangle(float phase) {
    float p = phase / kTwoPi;
    p -= std::floor(p);
    return 4 * std::fabs(p - 0.5f) - 1;
}

using Samples = std::vector<float>;

Samples Make(float seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}
float T(size_t i) {
    return static_cast<float>(i) / kRate;
}

// A decaying tone added at `at` seconds; `wrap` folds its tail to the start (loops).
void AddTone(Samples& s, float at, float freq, float amp, float tau, float attack,
             const std::vector<float>& partials, bool wrap = false) {
    size_t start = static_cast<size_t>(at * kRate);
    // After seven tau a tone is below a thousandth of its start, so the rest is left out; four
    // seconds is the upper limit.
    size_t len = static_cast<size_t>(std::min(tau * 7.0f, 4.0f) * kRate);
    // Each partial is a damped phasor turned one sample at a time: no sin or exp per sample,
    // which made the music the slowest thing at start-up.
    struct Partial {
        double re = 1, im = 0, turnRe, turnIm, weight;
    };
    std::vector<Partial> ps;
    for (size_t h = 0; h < partials.size(); ++h) {
        // Partial h sounds at h + 1 times the base frequency and dies away faster the higher it
        // is: the second has a tau 1.6 times shorter than the first.
        double w = 2.0 * 3.14159265358979 * freq * (h + 1) / kRate;
        double damp = std::exp(-1.0 / (kRate * (tau / (1 + h * 0.6))));
        ps.push_back({1, 0, damp * std::cos(w), damp * std::sin(w), partials[h]});
    }
    for (size_t k = 0; k < len; ++k) {
        size_t i = start + k;
        // Without wrap the tone is cut at the end of the buffer. With it, a 2.1 second tone begun
        // at 15.75 s of the 16 second music rings on until 1.85 s.
        if (i >= s.size()) {
            if (!wrap) break;
            i %= s.size();
        }
        double v = 0;
        for (Partial& p : ps) {
            // The imaginary part is the sine, which starts at 0. The new real part waits in a
            // local because the next line still needs the old one.
            v += p.weight * p.im;
            double re = p.re * p.turnRe - p.im * p.turnIm;
            p.im = p.re * p.turnIm + p.im * p.turnRe;
            p.re = re;
        }
        s[i] += amp * static_cast<float>(v) * Attack(T(k), attack);
    }
}

void AddBubble(Samples& s, float at, float f0, float amp, float tau) {
    size_t start = static_cast<size_t>(at * kRate);
    float phase = 0;
    for (size_t k = 0; start + k < s.size() && k < static_cast<size_t>(tau * 6 * kRate); ++k) {
        float t = T(k);
        // The pitch climbs from f0 to 3.5 times f0 over the bubble's life, 400 Hz to 1400 Hz for
        // instance. Phase is summed step by step because the frequency changes; multiplying
        // frequency by time would bend the pitch wrongly.
        phase += kTwoPi * f0 * (1 + 2.5f * t / (tau * 6)) / kRate;
        s[start + k] += amp * std::sin(phase) * Decay(t, tau) * Attack(t, 0.002f);
    }
}

// Folds the tail beyond `seconds` over the start, so the clip loops without a click.
Samples Loopable(const Samples& s, float seconds, float fade) {
    // The input must hold at least `seconds` of sound, and `fade` more for a full blend. For 2.0
    // and 0.3 that is 88200 samples plus 13230.
    size_t n = static_cast<size_t>(seconds * kRate), x = static_cast<size_t>(fade * kRate);
    Samples out(s.begin(), s.begin() + n);
    for (size_t i = 0; i < x && n + i < s.size(); ++i) {
        // At i = 0 the output is purely s[n], the sample that naturally follows the clip's last
        // one, so the jump back continues the wave. By the end of the fade only the original start
        // is left.
        float w = static_cast<float>(i) / x;
        out[i] = out[i] * w + s[n + i] * (1 - w);
    }
    return out;
}

Samples Click() {
    Samples s = Make(0.08f);
    Noise n(1);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // The tone drops from 1500 Hz to 1020 Hz over the 0.08 seconds, with a much shorter burst
        // of noise as the tick at its front.
        phase += kTwoPi * (1500 - 6000 * t) / kRate;
        s[i] = std::sin(phase) * Decay(t, 0.015f) + 0.3f * n.Bipolar() * Decay(t, 0.002f);
    }
    return s;
}

Samples Pop() {
    Samples s = Make(0.14f);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // Pitch falls quickly from 950 Hz towards 250 Hz.
        phase += kTwoPi * (250 + 700 * Decay(t, 0.05f)) / kRate;
        s[i] = std::sin(phase) * Attack(t, 0.003f) * Decay(t, 0.04f);
    }
    return s;
}

// Sand giving way: band-passed noise in short grains over a soft thump.
Samples Dig() {
    Samples s = Make(0.35f);
    Noise n(2);
    // Both are low-passes. Subtracting the 500 Hz one from the 2500 Hz one's output leaves roughly
    // the band between them.
    LowPass lp(2500), hp(500);
    struct Grain {
        float at, len, amp;
    };
    // The random grains are drawn before any noise sample. Values in braces are evaluated left to
    // right, so each grain takes its start, length and strength in that order. The latest ends by
    // 0.30 s, inside the clip.
    std::vector<Grain> grains;
    for (int g = 0; g < 14; ++g)
        grains.push_back({n.Range(0, 0.25f), n.Range(0.02f, 0.05f), n.Range(0.4f, 1)});
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        float low = lp(n.Bipolar());
        float band = low - hp(low);
        // A floor of 0.15 keeps some sand audible between grains. Each grain adds half a sine,
        // zero at both ends, so it enters and leaves without a click.
        float g = 0.15f;
        for (auto& gr : grains)
            if (t >= gr.at && t < gr.at + gr.len)
                g += gr.amp * std::sin(3.14159f * (t - gr.at) / gr.len);
        float thump = 0.5f * std::sin(kTwoPi * 110 * t) * Decay(t, 0.04f);
        s[i] = (band * g * 2.2f + thump) * Attack(t, 0.005f) * Decay(t, 0.18f);
    }
    return s;
}

// Running water: soft brown noise with a slow gurgle and bubbles; loops.
Samples WaterFlowing() {
    // The buffer is longer than the clip by the fade, which Loopable blends into the start. The
    // gurgle doesn't complete whole cycles in 2 seconds, so the loop relies on that blend.
    const float length = 2.0f, fade = 0.3f;
    Samples s = Make(length + fade);
    Noise n(3);
    LowPass lp(800);
    float brown = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // Summing noise gives it its low rumble; the factor 0.98 leaks a little away each sample
        // so the sum can't drift off.
        brown = 0.98f * brown + 0.02f * n.Bipolar() * 8;
        float gurgle =
            0.65f + 0.35f * std::sin(kTwoPi * 1.3f * t) * std::sin(kTwoPi * 0.7f * t + 1);
        s[i] = lp(brown) * gurgle;
    }
    for (int b = 0; b < 22; ++b)
        AddBubble(s, n.Range(0, length + fade - 0.2f), n.Range(350, 900), 0.25f,
                  n.Range(0.03f, 0.06f));
    return Loopable(s, length, fade);
}

// Water on lava: hiss with crackles.
Samples Sizzle() {
    Samples s = Make(1.2f);
    Noise n(4);
    LowPass lp(3000), flutter(8);
    float crackle = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        float w = n.Bipolar();
        float hiss = w - lp(w);
        // At 0.002 per sample about 88 crackles start each second, and each halves in roughly 86
        // samples, or 2 ms. The extra draw happens only when one starts, so changing the chance
        // alters all the noise after it.
        if (n.Unit() < 0.002f) crackle = n.Range(0.5f, 1.0f);
        crackle *= 0.992f;
        float env = Attack(t, 0.03f) * (1 - Smoothstep(0.8f, 1.2f, t));
        float wobble = 0.7f + 0.6f * flutter(n.Bipolar());
        s[i] = (0.5f * hiss * wobble + crackle * n.Bipolar()) * env;
    }
    return s;
}

Samples Splash() {
    Samples s = Make(0.45f);
    Noise n(5);
    LowPass lp(4000);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // The filter closes from 4000 Hz towards 500 Hz, so the splash begins bright and ends
        // dull.
        lp.SetCutoff(500 + 3500 * Decay(t, 0.08f));
        s[i] = lp(n.Bipolar()) * Attack(t, 0.005f) * Decay(t, 0.12f);
    }
    for (int b = 0; b < 5; ++b)
        AddBubble(s, n.Range(0.02f, 0.25f), n.Range(500, 1100), 0.3f, 0.03f);
    return s;
}

Samples Star() {
    Samples s = Make(0.6f);
    // The weights give the base tone and its third partial, leaving out the second. The other note
    // enters 0.05 s later and five semitones higher.
    AddTone(s, 0, Midi(91), 0.6f, 0.25f, 0.002f, {1.0f, 0.0f, 0.25f});
    AddTone(s, 0.05f, Midi(96), 0.45f, 0.18f, 0.002f, {1.0f, 0.0f, 0.2f});
    return s;
}

// C major arpeggio up to a held chord, on a bell-like tone.
Samples LevelComplete() {
    Samples s = Make(2.2f);
    const std::vector<float> bell{1.0f, 0.4f, 0.15f};
    const int notes[4] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) AddTone(s, 0.11f * k, Midi(notes[k]), 0.5f, 0.35f, 0.004f, bell);
    for (int k = 0; k < 4; ++k) AddTone(s, 0.48f, Midi(notes[k]), 0.32f, 0.9f, 0.01f, bell);
    // A triangle pad joins at the chord's start, playing its three lowest notes an octave down.
    // Its time is counted from 0.48 s, so the attack hides the triangle's start at full height.
    for (size_t i = static_cast<size_t>(0.48f * kRate); i < s.size(); ++i) {
        float t = T(i) - 0.48f;
        float pad = 0;
        for (int k = 0; k < 3; ++k) pad += Triangle(kTwoPi * Midi(notes[k] - 12) * t);
        s[i] += 0.08f * pad * Attack(t, 0.08f) * Decay(t, 0.8f);
    }
    AddTone(s, 0.55f, Midi(96), 0.2f, 0.2f, 0.002f, {1.0f});
    AddTone(s, 0.72f, Midi(100), 0.16f, 0.2f, 0.002f, {1.0f});
    return s;
}

// Two friendly toots, then the engine revs up and fades into the distance.
Samples CarDriveOff() {
    Samples s = Make(2.5f);
    Noise n(6);
    LowPass engineTone(600), rumble(200);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // Engine pitch rises from 45 Hz to 95 Hz in 1.6 seconds, then sags to 87 Hz. Phase is
        // accumulated so that neither the sweep nor the random jitter makes the wave jump.
        float f = 45 + 50 * Smoothstep(0, 1.6f, t) - 8 * Smoothstep(1.6f, 2.5f, t);
        phase += kTwoPi * f * (1 + 0.01f * n.Bipolar()) / kRate;
        float wave = 0;
        for (int h = 1; h <= 6; ++h) wave += std::sin(phase * h) / h;
        float env = Attack(t, 0.1f) * (1 - Smoothstep(0.8f, 2.5f, t));
        s[i] = (engineTone(wave) * 0.9f + rumble(n.Bipolar()) * 0.6f) * env;
    }
    // The toots are added on top of the engine, which is already running from the first sample: 0
    // to 0.12 s and 0.2 to 0.32 s. tanh flattens the peaks of the two-note mix for a harsher horn.
    for (float at : {0.0f, 0.2f})
        for (size_t k = 0; k < static_cast<size_t>(0.12f * kRate); ++k) {
            size_t i = static_cast<size_t>(at * kRate) + k;
            float t = T(k);
            float horn = std::sin(kTwoPi * 440 * t) + 0.7f * std::sin(kTwoPi * 554 * t);
            horn = std::tanh(horn * 1.5f);
            s[i] += 0.35f * horn * Attack(t, 0.01f) * (1 - Smoothstep(0.09f, 0.12f, t));
        }
    return s;
}

// Eight bars at 120 beats a minute over C, Am, F, G: a soft pad, a plucked bass and a
// pentatonic arpeggio, with a quiet shaker. Tails wrap round, so it loops seamlessly.
Samples Music() {
    // A bar lasts 2 seconds, so the piece is 16 seconds long, the length its recipe gives. Each of
    // the four chords holds two bars, or 4 seconds.
    const float beat = 0.5f, bar = 4 * beat, length = 8 * bar;
    Samples s = Make(length);
    const int roots[4] = {48, 45, 41, 43};  // C3, A2, F2, G2
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int pattern[8] = {0, 2, 1, 2, 3, 2, 1, 4};
    const bool rest[8] = {false, false, false, true, false, false, false, false};
    Noise n(7);
    for (int c = 0; c < 4; ++c) {
        float start = c * 2 * bar;
        // Pad: the chord, swelling in and out over its two bars.
        float pitch[3];
        for (int k = 0; k < 3; ++k) pitch[k] = Midi(chords[c][k]);
        for (size_t i = static_cast<size_t>(start * kRate);
             i < static_cast<size_t>((start + 2 * bar) * kRate); ++i) {
            // The swell follows the time within the chord, while the tone's phase below follows
            // the time in the whole piece. The envelope moves between 0.2 and 1, so the pad never
            // falls silent between chords.
            float t = T(i) - start;
            float env =
                Smoothstep(0, 0.6f, t) * (1 - Smoothstep(2 * bar - 0.6f, 2 * bar, t)) * 0.8f + 0.2f;
            float v = 0;
            for (int k = 0; k < 3; ++k) v += Triangle(kTwoPi * pitch[k] * T(i));
            s[i] += 0.05f * v * env;
        }
        for (int b = 0; b < 2; ++b) {
            float barStart = start + b * bar;
            // Bass notes fall on the first and third beats of each bar.
            for (int q = 0; q < 4; q += 2)
                AddTone(s, barStart + q * beat, Midi(roots[c]), 0.3f, 0.35f, 0.005f, {1.0f, 0.3f},
                        true);
            for (int e = 0; e < 8; ++e) {
                // Only the second bar of each chord leaves out its fourth eighth note, so the two
                // bars differ.
                if (rest[e] && b == 1) continue;
                // The pattern picks from the chord an octave up, its lowest note two octaves up,
                // and a tone two semitones above its top note. For C these are 72, 76, 79, 84 and
                // 81, played as 72, 79, 76, 79, 84, 79, 76, 81.
                int tones[5] = {chords[c][0] + 12, chords[c][1] + 12, chords[c][2] + 12,
                                chords[c][0] + 24, chords[c][2] + 12 + 2};
                AddTone(s, barStart + e * beat / 2, Midi(tones[pattern[e]]), 0.12f, 0.3f, 0.004f,
                        {1.0f, 0.3f}, true);
            }
        }
    }
    // Shaker on the off-beats.
    LowPass lp(6000);
    for (int e = 0; e < 8 * 8; ++e) {
        if (e % 2 == 0) continue;
        size_t start = static_cast<size_t>(e * beat / 2 * kRate);
        for (size_t k = 0; k < static_cast<size_t>(0.05f * kRate) && start + k < s.size(); ++k) {
            float w = n.Bipolar();
            s[start + k] += 0.05f * (w - lp(w)) * Decay(T(k), 0.012f);
        }
    }
    return s;
}

// A wooden wheel on its axle: a knock for each paddle over a low creak; loops.
Samples WheelTurn() {
    const float length = 1.2f;
    Samples s = Make(length);
    Noise n(8);
    LowPass body(900), creakTone(400);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = T(i);
        // The creak swells five times a second, which makes six whole swells in 1.2 seconds, so
        // its loudness meets itself at the loop point. A new length has to keep that number whole.
        float creak = creakTone(n.Bipolar()) * (0.5f + 0.5f * std::sin(kTwoPi * 5.0f * t));
        s[i] = 0.35f * creak;
    }
    for (int k = 0; k < 6; ++k) {
        // Six knocks 0.2 seconds apart. The gap from the last one to the loop's first is the same,
        // so the rhythm runs on over the seam.
        size_t start = static_cast<size_t>(k * length / 6 * kRate);
        for (size_t j = 0; j < static_cast<size_t>(0.06f * kRate) && start + j < s.size(); ++j) {
            float t = T(j);
            float knock = body(n.Bipolar()) * 2 + std::sin(kTwoPi * 180 * t);
            s[start + j] += 0.8f * knock * Attack(t, 0.002f) * Decay(t, 0.015f);
        }
    }
    return s;
}

// A theme opens: a rising fanfare of fifths and a bright held chord.
Samples ThemeUnlock() {
    Samples s = Make(1.8f);
    const std::vector<float> brass{1.0f, 0.6f, 0.35f, 0.2f};
    const int notes[5] = {67, 72, 74, 79, 84};
    // The five notes start 0.09 seconds apart, the last at 0.36 s, before the chord enters at 0.5
    // s. The chord's slower attack softens its entry.
    for (int k = 0; k < 5; ++k) AddTone(s, 0.09f * k, Midi(notes[k]), 0.45f, 0.22f, 0.006f, brass);
    for (int note : {72, 76, 79, 84}) AddTone(s, 0.5f, Midi(note), 0.3f, 0.7f, 0.02f, brass);
    AddTone(s, 0.62f, Midi(96), 0.18f, 0.3f, 0.002f, {1.0f});
    return s;
}

struct Recipe {
    // Length reports this without synthesising anything, and Get cuts or pads the samples to it.
    // For a looping clip it is the length after the fold: 2.0 for the water, not the 2.3
    // generated.
    float length;  // must match what the generator makes
    float peak;    // loudness after normalising
    std::function<Samples()> make;
};

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes{
        {"click", {0.08f, 0.5f, Click}},
        {"pop", {0.14f, 0.6f, Pop}},
        {"dig", {0.35f, 0.7f, Dig}},
        {"water_flowing", {2.0f, 0.55f, WaterFlowing}},
        {"sizzle", {1.2f, 0.55f, Sizzle}},
        {"splash", {0.45f, 0.6f, Splash}},
        {"star", {0.6f, 0.6f, Star}},
        {"level_complete", {2.2f, 0.75f, LevelComplete}},
        {"car_drive_off", {2.5f, 0.7f, CarDriveOff}},
        {"music", {16.0f, 0.5f, Music}},
        {"wheel_turn", {1.2f, 0.5f, WheelTurn}},
        {"theme_unlock", {1.8f, 0.7f, ThemeUnlock}},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& AudioClips::Names() {
    // Built once from a sorted map, so the names come in alphabetical order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, r] : Recipes()) out.push_back(name);
        return out;
    }();
    return names;
}

bool AudioClips::Has(const std::string& name) {
    return Recipes().count(name) > 0;
}

float AudioClips::Length(const std::string& name) {
    auto it = Recipes().find(name);
    return it == Recipes().end() ? 0.0f : it->second.length;
}

std::shared_ptr<const AudioClip> AudioClips::Get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> made;
    // A clip is synthesised at most once, and later calls share the same immutable object. The
    // first request bears the whole cost, so a caller that minds the delay should ask early. An
    // unknown name gives null and is not stored.
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto recipe = Recipes().find(name);
    if (recipe == Recipes().end()) return nullptr;
    Samples s = recipe->second.make();
    s.resize(static_cast<size_t>(recipe->second.length * kRate), 0.0f);
    // A tiny start value instead of 0 keeps the gain finite if a generator returns silence.
    float peak = 1e-6f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples.resize(s.size());
    // Scales the loudest sample to the recipe's peak: with a raw peak of 2.0 and a target of 0.5
    // the gain is 0.25. Generators may therefore exceed 1 freely. The clamp below keeps rounding
    // errors within the 16-bit range.
    float gain = recipe->second.peak / peak;
    for (size_t i = 0; i < s.size(); ++i)
        clip->samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767));
    made[name] = clip;
    return clip;
}

}  // namespace sluice
