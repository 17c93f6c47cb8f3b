/*
 * Pins down the easing curves and the lookup from name to ease. One parameterised suite casts each
 * integer below kEaseCount to an Ease and holds it to the rules the whole set shares: fixed ends,
 * clamping, no jump near the ends and a name that parses back. A second suite compares chosen
 * curves with a table of single points, and two plain tests cover overshoot, the default ease and
 * a failed parse. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/tween/Ease.h"

namespace sluice {
namespace {

// Holds while InOutBounce is the last enumerator and the values run from 0 without gaps; an ease
// added after it would not be run.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

class EveryEase : public ::testing::TestWithParam<int> {
  protected:
    Ease ease() const { return static_cast<Ease>(GetParam()); }
};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOneExactly) {
    EXPECT_EQ(EaseValue(ease(), 0.0f), 0.0f) << EaseName(ease());
    EXPECT_EQ(EaseValue(ease(), 1.0f), 1.0f) << EaseName(ease());
    // Out of range is clamped, so a late frame never overshoots the end.
    EXPECT_EQ(EaseValue(ease(), -0.5f), 0.0f) << EaseName(ease());
    EXPECT_EQ(EaseValue(ease(), 1.5f), 1.0f) << EaseName(ease());
}

// The tolerance leaves room for curves whose formula misses the end a little: 2^(10t - 10), which
// fits InExpo's 0.03125 at one half, is still about 0.00098 at t = 0.
TEST_P(EveryEase, CurveIsContinuousNearBothEnds) {
    // The end points are pinned; the curve itself must already be there.
    EXPECT_NEAR(EaseValue(ease(), 1e-6f), 0.0f, 2e-3f) << EaseName(ease());
    EXPECT_NEAR(EaseValue(ease(), 1 - 1e-6f), 1.0f, 2e-3f) << EaseName(ease());
}

TEST_P(EveryEase, NameRoundTripsWhateverTheCase) {
    std::string name = EaseName(ease());
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(c));
    // For Linear the final comparison would pass even if nothing were written, so the return value
    // is asserted as well.
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(ParseEase(lower, parsed)) << name;
    EXPECT_EQ(parsed, ease());
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::Range(0, kEaseCount),
                         [](const auto& info) { return EaseName(static_cast<Ease>(info.param)); });

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

// A failing case names itself.
void PrintTo(const Midpoint& c, std::ostream* out) {
    *out << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

class EaseMidpoint : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EaseMidpoint, MatchesTheCurve) {
    const Midpoint& m = GetParam();
    EXPECT_NEAR(EaseValue(m.ease, m.t), m.expected, 1e-5f) << EaseName(m.ease) << " at " << m.t;
}

// Mirrored curves add up to one at one half: OutBounce gives 0.765625 and InBounce 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseMidpoint,
    ::testing::Values(
        Midpoint{Ease::Linear, 0.3f, 0.3f}, Midpoint{Ease::InQuad, 0.5f, 0.25f},
        Midpoint{Ease::OutQuad, 0.5f, 0.75f}, Midpoint{Ease::InOutQuad, 0.25f, 0.125f},
        Midpoint{Ease::InCubic, 0.5f, 0.125f},
        // The loading bar's curve: 4x^3, then 1 - (2 - 2x)^3 / 2.
        Midpoint{Ease::InOutCubic, 0.25f, 0.0625f}, Midpoint{Ease::InOutCubic, 0.75f, 0.9375f},
        Midpoint{Ease::OutQuart, 0.5f, 0.9375f}, Midpoint{Ease::InQuint, 0.5f, 0.03125f},
        Midpoint{Ease::OutSine, 0.5f, 0.70710678f}, Midpoint{Ease::InSine, 0.5f, 0.29289322f},
        Midpoint{Ease::InExpo, 0.5f, 0.03125f}, Midpoint{Ease::OutExpo, 0.5f, 0.96875f},
        Midpoint{Ease::OutCirc, 0.5f, 0.8660254f}, Midpoint{Ease::OutBounce, 0.5f, 0.765625f},
        Midpoint{Ease::InBounce, 0.5f, 0.234375f},
        // Every in-out curve passes the middle at one half.
        Midpoint{Ease::InOutSine, 0.5f, 0.5f}, Midpoint{Ease::InOutExpo, 0.5f, 0.5f},
        Midpoint{Ease::InOutCirc, 0.5f, 0.5f}, Midpoint{Ease::InOutBack, 0.5f, 0.5f},
        Midpoint{Ease::InOutElastic, 0.5f, 0.5f}, Midpoint{Ease::InOutBounce, 0.5f, 0.5f}));

TEST(Ease, BackAndElasticOvershootBetweenTheEnds) {
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    // Samples 0.01 to 0.99, leaving out the pinned ends; the grid is fine enough to find the peak
    // within the 0.01 allowed below.
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, EaseValue(Ease::OutElastic, t));
    }
    // The classic back overshoot peaks about 10 % past the end.
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f);
    EXPECT_NEAR(inBackMin, -0.1f, 0.01f);
    EXPECT_GT(outElasticMax, 1.0f);
}

TEST(Ease, DefaultIsOutQuadAndUnknownNamesAreRefused) {
    Ease e = Ease::Linear;
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_STREQ(EaseName(Ease::OutBack), "OutBack");
    EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
    ASSERT_TRUE(ParseEase("OutSine", e));
    EXPECT_EQ(e, Ease::OutSine);
    // Differs from what the last parse wrote, so the final check shows that a failed parse leaves
    // its output alone.
    e = Ease::InBounce;
    EXPECT_FALSE(ParseEase("OutBak", e));
    EXPECT_EQ(e, Ease::InBounce);
}

}  // namespace
}  // namespace sluice
