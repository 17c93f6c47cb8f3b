#include <gtest/gtest.h>

#include <limits>

#include "platform/terrain/ClipScale.h"

namespace sluice::test {
namespace {

// Clipper throws on a coordinate beyond its range and the cast itself is undefined past int64:
// every float maps to a coordinate Clipper takes, and sound ones keep their exact value.
TEST(ClipScale, EveryFloatGivesACoordinateClipperTakes) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float units;
        ClipperLib::cInt expected;
    };
    for (Case c : {Case{1.5f, 150000}, Case{-2.25f, -225000}, Case{0, 0},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0},
                   Case{kInf, static_cast<ClipperLib::cInt>(ClipScale::kFarthest)},
                   Case{-kInf, -static_cast<ClipperLib::cInt>(ClipScale::kFarthest)},
                   Case{1e20f, static_cast<ClipperLib::cInt>(ClipScale::kFarthest)},
                   Case{-3e38f, -static_cast<ClipperLib::cInt>(ClipScale::kFarthest)}}) {
        EXPECT_EQ(ClipScale::ToInt(c.units), c.expected) << c.units;
    }
    ClipperLib::Path far = {ClipScale::ToIntPoint({1e30f, 0}), ClipScale::ToIntPoint({0, 1e30f}),
                            ClipScale::ToIntPoint({-1e30f, -1e30f})};
    ClipperLib::Clipper clipper;
    EXPECT_NO_THROW(clipper.AddPath(far, ClipperLib::ptSubject, true));
}

}  // namespace
}  // namespace sluice::test
