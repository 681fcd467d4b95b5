// One integration step of the default motion, through the motion model and through a bare inline copy of the
// same arithmetic compiled into this binary, so that the model's cost over the plain arithmetic shows in one
// run.
#include "Module1.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Start at 60 degrees on a straight, unstretched rope: x = 8·sin 60° ≈ 6.93 and y = −8·cos 60° =
// −4, so r = 8 and the first step feels gravity alone.
constexpr float Stiffness = 1e6f;
constexpr float Mass = 1;
constexpr float RopeLength = 8;
constexpr double TimeStep = 0.001;

struct Bob {
    double x, y, vx = 0, vy = 0;
};

Bob DefaultStart()
{
    const double alpha = 60 * 3.141592654 / 180;
    return {RopeLength * std::sin(alpha), (-RopeLength) * std::cos(alpha)};
}

// While the rope is slack this returns slackValue, 0 for x and −9.81 for y; unlike Module1's
// AccelX and AccelY it has no guard against a zero divisor or an overflow.
inline double BareAccel(double k, double m, double l, double r, double coordinate, double slackValue,
                        double gravity)
{
    const double stretch = r - l;
    if (stretch < 0) {
        return slackValue;
    }
    return ((-k) * stretch * coordinate) / (m * r) - gravity;
}

// Uses the same Heun predictor and corrector as Module1::StepMotion, but with no out-of-control
// test and no warning callback, and it writes the new velocity straight into the bob.
inline void BareStep(Bob& bob, double& ax, double& ay)
{
    const double k = Stiffness, m = Mass, l = RopeLength, dt = TimeStep;
    const double r0 = std::sqrt(bob.x * bob.x + bob.y * bob.y);
    const double ax0 = BareAccel(k, m, l, r0, bob.x, 0, 0);
    const double ay0 = BareAccel(k, m, l, r0, bob.y, -9.81, 9.81);
    const double vxP = bob.vx + ax0 * dt;
    const double vyP = bob.vy + ay0 * dt;
    const double xP = bob.x + ((bob.vx + vxP) / 2) * dt;
    const double yP = bob.y + ((bob.vy + vyP) / 2) * dt;
    const double rP = std::sqrt(xP * xP + yP * yP);
    ax = BareAccel(k, m, l, rP, xP, 0, 0);
    ay = BareAccel(k, m, l, rP, yP, -9.81, 9.81);
    const double vxNew = bob.vx + ((ax0 + ax) / 2) * dt;
    const double vyNew = bob.vy + ((ay0 + ay) / 2) * dt;
    bob.x = bob.x + ((bob.vx + vxNew) / 2) * dt;
    bob.y = bob.y + ((bob.vy + vyNew) / 2) * dt;
    bob.vx = vxNew;
    bob.vy = vyNew;
}

void BM_StepMotion(benchmark::State& state)
{
    Bob bob = DefaultStart();
    bool stopFlag = false;
    double vxNew = 0, vyNew = 0, ax = 0, ay = 0;
    const std::function<void()> warn = [] {};
    // StepMotion leaves vx and vy as they were, so the loop copies the end velocities in. Once
    // stopFlag is set, every later step returns at once, which is why the run is then marked as an
    // error.
    for (auto _ : state) {
        Module1::StepMotion(stopFlag, Stiffness, Mass, TimeStep, RopeLength, bob.x, bob.y, bob.vx, bob.vy,
                            vxNew, vyNew, ax, ay, warn);
        bob.vx = vxNew;
        bob.vy = vyNew;
        benchmark::DoNotOptimize(bob);
    }
    if (stopFlag) {
        state.SkipWithError("the default motion went out of control");
    }
}
BENCHMARK(BM_StepMotion);

void BM_BareInlineStep(benchmark::State& state)
{
    Bob bob = DefaultStart();
    double ax = 0, ay = 0;
    for (auto _ : state) {
        BareStep(bob, ax, ay);
        benchmark::DoNotOptimize(bob);
    }
}
BENCHMARK(BM_BareInlineStep);

}  // namespace

BENCHMARK_MAIN();
