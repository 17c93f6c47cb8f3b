#pragma once

#include <clipper.hpp>
#include <memory>
#include <vector>

#include "platform/engine/FieldsFwd.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsEventSink.h"
#include "platform/render/RenderList.h"
#include "platform/terrain/ClipShape.h"
#include "platform/terrain/SandPolygon.h"
#include "platform/terrain/SandRect.h"

namespace sluice {

// Destructible sand: square blocks on a grid whose lower-left corner is the node's world x, y
// (Origin). Each block keeps its sand as integer polygons, a mesh and one-sided chain colliders;
// Cut subtracts a shape and rebuilds the blocks it touches. Collisions use terrain-local x, y
// (world minus Origin) and ignore the node's rotation and scale; drawing tilts only the sand's
// depth with the node's rotation, so a small tilt about x shows the top faces. The fields are read
// on first use (at the latest on the first frame).
class SandTerrain : public Drawable, public PhysicsEventSink {
  public:
    SandTerrain();
    ~SandTerrain() override;
    static void Declare(Fields<SandTerrain>& f);
    // Every block costs memory and a rebuild when cut; a level of 10000 is some 100 screens.
    static constexpr int MaxBlocks = 10000;

    // Edge of one block, world units. Each cut rebuilds the blocks it reaches and their
    // neighbours' collider sides; one-unit blocks measured cheapest for 1.2-wide digging.
    float blockSize = 1.0f;
    int columns = 10;
    int rows = 18;
    // Initial sand, terrain-local. With neither, the whole grid is sand.
    std::vector<SandRect> rectangles;
    std::vector<SandPolygon> polygons;
    float friction = 0.2f;
    float bounciness = 0;
    Color color{0.80f, 0.62f, 0.38f, 1};      // the front face (drawn with texture "sand")
    Color sideColor{0.93f, 0.80f, 0.56f, 1};  // the depth faces, lightest where they face up
    float thickness = 2.0f;                   // depth of the sand, world units
    int sortingOrder = 0;

    Vec2 Origin() const;
    // Subtracts the shape from the blocks it may overlap; true when that removed more pieces of
    // sand than it made. The completion flag has no effect.
    bool Cut(ClipShape& shape, bool checkCompletion = false);
    int PolygonCount();        // pieces of sand over all blocks (holes not counted)
    bool IsSolid(Vec2 local);  // whether a terrain-local point lies in the sand
    float Width() const { return columns * blockSize; }
    float Height() const { return rows * blockSize; }
    // One block's sand: outlines counter-clockwise, holes clockwise, integer scale.
    const ClipperLib::Paths& BlockPaths(int column, int row);

    void Draw(RenderList& list) override;
    bool WantsPhysicsEvents() const override { return false; }

    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Impl;
    void EnsureBuilt();
    void RebuildBlock(int column, int row);
    void RebuildChains(int column, int row);
    std::unique_ptr<Impl> impl;
};

}  // namespace sluice
