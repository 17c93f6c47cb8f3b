#include "platform/liquid/LiquidSolver.h"

#include <algorithm>
#include <cmath>

namespace sluice {

namespace {

// The casts make negative coordinates wrap in a defined way. The mask must be a power of two minus
// one, so that it picks a bucket within the table.
uint32_t HashCell(int x, int y, uint32_t mask) {
    return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & mask;
}

// A NaN or a float beyond int's range would make the cast undefined: a particle thrown there
// lands in a cell at the edge instead.
int CellIndex(float v) {
    constexpr float kFarthest = 1e9f;
    return v == v ? static_cast<int>(std::clamp(v, -kFarthest, kFarthest)) : 0;
}

int CellCoord(float v, float inv) {
    return CellIndex(std::floor(v * inv));
}

// The density a particle sees in the middle of a hexagonal packing of the given pitch.
float LatticeDensity(float pitch, float reach) {
    // Starts at 1 for the particle itself. With the default settings the pitch is 2 radii and the
    // reach 3.6: six neighbours at 2 radii add about 0.198 each and six at 3.46 add about 0.0014
    // each, which gives roughly 2.19.
    float sum = 1;
    int rings = static_cast<int>(reach / pitch) + 2;
    for (int j = -rings; j <= rings; ++j) {
        for (int i = -rings; i <= rings; ++i) {
            if (i == 0 && j == 0) continue;
            // Odd rows shift by half a pitch; j & 1 is 1 for negative odd rows too.
            float x = (i + 0.5f * (j & 1)) * pitch, y = j * pitch * 0.8660254f;
            float r = std::sqrt(x * x + y * y);
            if (r < reach) sum += (1 - r / reach) * (1 - r / reach);
        }
    }
    return sum;
}

}  // namespace

bool LiquidSolver::TouchList::Has(uint32_t id) const {
    for (int k = 0; k < count; ++k)
        if (ids[k] == id) return true;
    return false;
}

void LiquidSolver::TouchList::Add(uint32_t id) {
    // A full list ignores the id, so that pair isn't remembered for the next step.
    if (count < kCapacity) ids[count++] = id;
}

// Fills pairs from the predicted positions, with a the lower index in either search. It reads
// predicted[0], so it needs at least one particle; Step returns early when there are none.
void LiquidSolver::FindPairs(const std::vector<Particle>& particles, float reach) {
    pairs.clear();
    size_t n = particles.size();
    // A dense grid over the particles' box while it stays small; liquid flung far apart falls
    // back to a hashed one.
    Vec2 lo = predicted[0], hi = predicted[0];
    for (Vec2 p : predicted) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float inv = 1.0f / reach;
    // The extra 1 turns a span into a cell count: 2.5 reaches become 3.5 and then 3 cells, and a
    // box of no width still has one.
    float spanX = (hi.x - lo.x) * inv + 1, spanY = (hi.y - lo.y) * inv + 1;
    // Compared as floats before the casts, so a huge span goes to the hashed search instead of
    // overflowing an int. 500 particles may use 4096 cells, 2000 may use 8000.
    if (spanX * spanY <= static_cast<float>(std::max<size_t>(4 * n, 4096)))
        FindPairsOnGrid(lo, static_cast<int>(spanX), static_cast<int>(spanY), reach);
    else
        FindPairsHashed(particles, reach);
}

void LiquidSolver::FindPairsOnGrid(Vec2 lo, int width, int height, float reach) {
    size_t n = predicted.size();
    float inv = 1.0f / reach;
    size_t cells = static_cast<size_t>(width) * height;
    cellOf.resize(n);
    cellStart.assign(cells + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        int cx = std::clamp(CellIndex((predicted[i].x - lo.x) * inv), 0, width - 1);
        int cy = std::clamp(CellIndex((predicted[i].y - lo.y) * inv), 0, height - 1);
        cellOf[i] = static_cast<uint32_t>(cx + cy * width);
        ++cellStart[cellOf[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart[c + 1] += cellStart[c];
    order.resize(n);
    sortedPos.resize(n);
    scratchFill.assign(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        uint32_t k = scratchFill[cellOf[i]]++;
        order[k] = static_cast<uint32_t>(i);
        sortedPos[k] = predicted[i];
    }
    float reach2 = reach * reach;
    const Vec2* sp = sortedPos.data();
    auto against = [&](uint32_t a, uint32_t from, uint32_t to) {
        Vec2 pa = sp[a];
        for (uint32_t b = from; b < to; ++b) {
            Vec2 d = sp[b] - pa;
            if (d.x * d.x + d.y * d.y < reach2)
                pairs.push_back({static_cast<int>(a), static_cast<int>(b)});
        }
    };
    // Each cell against itself and the four neighbours ahead of it, so every pair comes once.
    for (int cy = 0; cy < height; ++cy) {
        for (int cx = 0; cx < width; ++cx) {
            size_t c = static_cast<size_t>(cx + cy * width);
            uint32_t begin = cellStart[c], end = cellStart[c + 1];
            if (begin == end) continue;
            const int ahead[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
            for (uint32_t a = begin; a < end; ++a) {
                against(a, a + 1, end);
                for (const auto& o : ahead) {
                    int x = cx + o[0], y = cy + o[1];
                    if (x < 0 || x >= width || y >= height) continue;
                    size_t other = static_cast<size_t>(x + y * width);
                    against(a, cellStart[other], cellStart[other + 1]);
                }
            }
        }
    }
}

void LiquidSolver::FindPairsHashed(const std::vector<Particle>& particles, float reach) {
    size_t n = particles.size();
    uint32_t tableSize = 64;
    while (tableSize < 2 * n) tableSize *= 2;
    uint32_t mask = tableSize - 1;
    float inv = 1.0f / reach;
    cellOf.resize(n * 3);  // bucket, cell x, cell y
    cellStart.assign(tableSize + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        int cx = CellCoord(predicted[i].x, inv), cy = CellCoord(predicted[i].y, inv);
        uint32_t b = HashCell(cx, cy, mask);
        cellOf[3 * i] = b;
        cellOf[3 * i + 1] = static_cast<uint32_t>(cx);
        cellOf[3 * i + 2] = static_cast<uint32_t>(cy);
        ++cellStart[b + 1];
    }
    for (uint32_t b = 0; b < tableSize; ++b) cellStart[b + 1] += cellStart[b];
    order.resize(n);
    {
        std::vector<uint32_t>& fill = scratchFill;
        fill.assign(cellStart.begin(), cellStart.end() - 1);
        for (size_t i = 0; i < n; ++i) order[fill[cellOf[3 * i]]++] = static_cast<uint32_t>(i);
    }
    float reach2 = reach * reach;
    for (size_t i = 0; i < n; ++i) {
        int cx = static_cast<int>(cellOf[3 * i + 1]), cy = static_cast<int>(cellOf[3 * i + 2]);
        Vec2 pi = predicted[i];
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int x = cx + dx, y = cy + dy;
                uint32_t b = HashCell(x, y, mask);
                for (uint32_t k = cellStart[b]; k < cellStart[b + 1]; ++k) {
                    uint32_t j = order[k];
                    if (j <= i) continue;
                    // Another cell may share the bucket.
                    if (static_cast<int>(cellOf[3 * j + 1]) != x ||
                        static_cast<int>(cellOf[3 * j + 2]) != y)
                        continue;
                    Vec2 d = predicted[j] - pi;
                    if (d.x * d.x + d.y * d.y < reach2)
                        pairs.push_back({static_cast<int>(i), static_cast<int>(j)});
                }
            }
        }
    }
    // Into the bucket order, as the grid leaves them.
    scratchFill.resize(n);
    sortedPos.resize(n);
    for (size_t k = 0; k < n; ++k) {
        scratchFill[order[k]] = static_cast<uint32_t>(k);
        sortedPos[k] = predicted[order[k]];
    }
    for (Pair& pr : pairs) {
        int a = static_cast<int>(scratchFill[pr.a]), b = static_cast<int>(scratchFill[pr.b]);
        pr.a = std::min(a, b);
        pr.b = std::max(a, b);
    }
}

void LiquidSolver::Relax(float reach, float maxPush, float minDistance) {
    const Settings& s = settings;
    std::vector<Vec2>& pos = sortedPos;
    size_t n = pos.size();
    float invReach = 1.0f / reach;
    // Position-based fluids (Macklin and Mueller 2013) with the kernel W = (1 - r/h)^2: each
    // particle's density constraint C = rho / rho0 - 1, kept from rising above 0 (and, for a
    // little cohesion, from falling far below it), is solved for the multiplier lambda that
    // moves it and its neighbours along the constraint's gradient.
    float invRest = 1.0f / restDensity;
    density.assign(n, 1.0f);  // the particle's own share, W(0)
    gradSum.assign(n, Vec2{});
    gradSquares.assign(n, 0.0f);
    terms.resize(pairs.size());
    // Plain pointers and settings copied out: the compiler need not reload them after each store.
    const Pair* pairAt = pairs.data();
    const size_t pairCount = pairs.size();
    Term* termAt = terms.data();
    Vec2* p = pos.data();
    float* rho = density.data();
    Vec2* sumOf = gradSum.data();
    float* squaresOf = gradSquares.data();
    const float reach2 = reach * reach;
    const float halfSeparation = s.separation * 0.5f;
    for (size_t k = 0; k < pairCount; ++k) {
        const Pair pr = pairAt[k];
        Term& term = termAt[k];
        term.grad = term.apart = Vec2{};
        Vec2 d = p[pr.b] - p[pr.a];
        float len2 = d.x * d.x + d.y * d.y;
        if (len2 >= reach2) continue;
        float len = std::sqrt(len2);
        float w = 1 - len * invReach;
        rho[pr.a] += w * w;
        rho[pr.b] += w * w;
        if (len <= 1e-6f) continue;
        // dW/dr along a to b.
        float invLen = 1.0f / len;
        Vec2 grad = d * (2 * w * invReach * invLen * invRest);
        term.grad = grad;
        // Closer than the particles' own size: they part, as two discs would.
        float gap = minDistance - len;
        if (gap > 0) term.apart = d * (halfSeparation * gap * invLen);
        sumOf[pr.a] += grad;
        sumOf[pr.b] -= grad;
        float g2 = grad.SqrMagnitude();
        if (!pr.heldB) squaresOf[pr.a] += g2;
        if (!pr.heldA) squaresOf[pr.b] += g2;
    }
    lambda.resize(n);
    float* lambdaOf = lambda.data();
    const float cohesion = s.cohesion, relaxation = s.relaxation;
    for (size_t i = 0; i < n; ++i) {
        float c = std::max(rho[i] * invRest - 1, -cohesion);
        float denominator = squaresOf[i] + sumOf[i].SqrMagnitude() + relaxation;
        lambdaOf[i] = -c / denominator;
    }
    push.assign(n, Vec2{});
    Vec2* pushOf = push.data();
    for (size_t k = 0; k < pairCount; ++k) {
        const Pair pr = pairAt[k];
        const Term& term = termAt[k];
        Vec2 shove = term.grad * (lambdaOf[pr.a] + lambdaOf[pr.b]) - term.apart;
        if (pr.heldA != pr.heldB) shove = shove * 2.0f;
        pushOf[pr.a] += shove;
        pushOf[pr.b] -= shove;
    }
    const char* held = sortedHeld.data();
    for (size_t i = 0; i < n; ++i) {
        if (held[i]) continue;
        Vec2 move = pushOf[i];
        float m2 = move.SqrMagnitude();
        if (m2 > maxPush * maxPush) move = move * (maxPush / std::sqrt(m2));
        p[i] += move;
    }
}

void LiquidSolver::Step(std::vector<Particle>& particles, float dt, std::vector<Touch>& begun) {
    size_t n = particles.size();
    if (n == 0 || !(dt > 0)) return;
    const Settings& s = settings;
    float radius = 0;
    for (const Particle& p : particles) radius = std::max(radius, p.radius);
    if (!(radius > 0)) return;
    float reach = s.reach * radius;
    restDensity = LatticeDensity(2 * radius * s.spacing, reach);

    predicted.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        predicted[i] = p.held ? p.position : p.position + (p.velocity + p.gravity * dt) * dt;
    }
    // From here on the particles are taken in the order of their cells (sortedPos, order), so
    // that neighbours lie near each other in memory.
    FindPairs(particles, reach);
    sortedHeld.resize(n);
    for (size_t k = 0; k < n; ++k) sortedHeld[k] = particles[order[k]].held;
    for (Pair& pr : pairs) {
        pr.heldA = sortedHeld[pr.a];
        pr.heldB = sortedHeld[pr.b];
    }

    float maxPush = s.maxPush * radius;
    float minDistance = 2 * radius * s.closest;
    for (int iteration = 0; iteration < s.iterations; ++iteration)
        Relax(reach, maxPush, minDistance);

    float invDt = 1.0f / dt;
    sortedVel.resize(n);
    for (size_t k = 0; k < n; ++k)
        sortedVel[k] =
            sortedHeld[k] ? Vec2{} : (sortedPos[k] - particles[order[k]].position) * invDt;
    // XSPH viscosity: each velocity moves towards its neighbours' (a held one counts as still).
    float invReach = 1.0f / reach;
    float reach2 = reach * reach;
    push.assign(n, Vec2{});
    for (const Pair& pr : pairs) {
        Vec2 d = sortedPos[pr.b] - sortedPos[pr.a];
        float len2 = d.x * d.x + d.y * d.y;
        if (len2 >= reach2) continue;
        float w = 1 - std::sqrt(len2) * invReach;
        Vec2 dv = (sortedVel[pr.b] - sortedVel[pr.a]) * (w * w);
        push[pr.a] += dv;
        push[pr.b] -= dv;
    }
    for (size_t k = 0; k < n; ++k) {
        Particle& p = particles[order[k]];
        if (p.held) continue;
        p.velocity = sortedVel[k] + push[k] * s.viscosity;
        // The mover adds the gravity of the step before it moves the particle.
        p.velocity -= p.gravity * dt;
    }

    // Touches, on the positions the step started from, with a margin before a touch ends.
    uint32_t maxId = 0;
    for (const Particle& p : particles) maxId = std::max(maxId, p.id);
    if (touched.size() <= maxId) touched.resize(maxId + 1);
    touching.assign(touched.size(), TouchList{});
    // What the pairs read, in the cells' order.
    sortedStart.resize(n);
    sortedTouch.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const Particle& p = particles[order[k]];
        sortedStart[k] = p.position;
        sortedTouch[k] = {p.radius, p.id, p.listens};
    }
    float farthest = std::max(s.touch, s.untouch);
    for (const Pair& pr : pairs) {
        const TouchInfo& a = sortedTouch[pr.a];
        const TouchInfo& b = sortedTouch[pr.b];
        Vec2 d = sortedStart[pr.b] - sortedStart[pr.a];
        float sum = a.radius + b.radius;
        float len2 = d.x * d.x + d.y * d.y;
        float most = farthest * sum;
        if (len2 >= most * most) continue;  // touching neither before nor now
        bool lowA = a.id < b.id;
        uint32_t low = lowA ? a.id : b.id, high = lowA ? b.id : a.id;
        bool was = touched[low].Has(high);
        float limit = (was ? s.untouch : s.touch) * sum;
        if (len2 >= limit * limit) continue;
        touching[low].Add(high);
        if (!was && (a.listens || b.listens)) {
            int ia = static_cast<int>(order[pr.a]), ib = static_cast<int>(order[pr.b]);
            begun.push_back({std::min(ia, ib), std::max(ia, ib)});
        }
    }
    touched.swap(touching);
}

}  // namespace sluice
