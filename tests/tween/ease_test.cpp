/*
 * Checks the easing curves as plain functions, without an engine. A table holds one or more points
 * for each listed curve, a loop over the enum checks both ends, and a fine scan finds how far the
 * Back curves overshoot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/tween/Ease.h"

using namespace tt;

namespace {

// Rows can be checked against each other: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and
// InOutBounce at 0.25 is half of that, 0.1171875.
struct Point {
    Ease ease;
    float t;
    float expected;
};

// Values of the standard curves at known points.
const Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 1 / 2.75f, 1.0f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, KnownPointsOfTheStandardCurves) {
    for (const Point& p : kPoints)
        EXPECT_NEAR(easeValue(p.ease, p.t), p.expected, 1e-5f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Relies on the enumerators being contiguous from 0 with InOutBounce last; a curve added after
    // it would not be tested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(easeValue(e, 0), 0.0f) << i;
        EXPECT_EQ(easeValue(e, 1), 1.0f) << i;
        // Times outside 0 to 1 are held at the ends, so a late frame cannot carry a value past its
        // target.
        EXPECT_EQ(easeValue(e, -0.5f), 0.0f) << i;
        EXPECT_EQ(easeValue(e, 1.5f), 1.0f) << i;
    }
}

TEST(Ease, BackOvershootIsTenPercent) {
    float lowest = 0, highest = 0;
    // The extremes lie between the ends, InBack's near t = 0.42 and OutBack's near 0.58, so the
    // range is scanned in steps of 0.001.
    for (int i = 0; i <= 1000; ++i) {
        lowest = std::min(lowest, easeValue(Ease::InBack, i / 1000.0f));
        highest = std::max(highest, easeValue(Ease::OutBack, i / 1000.0f));
    }
    EXPECT_NEAR(lowest, -0.1f, 1e-4f);
    EXPECT_NEAR(highest, 1.1f, 1e-4f);
}

}  // namespace
