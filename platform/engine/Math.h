/*
 * Small value types for positions, colours and rotations, with the scalar helpers that go with
 * them. Arithmetic returns new values and leaves its operands alone, apart from += and -=, which
 * are built on + and -. A default Quat is the identity and a default Color is opaque white. The
 * longer rotation code is in Math.cpp, while SmoothDamp is defined here and carries its state
 * between calls in the velocity its caller passes.
 */
#pragma once

namespace sluice {

// What std::sqrt does for a float; <cmath> would add 16k lines to every file that holds a node.
inline float Sqrt(float v) {
    return __builtin_sqrtf(v);
}

// Plain value types of the engine: world units, degrees where a name says so.
struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    bool operator==(const Vec2&) const = default;
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Sqrt(SqrMagnitude()); }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    Vec3(Vec2 v, float z = 0) : x(v.x), y(v.y), z(z) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    bool operator==(const Vec3&) const = default;
    Vec2 XY() const { return {x, y}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Sqrt(SqrMagnitude()); }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
};

// Unit quaternion rotation.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    Quat() = default;
    constexpr Quat(float w, float x, float y, float z) : w(w), x(x), y(y), z(z) {}
    static Quat Identity() { return {}; }
    // Rotation about z, then x, then y (the usual game-engine order), in degrees.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat AngleAxis(float deg, Vec3 axis);
    // Hamilton product: (a * b) * v turns v by b first and then by a, so a parent's rotation goes
    // on the left.
    Quat operator*(Quat o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Vec3 operator*(Vec3 v) const;
    // Flipping the vector part inverts a rotation only at unit length, which is why Node
    // normalises the products it stores.
    Quat Inverse() const { return {w, -x, -y, -z}; }
    Quat Normalized() const;
    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    float ZAngle() const;      // degrees about z, for 2D uses
    // Compares components exactly, so q and -q differ here although they stand for the same
    // rotation.
    bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    bool operator==(const Color&) const = default;
    // t is not clamped, unlike in the scalar Lerp below: t = 2 runs past b by the whole distance
    // from a to b.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

constexpr float kDeg2Rad = 0.0174532924f;
constexpr float kRad2Deg = 57.29578f;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace sluice

namespace sluice {

// A critically damped spring step of current towards target (the game-engine "smooth damp").
// velocity is read and updated; maxSpeed < 0 means no limit.
inline Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): smoothTime 0.5 and deltaTime 0.25 give omega 4 and x = 1, so decay is
    // 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTarget = target;
    // The limit shortens the gap, not the velocity: maxSpeed 4 with smoothTime 0.5 lets the spring
    // see at most 2 units of it.
    if (maxSpeed >= 0) {
        float maxChange = maxSpeed * smoothTime;
        float len = change.Magnitude();
        if (len > maxChange && len > 0) change = change * (maxChange / len);
    }
    target = current - change;
    // Starting at rest from 0 towards 10 with the numbers above, change and temp are both -10, so
    // velocity becomes about 14.7 and output is 10 - 20 * 0.368, about 2.6.
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (Vec3::Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        // output now equals the target, so this sets velocity to zero; the guard keeps a deltaTime
        // of 0 from giving 0 / 0.
        velocity = (output - originalTarget) / (deltaTime > 0 ? deltaTime : 1);
    }
    return output;
}

}  // namespace sluice
