/*
 * Computes the area, convexity and triangles of an outline given as a list of corners. Triangulate
 * takes the winding from SignedArea, walks a ring of corner indices counter-clockwise and cuts off
 * one empty corner at a time until three are left. Nothing is kept between calls, and the
 * triangles refer to the caller's points by index.
 */
#include "platform/physics/PolygonTriangulator.h"

#include <cmath>

namespace sluice {

namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// one, zero when the three are in line. Doubles keep the rounding of the float coordinates small.
double Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float PolygonTriangulator::SignedArea(const std::vector<Vec2>& points) {
    double area = 0;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

bool PolygonTriangulator::IsConvex(const std::vector<Vec2>& points) {
    size_t n = points.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        double c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Straight corners must not decide the sign; if all are straight, it stays 0 and the
        // answer is false.
        if (c == 0) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

void PolygonTriangulator::Triangulate(const std::vector<Vec2>& points, std::vector<int>& out) {
    int n = static_cast<int>(points.size());
    if (n < 3) return;
    std::vector<int> ring(n);
    bool ccw = SignedArea(points) >= 0;
    // A clockwise outline is read backwards (3, 2, 1, 0 for four corners), so that a positive turn
    // below means a convex corner.
    for (int i = 0; i < n; ++i) ring[i] = ccw ? i : n - 1 - i;

    // Plain ear clipping: the polygons here have tens of corners, so O(n^2) is cheap.
    int start = 0;
    while (ring.size() > 3) {
        int m = static_cast<int>(ring.size());
        bool clipped = false;
        for (int step = 0; step < m; ++step) {
            int k = (start + step) % m;
            int ia = ring[(k + m - 1) % m], ib = ring[k], ic = ring[(k + 1) % m];
            const Vec2 &a = points[ia], &b = points[ib], &c = points[ic];
            double turn = Cross(a, b, c);
            if (turn < 0) continue;  // reflex corner
            if (turn == 0) {
                // A straight corner adds nothing; drop it.
                ring.erase(ring.begin() + k);
                // k can now equal the shorter ring's size; the modulo above wraps it to 0.
                start = k;
                clipped = true;
                break;
            }
            bool blocked = false;
            for (int j = 0; j < m && !blocked; ++j) {
                int ip = ring[j];
                if (ip == ia || ip == ib || ip == ic) continue;
                const Vec2& p = points[ip];
                // Another corner at the same place as a or c would count as on the border and
                // block the ear.
                if ((p.x == a.x && p.y == a.y) || (p.x == c.x && p.y == c.y)) continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            out.push_back(ia);
            out.push_back(ib);
            out.push_back(ic);
            ring.erase(ring.begin() + k);
            start = k;
            clipped = true;
            break;
        }
        if (!clipped) {
            // Numerically stuck (a nearly degenerate outline): finish with a fan rather than loop.
            break;
        }
    }
    // For a counter-clockwise square the loop cuts 3, 0, 1 and leaves 1, 2, 3 for this fan. After
    // a stuck outline, triangles that are flat or turn clockwise are left out.
    if (ring.size() >= 3) {
        for (size_t k = 1; k + 1 < ring.size(); ++k) {
            if (Cross(points[ring[0]], points[ring[k]], points[ring[k + 1]]) <= 0) continue;
            out.push_back(ring[0]);
            out.push_back(ring[k]);
            out.push_back(ring[k + 1]);
        }
    }
}

}  // namespace sluice
