#include "Energy.h"
#include "Module1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Gravity = 9.81;

TEST(Energies, AtReleaseAreAllGravitational)
{
    // A 2 kg bob released at rest on a slack-free rope of 5 m, 3 m right and 4 m below the pivot.
    const Module1::Energies e = Module1::EnergiesOf(1000, 2, 5, 3, -4, 0, 0);
    EXPECT_EQ(e.kinetic, 0);
    EXPECT_EQ(e.elastic, 0);
    EXPECT_EQ(e.gravitational, 2 * Gravity * -4);
    EXPECT_EQ(e.total, e.gravitational);
}

TEST(Energies, OfAStretchedRopeAtRestAndOfAMovingBob)
{
    // r = 5 on a 4 m rope: stretch 1 m, k s² / 2 = 100 J.
    const Module1::Energies stretched = Module1::EnergiesOf(200, 1, 4, 3, -4, 0, 0);
    EXPECT_EQ(stretched.elastic, 100);
    EXPECT_EQ(stretched.total, 100 - 4 * Gravity);

    // 3 m/s across and 4 m/s down: |v| = 5, m v² / 2 = 4 · 25 / 2 = 50 J; the rope is slack.
    const Module1::Energies moving = Module1::EnergiesOf(200, 4, 10, 0, -5, 3, -4);
    EXPECT_EQ(moving.kinetic, 50);
    EXPECT_EQ(moving.elastic, 0);
    EXPECT_EQ(moving.total, 50 + 4 * Gravity * -5);
}

// With no friction the total stays where it started; only the integration's error moves it. The default
// pendulum (10 m, 60°, 1 kg, 10⁶ N/m) at the slowest speed's 0.2 ms step, over a period and a half.
TEST(Energies, TotalOfARunAtTheSlowestSpeedStaysConstant)
{
    const float k = 1e6F, m = 1, l = 10;
    const double dt = 0.0002;
    const double alpha = 60 * 3.141592654 / 180;
    double x = l * std::sin(alpha), y = (-l) * std::cos(alpha), vx = 0, vy = 0;
    const double start = Module1::EnergiesOf(k, m, l, x, y, vx, vy).total;
    double largestDrift = 0, largestKinetic = 0;
    bool stop = false;
    for (int step = 0; step < 45000 && !stop; ++step) {
        double vxNew = 0, vyNew = 0, ax = 0, ay = 0;
        Module1::StepMotion(stop, k, m, dt, l, x, y, vx, vy, vxNew, vyNew, ax, ay, [] {});
        vx = vxNew;
        vy = vyNew;
        const Module1::Energies e = Module1::EnergiesOf(k, m, l, x, y, vx, vy);
        largestDrift = std::max(largestDrift, std::abs(e.total - start));
        largestKinetic = std::max(largestKinetic, e.kinetic);
    }
    ASSERT_FALSE(stop);
    EXPECT_GT(largestKinetic, 40);  // it really swung: about 49 J at the bottom
    EXPECT_LT(largestDrift, 1e-4);  // measured 1.3e-5 J of 49 J
}

struct StepCase {
    float k, m;
    double dt;
    bool coarse;
};

// The default rope (ω = 1000 /s) at the speeds 2, 10, 18 and 20 (0.1 ms a unit) and on either side of
// ω · dt = 1.9, where a step becomes coarse; a soft rope at the fastest, and bobs whose ω is no finite
// number.
TEST(CoarseStep, FromTheRopesVibrationAndTheStep)
{
    const StepCase cases[] = {
        {1e6F, 1, 0.0002, false},
        {1e6F, 1, 0.0010, false},
        {1e6F, 1, 0.0018, false},
        {1e6F, 1, 0.0020, true},
        {100, 1, 0.0020, false},
        {5e6F, 0.5F, 0.0006, false},
        {5e6F, 0.5F, 0.0008, true},
        {1e6F, 0, 0.0002, false},
        {1e6F, -1, 0.0020, false},
        {1e6F, 1, 0.0019, true},
        {1e6F, 1, std::nextafter(0.0019, 0.0), false},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(Module1::StepTooCoarseForRope(c.k, c.m, c.dt), c.coarse)
            << "k " << c.k << ", m " << c.m << ", dt " << c.dt;
    }
}

}  // namespace
