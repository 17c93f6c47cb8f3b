/*
 * Checks the line that a stroke from one point to another defines: its angle in degrees, its
 * dividend and a point's distance from it. A table pins angle and dividend for eight directions, a
 * sweep in steps of 5 degrees bounds the dividend in between, and a 3-4-5 stroke makes the
 * expected distances whole numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/dig/TouchLineOverlapCheck.h"

namespace sluice {
namespace {

struct LineCase {
    const char* name;
    Vec2 p1, p2;
    float angle;
    float dividend;
};

// The dividend is 0.505 for strokes along an axis and 0.714 for diagonals, whichever way the
// finger goes; a zero dy counts as an infinite quotient with dx's sign.
const LineCase kLines[] = {
    {"right", {0, 0}, {2, 0}, 0, 0.505076},        {"left", {2, 0}, {0, 0}, 180, 0.505076},
    {"up", {0, 0}, {0, 3}, 90, 0.505076},          {"down", {0, 3}, {0, 0}, -90, 0.505076},
    {"up right", {0, 0}, {1, 1}, 45, 0.714286},    {"down right", {0, 1}, {1, 0}, -45, 0.714286},
    {"down left", {1, 1}, {0, 0}, -135, 0.714286}, {"up left", {1, 0}, {0, 1}, 135, 0.714286},
};

TEST(TouchLineOverlapCheckTest, AngleAndDividendFollowTheStrokesDirection) {
    for (const LineCase& c : kLines) {
        TouchLineOverlapCheck line(c.p1, c.p2);
        EXPECT_NEAR(line.angle, c.angle, 1e-4) << c.name;
        EXPECT_NEAR(line.dividend, c.dividend, 1e-5) << c.name;
    }
}

TEST(TouchLineOverlapCheckTest, DividendStaysBetweenTheDiagonalAndTheAxisValues) {
    for (int degrees = -180; degrees <= 180; degrees += 5) {
        float r = degrees * kDeg2Rad;
        TouchLineOverlapCheck line({1, 1}, {1 + 0.3f * std::cos(r), 1 + 0.3f * std::sin(r)});
        EXPECT_GE(line.dividend, 0.505f) << degrees;
        EXPECT_LE(line.dividend, 0.7143f) << degrees;
    }
}

TEST(TouchLineOverlapCheckTest, DistanceIsFromTheInfiniteLineOnEitherSide) {
    TouchLineOverlapCheck line({1, 1}, {4, 5});  // a 3-4-5 stroke
    // The normal (a, b) has length 1, or the distances would come out scaled.
    EXPECT_NEAR(line.a * line.a + line.b * line.b, 1, 1e-6);
    EXPECT_NEAR(line.GetDistance({1, 1}), 0, 1e-6);
    EXPECT_NEAR(line.GetDistance({7, 9}), 0, 1e-5) << "beyond the end point, on the line";
    // (-4, 3) is at right angles to the stroke (3, 4), since -4 * 3 + 3 * 4 = 0, and is 5 long;
    // its mirror image must give 5 too, not -5.
    EXPECT_NEAR(line.GetDistance({1 - 4, 1 + 3}), 5, 1e-5);
    EXPECT_NEAR(line.GetDistance({1 + 4, 1 - 3}), 5, 1e-5);
}

}  // namespace
}  // namespace sluice
