/*
 * Turns linear tween progress into eased progress, and converts eases to and from their content
 * names. EaseValue handles the ends of the pass itself and hands what lies strictly between 0 and
 * 1 to Evaluate, which picks the formula, so the formulas need neither guard their domain nor hit
 * 0 and 1 exactly. The name table is indexed by the enum value and serves both directions; the
 * JSON codec at the end is built on it.
 */
#include "platform/tween/Ease.h"

#include <strings.h>

#include <cmath>

#include "platform/engine/FieldCodecs.h"

namespace sluice {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Overshoot of the back curves (10 % past the end for OutBack).
constexpr double kBackOvershoot = 1.70158;
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
// One oscillation per third of the pass (in, out), per 4.5th for in-out.
constexpr double kElasticFrequency = 2 * kPi / 3;
// InOutElastic multiplies this by 20x, so one oscillation takes 4.5 / 20 = 0.225 of the pass.
constexpr double kElasticInOutFrequency = 2 * kPi / 4.5;

// Entry i names the ease whose integer value is i, so the order must follow the enum. The
// assertion below catches a missing or extra entry, but not two that are swapped.
constexpr const char* kNames[] = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};
constexpr int kEaseCount = sizeof(kNames) / sizeof(kNames[0]);
static_assert(kEaseCount == static_cast<int>(Ease::InOutBounce) + 1);

// Four parabolas of equal steepness that meet at height 1, where the ball hits the ground. The
// second has its low point 0.75 at x = 1.5 / 2.75; at its edge, x = 2 / 2.75, it gives 7.5625 *
// (0.5 / 2.75)^2 + 0.75 = 1. Changing one constant alone opens a jump between pieces.
double OutBounce(double x) {
    constexpr double n1 = 7.5625;
    constexpr double d1 = 2.75;
    if (x < 1 / d1) return n1 * x * x;
    if (x < 2 / d1) {
        x -= 1.5 / d1;
        return n1 * x * x + 0.75;
    }
    if (x < 2.5 / d1) {
        x -= 2.25 / d1;
        return n1 * x * x + 0.9375;
    }
    x -= 2.625 / d1;
    return n1 * x * x + 0.984375;
}

// Power curves: in = x^n, out mirrors it, in-out joins two halves.
double InPow(double x, int n) {
    return std::pow(x, n);
}
double OutPow(double x, int n) {
    return 1 - std::pow(1 - x, n);
}
// The factor 2^(n-1) makes both halves give 0.5 in the middle. With n = 2, x = 0.25 gives 2 *
// 0.0625 = 0.125 and x = 0.75 gives 1 - 0.25 / 2 = 0.875.
double InOutPow(double x, int n) {
    return x < 0.5 ? std::pow(2, n - 1) * std::pow(x, n) : 1 - std::pow(-2 * x + 2, n) / 2;
}

double Evaluate(Ease ease, double x) {
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1 - std::cos(x * kPi / 2);
        case Ease::OutSine:
            return std::sin(x * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * x) - 1) / 2;
        case Ease::InQuad:
            return InPow(x, 2);
        case Ease::OutQuad:
            return OutPow(x, 2);
        case Ease::InOutQuad:
            return InOutPow(x, 2);
        case Ease::InCubic:
            return InPow(x, 3);
        case Ease::OutCubic:
            return OutPow(x, 3);
        case Ease::InOutCubic:
            return InOutPow(x, 3);
        case Ease::InQuart:
            return InPow(x, 4);
        case Ease::OutQuart:
            return OutPow(x, 4);
        case Ease::InOutQuart:
            return InOutPow(x, 4);
        case Ease::InQuint:
            return InPow(x, 5);
        case Ease::OutQuint:
            return OutPow(x, 5);
        case Ease::InOutQuint:
            return InOutPow(x, 5);
        case Ease::InExpo:
            // At x = 0 this would be 2^-10, about 0.001, not 0; EaseValue returns the exact end
            // before getting here.
            return std::pow(2, 10 * x - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * x);
        case Ease::InOutExpo:
            return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
        case Ease::InCirc:
            // The root needs x no greater than 1, which the range check in EaseValue ensures.
            return 1 - std::sqrt(1 - x * x);
        case Ease::OutCirc:
            return std::sqrt(1 - (x - 1) * (x - 1));
        case Ease::InOutCirc:
            return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                           : (std::sqrt(1 - (-2 * x + 2) * (-2 * x + 2)) + 1) / 2;
        case Ease::InBack:
            // Negative until x reaches 1.70158 / 2.70158, about 0.63, so the tweened value first
            // backs away from its target.
            return (kBackOvershoot + 1) * x * x * x - kBackOvershoot * x * x;
        case Ease::OutBack: {
            double y = x - 1;
            return 1 + (kBackOvershoot + 1) * y * y * y + kBackOvershoot * y * y;
        }
        case Ease::InOutBack: {
            constexpr double c = kBackInOutOvershoot;
            return x < 0.5 ? (4 * x * x * ((c + 1) * 2 * x - c)) / 2
                           : ((2 * x - 2) * (2 * x - 2) * ((c + 1) * (2 * x - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::pow(2, 10 * x - 10) * std::sin((10 * x - 10.75) * kElasticFrequency);
        case Ease::OutElastic:
            return std::pow(2, -10 * x) * std::sin((10 * x - 0.75) * kElasticFrequency) + 1;
        // The offset 11.125 puts the sine at -1 when x = 0.5, so both halves give 0.5 there and
        // join without a jump.
        case Ease::InOutElastic:
            return x < 0.5 ? -(std::pow(2, 20 * x - 10) *
                               std::sin((20 * x - 11.125) * kElasticInOutFrequency)) /
                                 2
                           : (std::pow(2, -20 * x + 10) *
                              std::sin((20 * x - 11.125) * kElasticInOutFrequency)) /
                                     2 +
                                 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return x;
}

}  // namespace

// The first test is written as a negation so that NaN, which fails every comparison, also gives 0.
float EaseValue(Ease ease, float t) {
    // The end points are pinned: several curves reach them only up to rounding.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Evaluate(ease, t));
}

// The bounds check keeps a value cast from a stray integer from indexing outside the table.
const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

// On failure out keeps its previous value, so a caller may set a default beforehand.
bool ParseEase(const std::string& name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (strcasecmp(name.c_str(), kNames[i]) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

namespace {
// The integer is checked before the cast, so the stored ease is always an enumerator. On failure
// the target stays as it was and e says why.
bool ReadEase(const Json& j, void* value, std::string& e) {
    auto& o = *static_cast<Ease*>(value);
    if (j.is_string()) {
        if (ParseEase(j.get<std::string>(), o)) return true;
        e = "unknown ease '" + j.get<std::string>() + "'";
        return false;
    }
    int v = 0;
    if (!ReadInt(j, v, e)) return false;
    if (v < 0 || v >= kEaseCount) {
        e = "ease " + std::to_string(v) + " out of range";
        return false;
    }
    o = static_cast<Ease>(v);
    return true;
}

void WriteEase(const void* value, Json& j) {
    const auto& o = *static_cast<const Ease*>(value);
    j = EaseName(o);
}
}  // namespace

const ValueType& ValueTypeOf<Ease>::Get() {
    // Both statics are built once, on the first call, and the codec comes first because t is
    // constructed from it.
    static const NamedCodec codec{ReadEase, WriteEase};
    static const ValueType t = NamedValueType<Ease>(codec);
    return t;
}

}  // namespace sluice
