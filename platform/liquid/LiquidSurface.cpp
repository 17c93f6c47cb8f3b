#include "platform/liquid/LiquidSurface.h"

#include <algorithm>
#include <cmath>

namespace sluice {

namespace {

// Air above a point of the liquid must be this tall (world units) to count as its surface.
constexpr float kAirGap = 0.25f;
// How far (world units) to each side a point's depth is averaged over.
constexpr float kDepthBlur = 0.4f;

Color Lighter(Color c, Color towards, float amount) {
    return {c.r + (towards.r - c.r) * amount, c.g + (towards.g - c.g) * amount,
            c.b + (towards.b - c.b) * amount, c.a};
}

}  // namespace

void LiquidSurface::Build(const std::vector<Disc>& discs, Color fill, float z,
                          RenderList::Item& out) {
    if (discs.empty()) return;
    float minRadius = discs[0].radius, maxRadius = discs[0].radius;
    Vec2 lo = discs[0].centre, hi = discs[0].centre;
    for (const Disc& d : discs) {
        minRadius = std::min(minRadius, d.radius);
        maxRadius = std::max(maxRadius, d.radius);
        lo = {std::min(lo.x, d.centre.x), std::min(lo.y, d.centre.y)};
        hi = {std::max(hi.x, d.centre.x), std::max(hi.y, d.centre.y)};
    }
    if (!(minRadius > 0)) return;
    float reach = settings.influence * maxRadius;
    lo -= Vec2{reach, reach};
    hi += Vec2{reach, reach};
    // A pool spread far and wide gets a coarser grid rather than a huge one.
    float h = settings.cellSize * minRadius;
    float area = (hi.x - lo.x) * (hi.y - lo.y);
    if (area / (h * h) > settings.maxGridPoints) h = std::sqrt(area / settings.maxGridPoints);
    int nx = static_cast<int>(std::ceil((hi.x - lo.x) / h)) + 2;
    int ny = static_cast<int>(std::ceil((hi.y - lo.y) / h)) + 2;
    size_t points = static_cast<size_t>(nx) * ny;

    field.assign(points, 0.0f);
    for (const Disc& d : discs) {
        float r = settings.influence * d.radius;
        float inv = 1.0f / (r * r);
        int i0 = std::max(0, static_cast<int>(std::ceil((d.centre.x - r - lo.x) / h)));
        int i1 = std::min(nx - 1, static_cast<int>(std::floor((d.centre.x + r - lo.x) / h)));
        int j0 = std::max(0, static_cast<int>(std::ceil((d.centre.y - r - lo.y) / h)));
        int j1 = std::min(ny - 1, static_cast<int>(std::floor((d.centre.y + r - lo.y) / h)));
        for (int j = j0; j <= j1; ++j) {
            float dy = lo.y + j * h - d.centre.y;
            float rowLeft = 1.0f - dy * dy * inv;
            if (rowLeft <= 0) continue;
            float* row = field.data() + static_cast<size_t>(j) * nx;
            for (int i = i0; i <= i1; ++i) {
                float dx = lo.x + i * h - d.centre.x;
                float k = rowLeft - dx * dx * inv;
                if (k > 0) row[i] += k * k;  // (1 - d²/R²)², smooth at its reach
            }
        }
    }

    const float t = settings.threshold;
    Color rim = Lighter(fill, settings.rimTowards, settings.rimLighten);
    const Settings& s = settings;
    bool shaded = s.depthDarken > 0 || s.surfaceLighten > 0 || s.highlightLighten > 0;
    if (shaded) {
        // Each column from the top down: how far below the surface above each inside point is.
        depth.assign(points, 0.0f);
        // A thin gap between particles inside the body is not the air.
        const int airCells = std::max(2, static_cast<int>(std::ceil(kAirGap / h)));
        for (int i = 0; i < nx; ++i) {
            float below = -1;  // < 0: in the air
            int air = airCells;
            for (int j = ny - 1; j >= 0; --j) {
                size_t id = static_cast<size_t>(j) * nx + i;
                if (field[id] >= t) {
                    below = air >= airCells || below < 0 ? 0.5f * h : below + h * (air + 1);
                    air = 0;
                } else {
                    ++air;
                }
                depth[id] = std::max(below, 0.0f);
            }
        }
        // Neighbouring columns agree, so a ragged surface does not streak the body below it.
        const int blur = std::max(2, static_cast<int>(kDepthBlur / h));
        rowScratch.resize(nx);
        for (int j = 0; j < ny; ++j) {
            float* row = depth.data() + static_cast<size_t>(j) * nx;
            float sum = 0;
            int count = 0;
            for (int i = 0; i < std::min(blur, nx); ++i) sum += row[i], ++count;
            for (int i = 0; i < nx; ++i) {
                if (i + blur < nx) sum += row[i + blur], ++count;
                if (i - blur - 1 >= 0) sum -= row[i - blur - 1], --count;
                rowScratch[i] = sum / count;
            }
            std::copy(rowScratch.begin(), rowScratch.end(), row);
        }
    }
    Color deep{fill.r * (1 - s.depthDarken), fill.g * (1 - s.depthDarken),
               fill.b * (1 - s.depthDarken), std::min(1.0f, fill.a + 0.5f * s.depthDarken)};
    Color surfaceLine = Lighter(fill, s.rimTowards, s.surfaceLighten);
    Color highlight = Lighter(fill, s.rimTowards, s.highlightLighten);
    auto inside = [&](size_t id, float w) {
        if (!shaded) return Color::Lerp(rim, fill, w);
        float d = depth[id];
        // The fill itself shows just under the highlight; deeper down it darkens.
        Color body = Color::Lerp(fill, deep, Clamp01((d - s.highlightDepth) / s.depthScale));
        body = Color::Lerp(highlight, body, Clamp01(d / s.highlightDepth));
        return Color::Lerp(rim, body, w);
    };
    cornerIndex.assign(points, -1);
    rowEdgeIndex.assign(points, -1);
    columnEdgeIndex.assign(points, -1);
    auto& verts = out.vertices;
    auto& idx = out.indices;
    // Indices below are into the item's vertex list, which may already hold other geometry.
    auto corner = [&](int i, int j) {
        size_t id = static_cast<size_t>(j) * nx + i;
        if (cornerIndex[id] < 0) {
            float f = field[id];
            float w = Clamp01((f - t) / settings.rimWidth);
            cornerIndex[id] = static_cast<int>(verts.size());
            verts.push_back({{lo.x + i * h, lo.y + j * h, z}, inside(id, w), {}});
        }
        return cornerIndex[id];
    };
    // The surface point on the grid edge from (i, j) one step along x (alongX) or y.
    auto crossing = [&](int i, int j, bool alongX) {
        size_t id = static_cast<size_t>(j) * nx + i;
        int& slot = alongX ? rowEdgeIndex[id] : columnEdgeIndex[id];
        if (slot < 0) {
            float fa = field[id];
            float fb = alongX ? field[id + 1] : field[id + nx];
            float s = Clamp01((t - fa) / (fb - fa));
            float x = lo.x + (i + (alongX ? s : 0)) * h;
            float y = lo.y + (j + (alongX ? 0 : s)) * h;
            slot = static_cast<int>(verts.size());
            // Where the air lies above the liquid, the edge is the surface line.
            bool top = shaded && !alongX && fa >= t && fb < t;
            verts.push_back({{x, y, z}, top ? surfaceLine : rim, {}});
        }
        return slot;
    };

    int poly[8];
    for (int j = 0; j + 1 < ny; ++j) {
        const float* row = field.data() + static_cast<size_t>(j) * nx;
        const float* up = row + nx;
        for (int i = 0; i + 1 < nx; ++i) {
            // Corners counter-clockwise from the lower left.
            bool in0 = row[i] >= t, in1 = row[i + 1] >= t, in2 = up[i + 1] >= t, in3 = up[i] >= t;
            int mask = in0 | in1 << 1 | in2 << 2 | in3 << 3;
            if (mask == 0) continue;
            int n = 0;
            if (mask == 15) {
                poly[n++] = corner(i, j);
                poly[n++] = corner(i + 1, j);
                poly[n++] = corner(i + 1, j + 1);
                poly[n++] = corner(i, j + 1);
            } else {
                // Walk the cell's border: inside corners and the crossings between them. Every
                // point lies on the square's border in order, so the polygon is convex.
                if (in0) poly[n++] = corner(i, j);
                if (in0 != in1) poly[n++] = crossing(i, j, true);
                if (in1) poly[n++] = corner(i + 1, j);
                if (in1 != in2) poly[n++] = crossing(i + 1, j, false);
                if (in2) poly[n++] = corner(i + 1, j + 1);
                if (in2 != in3) poly[n++] = crossing(i, j + 1, true);
                if (in3) poly[n++] = corner(i, j + 1);
                if (in3 != in0) poly[n++] = crossing(i, j, false);
            }
            for (int k = 1; k + 1 < n; ++k) {
                idx.push_back(poly[0]);
                idx.push_back(poly[k]);
                idx.push_back(poly[k + 1]);
            }
        }
    }
}

}  // namespace sluice
