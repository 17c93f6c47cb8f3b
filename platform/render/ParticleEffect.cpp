/*
 * Simulates and draws short effects made of textured quads, each described by a named preset. Play
 * seeds the random generator and emits the burst; Update then emits at the preset's rate, moves
 * the particles and removes the expired ones, and Draw turns the rest into quads. Particles live
 * in world units, or in layout units with y up when the node sits under a ScreenSpace, and only
 * Draw converts those to pixels. Each step looks the preset up again by name, so a changed name
 * also affects particles already in flight.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/ScreenSpace.h"
#include "platform/render/Shapes.h"

namespace sluice {

namespace {

// Layout units of a canvas per world unit, for effects placed on the user interface.
constexpr float kLayoutUnitsPerWorldUnit = 100.0f;

// The recipe of one effect, with lengths in world units; Emit and Update scale them to the effect.
// A Min/Max pair bounds a value drawn evenly for each particle.
struct Preset {
    std::string texture;
    int burst = 10;
    float rate = 0;      // particles a second while emitting after the burst
    float emitTime = 0;  // seconds of that emission
    float lifeMin = 1, lifeMax = 1;
    float speedMin = 1, speedMax = 2;
    // The spread goes to both sides of the angle: 90 and 30 give directions from 60 to 120
    // degrees.
    float angle = 90, spread = 30;  // degrees; 90 is up
    float gravity = 0;              // units/s², up positive
    float drag = 0;                 // 1/s
    float sizeMin = 0.2f, sizeMax = 0.3f;
    float endSize = 1;  // size factor at the end of life
    float startAlpha = 1, endAlpha = 0;
    float spinMax = 0;  // degrees a second, either way
    float flutter = 0;  // sideways sway, units/s
    float emitRadius = 0;
    bool additive = false;
    std::vector<Color> palette{{1, 1, 1, 1}};
};

// Built on the first call and constant afterwards, so the references Find returns stay valid.
const std::map<std::string, Preset>& Presets() {
    static const std::map<std::string, Preset> presets = [] {
        std::map<std::string, Preset> p;
        Preset confetti;
        confetti.texture = "confetti";
        confetti.burst = 70;
        confetti.lifeMin = 2.6f, confetti.lifeMax = 3.6f;
        confetti.speedMin = 7, confetti.speedMax = 12;
        confetti.spread = 35;
        confetti.gravity = -9;
        confetti.drag = 1.6f;
        confetti.sizeMin = 0.22f, confetti.sizeMax = 0.32f;
        confetti.startAlpha = 1, confetti.endAlpha = 0.6f;
        confetti.spinMax = 720;
        confetti.flutter = 1.5f;
        confetti.palette = {{1.0f, 0.42f, 0.6f, 1}, {1.0f, 0.84f, 0.25f, 1},
                            {0.3f, 0.8f, 1.0f, 1},  {0.45f, 0.9f, 0.45f, 1},
                            {1.0f, 0.6f, 0.2f, 1},  {0.7f, 0.5f, 1.0f, 1}};
        p["confetti"] = confetti;

        Preset smoke;
        smoke.texture = "soft_circle";
        smoke.burst = 2;
        // At a density of 1 this adds about 28 particles over the 2 seconds, on top of the burst
        // of 2.
        smoke.rate = 14, smoke.emitTime = 2.0f;
        smoke.lifeMin = 1.4f, smoke.lifeMax = 2.0f;
        smoke.speedMin = 0.5f, smoke.speedMax = 1.1f;
        smoke.angle = 100, smoke.spread = 25;
        smoke.gravity = 0.5f;
        smoke.drag = 0.6f;
        smoke.sizeMin = 0.35f, smoke.sizeMax = 0.5f;
        smoke.endSize = 3.0f;
        smoke.startAlpha = 0.55f;
        smoke.palette = {{0.55f, 0.55f, 0.58f, 1}, {0.7f, 0.7f, 0.72f, 1}};
        p["smoke"] = smoke;

        Preset splash;
        splash.texture = "circle";
        splash.burst = 16;
        splash.lifeMin = 0.45f, splash.lifeMax = 0.8f;
        splash.speedMin = 2.5f, splash.speedMax = 5;
        splash.spread = 60;
        splash.gravity = -14;
        splash.drag = 0.3f;
        splash.sizeMin = 0.1f, splash.sizeMax = 0.18f;
        splash.endSize = 0.5f;
        splash.startAlpha = 0.95f;
        splash.palette = {{0.45f, 0.75f, 1.0f, 1}, {0.7f, 0.9f, 1.0f, 1}};
        p["splash"] = splash;

        Preset steam;
        steam.texture = "soft_circle";
        steam.burst = 4;
        steam.rate = 22, steam.emitTime = 0.9f;
        steam.lifeMin = 0.8f, steam.lifeMax = 1.3f;
        steam.speedMin = 0.8f, steam.speedMax = 1.6f;
        steam.spread = 20;
        steam.gravity = 0.8f;
        steam.drag = 1.0f;
        steam.sizeMin = 0.2f, steam.sizeMax = 0.3f;
        steam.endSize = 3.5f;
        steam.startAlpha = 0.6f;
        steam.palette = {{1, 1, 1, 1}, {0.9f, 0.92f, 0.95f, 1}};
        p["steam"] = steam;

        Preset stars;
        stars.texture = "spark";
        stars.burst = 14;
        stars.lifeMin = 0.55f, stars.lifeMax = 0.95f;
        stars.speedMin = 2, stars.speedMax = 4.5f;
        stars.spread = 180;
        stars.gravity = -2;
        stars.drag = 2.5f;
        stars.sizeMin = 0.3f, stars.sizeMax = 0.45f;
        stars.endSize = 0.1f;
        stars.spinMax = 180;
        stars.palette = {{1.0f, 0.86f, 0.3f, 1}, {1, 1, 0.85f, 1}};
        p["stars"] = stars;

        // Starts as a copy of stars, so a change to the motion above changes this effect too.
        Preset sparkle = stars;
        sparkle.texture = "soft_circle";
        sparkle.additive = true;
        sparkle.palette = {{1, 1, 1, 1}};
        p["sparkle"] = sparkle;

        // One unmoving ring that grows from 0.3 to 1.5 units across in half a second while it
        // fades.
        Preset ripple;
        ripple.texture = "ring";
        ripple.burst = 1;
        ripple.lifeMin = ripple.lifeMax = 0.5f;
        ripple.speedMin = ripple.speedMax = 0;
        ripple.sizeMin = ripple.sizeMax = 0.3f;
        ripple.endSize = 5;
        ripple.startAlpha = 0.9f;
        p["ripple"] = ripple;
        return p;
    }();
    return presets;
}

// Gives a usable preset for an unknown name too. The last name reported is remembered because
// Update and Draw look the preset up every frame and would otherwise repeat the error each time.
const Preset& Find(const std::string& name) {
    auto it = Presets().find(name);
    if (it != Presets().end()) return it->second;
    static std::string reported;
    if (reported != name) {
        reported = name;
        Log::Error("Unknown particle preset '" + name + "': playing \"splash\" instead");
    }
    return Presets().at("splash");
}

// Draws a random number even when lo equals hi, so a fixed value in a preset doesn't shift the
// draws that follow.
float Range(std::mt19937& r, float lo, float hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<float>(0.0f, 1.0f)(r);
}

}  // namespace

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

float ParticleEffect::UnitScale() const {
    return GetNode().GetComponentInParent<ScreenSpace>() ? kLayoutUnitsPerWorldUnit : 1.0f;
}

// Where new particles start, in the units they are simulated in. On a canvas with 2 pixels per
// unit, pixel (300, 400) becomes (150, -200); Draw reverses both the scaling and the flip.
Vec2 ParticleEffect::EmitterPosition() const {
    if (auto* space = GetNode().GetComponentInParent<ScreenSpace>()) {
        // Layout units with y up, so the presets' "up" and gravity mean the same on the screen.
        Vec2 px = space->NodeToScreen(GetNode());
        float k = space->UnitsToPixels();
        return {px.x / k, -px.y / k};
    }
    return GetNode().GetPosition().XY();
}

// Restarts the emission but keeps particles from an earlier play, which live out their time.
void ParticleEffect::Play() {
    // The same effect plays the same way every run: one seed per play.
    random.seed(1234567u + static_cast<unsigned>(plays++) * 7919u);
    playing = true;
    emitting = true;
    emitClock = 0;
    emitCarry = 0;
    const Preset& p = Find(preset);
    // Lower texture quality also thins the effects: fewer sprites to fill on a small device.
    int burst = count > 0 ? count : p.burst;
    // A burst never thins out to nothing: at a density of 0.3, 70 particles become 21, and a
    // single one, which would round to 0, stays 1.
    Emit(burst > 0 ? std::max(1, static_cast<int>(
                                     std::lround(burst * QualitySettings::ParticleDensity())))
                   : 0);
}

// Ends the emission only: Update and Draw don't look at playing, so particles in flight finish
// normally. Clear removes them at once.
void ParticleEffect::Stop() {
    playing = false;
    emitting = false;
}

void ParticleEffect::Clear() {
    particles.clear();
}

// Adds n particles at the emitter's present place; they keep their own positions from then on and
// don't follow the node. The order of the random draws is part of the result: adding or moving one
// changes how every effect looks for a given seed.
void ParticleEffect::Emit(int n) {
    const Preset& p = Find(preset);
    float unit = UnitScale() * scale;
    Vec2 origin = EmitterPosition();
    for (int i = 0; i < n; ++i) {
        Particle q;
        float a = (p.angle + Range(random, -p.spread, p.spread)) * kDeg2Rad;
        float speed = Range(random, p.speedMin, p.speedMax) * unit;
        float offset = Range(random, 0, p.emitRadius) * unit;
        float oa = Range(random, 0, 6.2831853f);
        q.position = origin + Vec2(std::cos(oa), std::sin(oa)) * offset;
        q.velocity = Vec2(std::cos(a), std::sin(a)) * speed;
        q.life = Range(random, p.lifeMin, p.lifeMax);
        q.size = Range(random, p.sizeMin, p.sizeMax) * unit;
        q.angle = Range(random, 0, 360);
        q.spin = Range(random, -p.spinMax, p.spinMax);
        q.phase = Range(random, 0, 6.2831853f);
        // The palette must hold at least one colour, or size() - 1 would wrap around.
        Color base =
            p.palette[std::uniform_int_distribution<size_t>(0, p.palette.size() - 1)(random)];
        q.color = {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
        particles.push_back(q);
    }
}

void ParticleEffect::Update() {
    float dt = GetTime().deltaTime;
    // With no game time passing, the particles freeze in place and Draw goes on showing them.
    if (dt <= 0) return;
    const Preset& p = Find(preset);
    float unit = UnitScale() * scale;
    if (emitting) {
        float emitFor = duration > 0 ? duration : p.emitTime;
        emitClock += dt;
        if (p.rate > 0 && (loop || emitClock <= emitFor)) {
            // Carries the fraction of a particle over between frames: 22 a second at 60 frames a
            // second is 0.367 a frame, so the third frame emits one and keeps 0.1. Without the
            // carry, none would ever come.
            emitCarry += p.rate * QualitySettings::ParticleDensity() * dt;
            int n = static_cast<int>(emitCarry);
            emitCarry -= n;
            Emit(n);
        }
        // For a preset with only a burst emitFor is 0 unless duration is set, so this ends the
        // emission in the first update.
        if (!loop && emitClock > emitFor) emitting = false;
    }
    for (Particle& q : particles) {
        q.age += dt;
        q.velocity.y += p.gravity * unit * dt;
        // The floor stops a long frame from reversing the motion: drag 2.5 over 0.5 s would give a
        // factor of -0.25.
        q.velocity = q.velocity * std::max(0.0f, 1.0f - p.drag * dt);
        // The sway is added to the position step and not to the velocity, so it doesn't build up;
        // the random phase keeps particles from swaying in unison.
        float sway = p.flutter > 0 ? std::sin(q.age * 5.0f + q.phase) * p.flutter * unit : 0.0f;
        q.position += (q.velocity + Vec2(sway, 0)) * dt;
        q.angle += q.spin * dt;
    }
    // Removing particles at the end of their life keeps age / life below 1 in Draw.
    std::erase_if(particles, [](const Particle& q) { return q.age >= q.life; });
    if (!emitting && particles.empty()) playing = false;
}

void ParticleEffect::Draw(RenderList& list) {
    if (particles.empty()) return;
    const Preset& p = Find(preset);
    auto* space = GetNode().GetComponentInParent<ScreenSpace>();
    float k = space ? space->UnitsToPixels() : 1.0f;
    RenderList::Item& item = space ? list.Add(RenderList::Layer::Screen,
                                              space->ScreenSortingOrder() + sortingOrder, p.texture)
                                   : list.Add(RenderList::Layer::World, sortingOrder, p.texture);
    if (p.additive) item.blend = RenderList::Blend::Additive;
    for (const Particle& q : particles) {
        float t = q.age / q.life;
        // Half the edge length, as the corners lie that far to each side of the centre: size 0.2
        // with endSize 3.5 at mid-life gives 0.2 × 2.25 × 0.5 = 0.225.
        float size = q.size * (1 + (p.endSize - 1) * t) * 0.5f;
        Color c = q.color;
        c.a *= p.startAlpha + (p.endAlpha - p.startAlpha) * t;
        float ca = std::cos(q.angle * kDeg2Rad) * size, sa = std::sin(q.angle * kDeg2Rad) * size;
        // Confetti is a strip, not a square.
        float stretch = p.texture == "confetti" ? 1.5f : 1.0f;
        // The quad's two half-axes, at right angles to each other and turned by the particle's
        // angle.
        Vec2 ax{ca, sa}, ay{-sa * stretch, ca * stretch};
        Vec2 corners[4] = {q.position - ax + ay, q.position + ax + ay, q.position + ax - ay,
                           q.position - ax - ay};
        Vec3 out[4];
        // On a canvas the y-up layout units become pixels with y down, undoing EmitterPosition; in
        // the world the corners are used as they are.
        for (int i = 0; i < 4; ++i)
            out[i] = space ? Vec3(corners[i].x * k, -corners[i].y * k, 0) : Vec3(corners[i], 0);
        Shapes::Quad(item, out, c);
    }
}

// Zero is allowed for count and duration because it selects the preset's own burst and emission
// time.
void ParticleEffect::Declare(Fields<ParticleEffect>& f) {
    f.Field("preset", &ParticleEffect::preset)
        .Field("color", &ParticleEffect::color)
        .Field("scale", &ParticleEffect::scale, Within{0, 1000})
        .Field("count", &ParticleEffect::count, Within{0, 10000})
        .Field("duration", &ParticleEffect::duration, Within{0, 3600})
        .Field("loop", &ParticleEffect::loop)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("sortingOrder", &ParticleEffect::sortingOrder, Within{-32768, 32767})
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop);
}

}  // namespace sluice
