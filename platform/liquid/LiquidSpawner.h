#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"

namespace sluice {

class LiquidParticle;

// Makes a pool of liquid particles when it is created: `count` child nodes tagged particleTag,
// packed in rows from the bottom of the spawn box (centred on the spawner, local units). Draws
// every liquid of the scene as one blended surface per colour. Particles tagged "GreyWater" are
// held (kinematic) when made and again 2 s of real time after the spawner's first frame, if
// they still carry that tag.
class LiquidSpawner : public Drawable {
  public:
    static void Declare(Fields<LiquidSpawner>& f);
    // Beyond these a level costs seconds a frame, or more memory than a phone has.
    static constexpr int MaxCount = 2000;
    static constexpr int MaxSceneParticles = 4000;  // over every spawner of a scene
    static constexpr float MinRadius = 0.02f, MaxRadius = 2.0f;

    int count = 100;
    // Of each particle, world units.
    float radius = 0.15f;
    Vec2 spawnSize{2, 2};  // the box the particles are packed into
    std::string particleTag = "Metaball_liquid";
    Color fillColor{0.20f, 0.55f, 0.95f, 0.92f};
    float friction = 0;
    float bounciness = 0;
    float density = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    int sortingOrder = 1;  // above the sand (0), whose depth faces lie behind the liquid
    // Another drawable on the spawner's node draws these particles (a liquid with a look of its
    // own, such as glowing lava); the shared surface leaves them out.
    bool drawnApart = false;
    // (the particle's node, the node it touched) each time one of the particles starts touching
    // a collider.
    NodePairEvent onParticleCollision;

    void SetFillColor(Color c) { fillColor = c; }
    Color GetFillColor() const { return fillColor; }
    const std::vector<LiquidParticle*>& Particles() const { return particles; }
    int ActiveCount() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Draw(RenderList& list) override;

  private:
    Routine HoldGreyWater();
    void HoldTaggedGreyWater();
    std::vector<LiquidParticle*> particles;
};

}  // namespace sluice
