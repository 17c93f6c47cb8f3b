#pragma once

#include <vector>

#include "platform/render/RenderList.h"

namespace sluice {

// Turns a set of discs into one smooth blended surface: a density field sampled on a grid and
// cut at a threshold by marching squares, with a lighter rim along the edge. Keeps its scratch
// buffers between builds, so building every frame allocates nothing once warm.
class LiquidSurface {
  public:
    struct Disc {
        Vec2 centre;
        float radius;
    };
    struct Settings {
        float cellSize = 0.65f;   // grid step, in particle radii
        float influence = 2.4f;   // reach of one particle's density, in particle radii
        float threshold = 0.55f;  // density at the surface (one lone particle peaks at 1)
        float rimWidth = 0.7f;    // density above the threshold over which the rim fades out
        float rimLighten = 0.5f;  // how far the rim colour goes from the fill towards rimTowards
        Color rimTowards{1, 1, 1, 1};
        // Depth, measured straight down from the surface above: the body darkens towards
        // depthDarken (0: not at all) over depthScale world units; the surface line where the
        // liquid meets the air above it goes surfaceLighten towards rimTowards, and a highlight
        // fades from highlightLighten under it over highlightDepth.
        float depthDarken = 0;
        float depthScale = 1.5f;
        float surfaceLighten = 0;
        float highlightLighten = 0;
        float highlightDepth = 0.3f;
        int maxGridPoints = 200000;
    };

    LiquidSurface() = default;
    explicit LiquidSurface(const Settings& s) : settings(s) {}

    // Appends the surface's triangles (world units, at depth z) to the item.
    void Build(const std::vector<Disc>& discs, Color fill, float z, RenderList::Item& out);
    const Settings& GetSettings() const { return settings; }

  private:
    Settings settings;
    std::vector<float> field, depth, rowScratch;
    std::vector<int> cornerIndex, rowEdgeIndex, columnEdgeIndex;
};

}  // namespace sluice
