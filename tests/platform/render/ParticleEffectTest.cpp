/*
 * Plays particle presets in a bare engine and checks how many particles are out, where they are
 * drawn and when they end. A small rig holds the engine, one node and its effect, and reads the
 * geometry straight from the render list, so no window or image is needed. Bursts put out their
 * particles at once and finish by themselves, while looping effects go on until stopped. Time
 * comes from the fixed frames given to the engine, which makes the runs repeatable.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace sluice {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The engine owns the scene, so node and effect are plain pointers that are valid as long as the
// rig lives.
struct Rig {
    Rig() : engine(EngineConfig{}, nullptr) {
        node = engine.GetActiveScene().CreateNode("Effect");
        effect = node->AddComponent<ParticleEffect>();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. Without it, 0.3 s could come out just
        // under 18 frames and be cut to 17.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
    }
    // Joins the vertices of the whole render list into one array, which is empty when nothing is
    // to be drawn.
    std::vector<Vertex2D> Vertices() {
        RenderList list;
        Renderer::Collect(engine, list);
        std::vector<Vertex2D> out;
        for (auto& item : list.Items())
            out.insert(out.end(), item.vertices.begin(), item.vertices.end());
        return out;
    }
    Engine engine;
    Node* node;
    ParticleEffect* effect;
};

TEST(ParticleEffects, ABurstPlaysAtItsNodeAndEndsByItself) {
    Rig rig;
    rig.effect->preset = "splash";
    rig.node->localPosition = {3, -2, 0};
    // A frame passes first to show that choosing a preset does not start the effect.
    rig.engine.Frame(kFrame);
    EXPECT_FALSE(rig.effect->IsPlaying());
    rig.effect->Play();
    EXPECT_TRUE(rig.effect->IsPlaying());
    // The whole burst is out as soon as Play returns, before another frame has run.
    EXPECT_EQ(rig.effect->ParticleCount(), 16);
    auto verts = rig.Vertices();
    ASSERT_FALSE(verts.empty());
    // The first corner may lie up to 0.3 from the node, which leaves room for the particle's size
    // and scatter.
    EXPECT_NEAR(verts[0].position.x, 3, 0.3f);
    EXPECT_NEAR(verts[0].position.y, -2, 0.3f);
    rig.Run(0.3f);
    EXPECT_TRUE(rig.effect->IsPlaying());
    rig.Run(1.0f);
    EXPECT_FALSE(rig.effect->IsPlaying());
    EXPECT_EQ(rig.effect->ParticleCount(), 0);
    EXPECT_TRUE(rig.Vertices().empty());
}

TEST(ParticleEffects, LoopingPlumesRunUntilStoppedThenFade) {
    Rig rig;
    rig.effect->preset = "smoke";
    rig.effect->loop = true;
    rig.effect->Play();
    // Longer than a smoke particle lasts, since the 3 seconds after Stop clear them. More than 10
    // at this point therefore means new ones keep coming.
    rig.Run(6);
    EXPECT_TRUE(rig.effect->IsPlaying());
    EXPECT_GT(rig.effect->ParticleCount(), 10);
    rig.effect->Stop();
    // Stop ends the playing state at once, even though particles are still in the air.
    EXPECT_FALSE(rig.effect->IsPlaying());
    int left = rig.effect->ParticleCount();
    EXPECT_GT(left, 0);  // what is out fades on its own
    rig.Run(3);
    EXPECT_EQ(rig.effect->ParticleCount(), 0);
}

TEST(ParticleEffects, PlaysTheSameWayEveryRunAndStopsOnPause) {
    // Builds a new rig for each run, so equal results cannot come from sharing an engine or an
    // effect.
    auto run = [] {
        Rig rig;
        rig.effect->preset = "confetti";
        rig.effect->Play();
        rig.Run(0.5f);
        return rig.Vertices();
    };
    auto a = run(), b = run();
    // Fatal, because the loop uses the indices of a to read b.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);

    Rig paused;
    paused.effect->preset = "stars";
    paused.effect->Play();
    // With the time scale at 0, the 300 frames that follow add no game time, so the burst must
    // stay as Play left it.
    paused.engine.GetTime().timeScale = 0;
    paused.Run(5);
    EXPECT_TRUE(paused.effect->IsPlaying());
    EXPECT_EQ(paused.effect->ParticleCount(), 14);
}

TEST(ParticleEffects, OnACanvasTheyDrawOnTheScreenLayer) {
    Rig rig;
    Node* canvas = rig.engine.GetActiveScene().CreateNode("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 3;
    rig.node->SetParent(canvas);
    rig.effect->preset = "stars";
    rig.effect->Play();
    RenderList list;
    Renderer::Collect(rig.engine, list);
    // The whole burst goes into one item. The check is fatal because the lines below read that
    // item.
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].layer, RenderList::Layer::Screen);
    // The effect's own order is added to the canvas's, so it can be placed among other things on
    // the same canvas.
    EXPECT_EQ(list.Items()[0].sortingOrder, 3 + rig.effect->sortingOrder);
    // The canvas's origin (its bottom-left) is the screen's bottom-left corner.
    EXPECT_NEAR(list.Items()[0].vertices[0].position.y, rig.engine.ScreenHeight(), 30);
}

TEST(ParticleEffects, AnUnknownPresetIsReportedAndPlaysASplash) {
    Rig rig;
    // The capture has to exist before Play, which is where the unknown name is reported.
    LogCapture log;
    rig.effect->preset = "fireworks";
    rig.effect->Play();
    EXPECT_TRUE(
        log.ContainsError("Unknown particle preset 'fireworks': playing \"splash\" instead"));
    // The same count as the splash burst in the first test.
    EXPECT_EQ(rig.effect->ParticleCount(), 16);
}

}  // namespace
}  // namespace sluice
