#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "TestShapes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SurfacePresenter.h"
#include "platform/terrain/SandTerrain.h"
#include "platform/terrain/TerrainComponents.h"

namespace sluice::test {
namespace {

// Sand drawn by SDL's software renderer through a camera, against a background no sand pixel
// can have: every pixel whose neighbourhood is all sand must show sand, blocks' borders included.
class SandDrawScene {
  public:
    static constexpr int kW = 540, kH = 960;
    const Color kBackground{1, 0, 1, 1};

    SandDrawScene(Vec3 cameraAt, float tilt) {
        EngineConfig config;
        config.screenWidth = kW;
        config.screenHeight = kH;
        auto registry = std::make_unique<ComponentRegistry>();
        RegisterRenderComponents(*registry);
        RegisterTerrainComponents(*registry);
        engine = std::make_unique<Engine>(config, std::move(registry));
        Scene& scene = engine->GetActiveScene();
        Node* cam = scene.CreateNode("Main Camera");
        cam->localPosition = cameraAt;
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 8.889f;
        camera->backgroundColor = kBackground;
        Node* n = scene.CreateNode("Sand");
        n->localPosition = {-5, -6.5f, 0};
        n->localRotation = Quat::Euler(tilt, 0, 0);
        sand = n->AddComponent<SandTerrain>();
        sand->columns = 10;
        sand->rows = 14;
    }

    void Draw() {
        engine->Frame(1.0f / 60);
        presenter.Draw(*engine);
    }

    // Pixels showing the background although the sand covers the pixel and a pixel's width
    // around it; the first few are described in `where`.
    int Holes(std::string& where) {
        int holes = 0;
        float unitsPerPixel = 2 * camera->orthographicSize / kH;
        Vec2 origin = sand->Origin();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Vec3 w = camera->ScreenToWorldPoint({x + 0.5f, y + 0.5f, 10});
                Vec2 local = w.XY() - origin;
                bool inside = true;
                for (Vec2 d : {Vec2{0, 0}, Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1},
                               Vec2{-1, -1}, Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}})
                    inside = inside && sand->IsSolid(local + d * (1.5f * unitsPerPixel));
                if (!inside) continue;
                Color c = presenter.PixelAt(x, y);
                if (std::fabs(c.r - 1) < 0.05f && c.g < 0.05f && std::fabs(c.b - 1) < 0.05f) {
                    if (++holes <= 5)
                        where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        return holes;
    }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    SandTerrain* sand = nullptr;
    SurfacePresenter presenter{kW, kH};
};

// Random tunnels leave blocks partly filled on both sides of many borders; the camera stands at
// heights that put the borders at every fraction of a pixel.
TEST(SandTerrainDrawTest, NoBackgroundShowsBetweenTwoFilledBlocks) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.3f, 9.7f), y(0.3f, 13.7f);
    for (float cameraY : {0.0f, -0.37f, 0.51f, 1.13f}) {
        for (float tilt : {0.0f, 8.0f}) {
            SandDrawScene scene({0, cameraY, -10}, tilt);
            for (int i = 0; i < 14; ++i) {
                Vec2 a{x(random), y(random)}, b{x(random), y(random)};
                RingShape cut(Capsule(a, b, 0.6f));
                scene.sand->Cut(cut);
            }
            scene.Draw();
            std::string where;
            EXPECT_EQ(scene.Holes(where), 0)
                << "camera y " << cameraY << ", tilt " << tilt << ":" << where;
        }
    }
}

}  // namespace
}  // namespace sluice::test
