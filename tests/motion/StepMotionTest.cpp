/*
 * Drives Module1::StepMotion one step at a time as the window does, through Stepper, which holds
 * the constants and output slots and copies the new velocities into the bob only while no stop was
 * raised. Tests cover free fall on a slack rope, the acceleration reported at the predicted
 * position, the out-of-control limit of ten metres beyond the rope's length, that a warning leaves
 * every output untouched and is raised again on the next call, and long runs with a soft and a
 * stiff rope.
 */
#include "Module1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double Gravity = 9.81;

// The start of a run: at rest, on a rope exactly at its length, alpha degrees from the vertical.
struct Bob {
    // Velocities default to zero so that ReleasedAt returns a bob at rest.
    double x, y, vx = 0, vy = 0;
};

Bob ReleasedAt(float l, double alphaDegrees)
{
    const double alpha = alphaDegrees * 3.141592654 / 180;
    // Angles are measured from the downward vertical, positive to the right: 60° on 8 m gives x ≈
    // 6.93 and y = −4.
    return {l * std::sin(alpha), (-l) * std::cos(alpha)};
}

// Steps a run as the window does and counts the warnings it gets.
struct Stepper {
    float k, m, l;
    double dt;
    // Kept across steps; once set, step no longer copies the velocities back.
    bool stopFlag = false;
    int warnings = 0;
    // Kept between steps so a test can read the last step's new velocity and acceleration.
    double vxNew = 0, vyNew = 0, ax = 0, ay = 0;

    void step(Bob& bob)
    {
        Module1::StepMotion(stopFlag, k, m, dt, l, bob.x, bob.y, bob.vx, bob.vy, vxNew, vyNew, ax, ay,
                            [this] { ++warnings; });
        // After a warning the bob keeps the velocities it had.
        if (!stopFlag) {
            bob.vx = vxNew;
            bob.vy = vyNew;
        }
    }
};

TEST(StepMotion, FallsFreelyWhileTheRopeIsSlack)
{
    Stepper stepper{1e6f, 1, 8, 0.001};
    Bob bob{1.0, -2.0, 0.5, 1.0};
    stepper.step(bob);

    // The bob is about 2.24 m from the pivot, inside the 8 m rope, so only gravity acts.
    EXPECT_EQ(stepper.ax, 0.0);
    EXPECT_EQ(stepper.ay, -Gravity);
    EXPECT_EQ(stepper.vxNew, 0.5);
    // Velocity moves by a·dt and position by v·dt + a·dt²/2: vy = 1 − 0.00981 = 0.99019.
    EXPECT_EQ(stepper.vyNew, 1.0 - Gravity * 0.001);
    EXPECT_DOUBLE_EQ(bob.x, 1.0 + 0.5 * 0.001);
    EXPECT_NEAR(bob.y, -2.0 + 1.0 * 0.001 - Gravity * 0.001 * 0.001 / 2, 1e-15);
    EXPECT_FALSE(stepper.stopFlag);
}

TEST(StepMotion, ReportsTheAccelerationAtThePredictedPosition)
{
    Stepper stepper{1000, 1, 8, 0.001};
    Bob bob = ReleasedAt(8, 60);
    const Bob start = bob;
    stepper.step(bob);

    // The bob at rest on a rope at its length feels gravity only, so its predicted position lies
    // gravity * dt² / 2 lower, where the stretched rope already pulls back.
    const double yPredicted = start.y + (-Gravity * 0.001 / 2) * 0.001;
    const double rPredicted = std::sqrt(start.x * start.x + yPredicted * yPredicted);
    // Exact equality means StepMotion evaluates the acceleration from these same x, y and r.
    EXPECT_EQ(stepper.ax, Module1::AccelX(1000, 1, 8, rPredicted, start.x));
    EXPECT_EQ(stepper.ay, Module1::AccelY(1000, 1, 8, rPredicted, yPredicted));
    // The bob lies right of the pivot, so the stretched rope pulls it left.
    EXPECT_LT(stepper.ax, 0.0);
    EXPECT_FALSE(stepper.stopFlag);
}

struct LimitCase {
    std::string name;
    double distance;
    bool warns;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutOfControlLimit : public testing::TestWithParam<LimitCase> {};

// With l = 8 the limit is 18 m: exactly 18 does not warn, so only a distance strictly beyond it
// does.
TEST_P(OutOfControlLimit, WarnsOnlyBeyondTenMetresFromTheRopesLength)
{
    const LimitCase& c = GetParam();
    Stepper stepper{1e6f, 1, 8, 0.001};
    Bob bob{0, -c.distance};
    stepper.step(bob);
    EXPECT_EQ(stepper.warnings, c.warns ? 1 : 0);
    EXPECT_EQ(stepper.stopFlag, c.warns);
}

INSTANTIATE_TEST_SUITE_P(Distances, OutOfControlLimit,
                         testing::Values(LimitCase{"ExactlyTenBeyond", 18, false},
                                         LimitCase{"JustOverTenBeyond", 18.000001, true},
                                         LimitCase{"AtThePivot", 0, false}, LimitCase{"FarAway", 1e6, true}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST(StepMotion, WarningLeavesTheStateAsItWasAndIsNotRemembered)
{
    bool stopFlag = false;
    // r = 50, 42 m beyond the 8 m rope; the outputs start at 1 to 4 so any write to them shows.
    double x = 30, y = -40;
    double vxNew = 1, vyNew = 2, ax = 3, ay = 4;
    int warnings = 0;
    bool flagWhileWarning = true;
    const auto warn = [&] {
        ++warnings;
        // Captures the flag as it stands while the warning is shown.
        flagWhileWarning = stopFlag;
    };

    Module1::StepMotion(stopFlag, 1, 1, 0.001, 8, x, y, 5, 6, vxNew, vyNew, ax, ay, warn);
    EXPECT_TRUE(stopFlag);
    EXPECT_FALSE(flagWhileWarning) << "the flag is set only once the warning is dismissed";
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, -40);
    EXPECT_EQ(vxNew, 1);
    EXPECT_EQ(vyNew, 2);
    EXPECT_EQ(ax, 3);
    EXPECT_EQ(ay, 4);

    // The flag is already set, yet the call warns again: it is not read on entry.
    Module1::StepMotion(stopFlag, 1, 1, 0.001, 8, x, y, 5, 6, vxNew, vyNew, ax, ay, warn);
    EXPECT_EQ(warnings, 2);
}

TEST(StepMotion, SoftRopeLetsTheBobGetOutOfControlAtStep1752)
{
    Stepper stepper{1, 1, 8, 0.001};
    Bob bob = ReleasedAt(8, 60);
    int step = 0;
    // The cap ends the loop should the bob never get out of control.
    while (!stepper.stopFlag && step < 5000) {
        ++step;
        stepper.step(bob);
    }
    // The exact step is fixed by the arithmetic of each step, so any change to the step's formulas
    // moves it.
    EXPECT_EQ(step, 1752);
    EXPECT_EQ(stepper.warnings, 1);
}

TEST(StepMotion, StiffRopeKeepsTheBobWithinMillimetresFor400Seconds)
{
    Stepper stepper{1e6f, 1, 8, 0.001};
    Bob bob = ReleasedAt(8, 60);
    double largestDeviation = 0;
    // 400 000 steps of 1 ms make 400 s.
    for (int step = 0; step < 400'000; ++step) {
        stepper.step(bob);
        largestDeviation = std::max(largestDeviation, std::abs(std::hypot(bob.x, bob.y) - 8));
    }
    EXPECT_EQ(stepper.warnings, 0);
    EXPECT_FALSE(stepper.stopFlag);
    EXPECT_LT(largestDeviation, 0.005);
}

}  // namespace
