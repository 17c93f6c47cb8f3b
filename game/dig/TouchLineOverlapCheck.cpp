#include "game/dig/TouchLineOverlapCheck.h"

#include <cmath>

namespace sluice {

TouchLineOverlapCheck::TouchLineOverlapCheck(Vec2 p1, Vec2 p2) {
    float dx = p2.x - p1.x;
    float dy = p2.y - p1.y;
    float length = std::sqrt(dx * dx + dy * dy);
    a = -dy / length;
    b = dx / length;
    c = -(p1.x * a + p1.y * b);
    angle = std::atan2(dy / length, dx / length) * 57.29578f;
    // dx / dy, with a zero dy counted as ± infinity by the sign of dx.
    float quotient = dx / dy;
    float phi = quotient < 0 ? angle : -angle;
    dividend = std::fabs(std::cos((phi + 45.0f) * kDeg2Rad) * 0.71428573f);
}

float TouchLineOverlapCheck::GetDistance(Vec2 p) const {
    return std::fabs(a * p.x + b * p.y + c);
}

}  // namespace sluice
