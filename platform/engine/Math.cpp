/*
 * Builds, applies and reads back quaternion rotations. Euler and AngleAxis turn degrees into a
 * quaternion, multiplying by a vector turns that vector, and EulerAngles and ZAngle recover
 * degrees, so the formulas here must keep to the axis order set by Euler.
 */
#include "platform/engine/Math.h"

#include <cmath>

namespace sluice {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

// The axis need not have unit length, since dividing by len normalises it; a zero axis gives the
// identity.
Quat Quat::AngleAxis(float deg, Vec3 axis) {
    float len = axis.Magnitude();
    if (len == 0) return {};
    float half = deg * kDeg2Rad * 0.5f;
    float s = std::sin(half) / len;
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Vec3 Quat::operator*(Vec3 v) const {
    // Most nodes are not turned; walks up the hierarchy pass through many of them.
    if (x == 0 && y == 0 && z == 0) return v;
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float n = std::sqrt(w * w + x * x + y * y + z * z);
    if (n == 0) return {};
    return {w / n, x / n, y / n, z / n};
}

namespace {
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near 90 degrees of x, the y and z turns share an axis, so z is set to 0 and y takes both:
    // Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quat::ZAngle() const {
    Vec3 right = (*this) * Vec3{1, 0, 0};
    return std::atan2(right.y, right.x) * kRad2Deg;
}

}  // namespace sluice
