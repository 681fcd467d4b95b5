/*
 * Checks Module1::AccelX and AccelY, the horizontal and vertical accelerations of a bob on a rope
 * from stiffness k, mass m, rope length l, distance r from the pivot and one coordinate. A
 * parameterised table covers slack and taut ropes, zero and negative mass, ropes of no or negative
 * length, and overflowing intermediates, each compared exactly and required to be finite. Two more
 * tests check zero at exactly the rope's length and near-zero where the rope's pull balances
 * gravity.
 */
#include "Module1.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double Gravity = 9.81;
constexpr double Inf = std::numeric_limits<double>::infinity();

// The taut rows follow k·(r−l)/m toward the pivot: k 100, m 2 and stretch 2 give 100 m/s², split
// by x/r = 0.6 and y/r = −0.8 into −60 and 80.
struct AccelCase {
    std::string name;
    float k, m, l;
    double r, x, y;
    double expectedX, expectedY;
};

// Used by gtest to print a parameter in failure messages, so only the case's name is shown.
void PrintTo(const AccelCase& c, std::ostream* os)
{
    *os << c.name;
}

class Accelerations : public testing::TestWithParam<AccelCase> {};

TEST_P(Accelerations, GiveTheRopesPullAndGravity)
{
    const AccelCase& c = GetParam();
    const double ax = Module1::AccelX(c.k, c.m, c.l, c.r, c.x);
    const double ay = Module1::AccelY(c.k, c.m, c.l, c.r, c.y);
    // Exact comparison is possible because every case's intermediates are exact.
    EXPECT_EQ(ax, c.expectedX);
    EXPECT_EQ(ay, c.expectedY);
    // In the overflow rows the results must also stay finite rather than become infinite or NaN.
    EXPECT_TRUE(std::isfinite(ax) && std::isfinite(ay));
}

// Values are chosen so that every intermediate is exact, and the expected results can be stated exactly.
INSTANTIATE_TEST_SUITE_P(
    Branches, Accelerations,
    testing::Values(AccelCase{"SlackJustBelowLength", 1e6f, 1, 8, 7.999, 3, -7, 0, -Gravity},
                    AccelCase{"SlackWithZeroMass", 1e6f, 0, 8, 7.5, 3, -7, 0, -Gravity},
                    AccelCase{"ExactlyAtLength", 1e6f, 1, 8, 8, 4.8, -6.4, 0, -Gravity},
                    AccelCase{"Taut", 100, 2, 8, 10, 6, -8, -60, 80 - Gravity},
                    AccelCase{"TautOnTheVertical", 100, 2, 8, 10, 0, -10, 0, 100 - Gravity},
                    AccelCase{"TautWithZeroMass", 100, 0, 8, 10, 6, -8, 0, 0},
                    AccelCase{"BobAtThePivotOfARopeOfNoLength", 100, 2, 0, 0, 0, 0, 0, 0},
                    AccelCase{"BobAtThePivotOfANegativeRope", 100, 2, -1, 0, 0, 0, 0, 0},
                    AccelCase{"NegativeMassPushes", 100, -2, 8, 10, 6, -8, 60, -80 - Gravity},
                    AccelCase{"ProductOverflows", FLT_MAX, 1e-38f, 1, 1e200, 1e200, -1e200, 0, 0},
                    AccelCase{"QuotientOverflows", FLT_MAX, 1e-45f, 1, 2, 1e250, -1e250, 0, 0},
                    AccelCase{"InfiniteDistance", 100, 2, 8, Inf, 1, -1, 0, 0},
                    AccelCase{"DivisorOverflows", 100, FLT_MAX, 8, 1e300, 1, -1, 0, 0}),
    [](const testing::TestParamInfo<AccelCase>& info) { return info.param.name; });

TEST(Accelerations, ExactlyAtLengthGivesZeroOfEitherSignHorizontally)
{
    // EXPECT_EQ treats −0 and +0 as equal, so either sign of zero passes on both sides.
    EXPECT_EQ(Module1::AccelX(1e6f, 1, 8, 8, -4.8), 0.0);
    EXPECT_EQ(Module1::AccelX(1e6f, 1, 8, 8, 4.8), 0.0);
}

TEST(Accelerations, VanishAtTheEquilibriumStretch)
{
    const float k = 1e6f;
    const float m = 1;
    const float l = 8;
    // The stretch at which k·s equals m·g, about 9.81e-6 m for these values.
    const double y = -(l + m * Gravity / k);
    // A tolerance, since the float rope length and the double stretch do not add up exactly.
    EXPECT_NEAR(Module1::AccelY(k, m, l, -y, y), 0.0, 1e-8);
    EXPECT_EQ(Module1::AccelX(k, m, l, -y, 0.0), 0.0);
}

}  // namespace
