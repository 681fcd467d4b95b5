/*
 * Turns the rope's pull and gravity into per-axis accelerations and advances the bob by one Heun
 * step. AccelX and AccelY share RopePull, which reports any breakdown of the arithmetic as a
 * failure. StepMotion evaluates both accelerations at the start position and again at the
 * predicted one.
 */
#include "Module1.h"

#include <cmath>

namespace Module1 {

namespace {

// The rope's pull along one axis, per unit mass: ((-k) * stretch * coordinate) / (m * r), formed in that
// order. A zero or non-finite divisor, an overflowing product or quotient all give 0 in place of a result.
bool RopePull(double k, double m, double stretch, double r, double coordinate, double& pull)
{
    const double numerator = (-k) * stretch * coordinate;
    const double denominator = m * r;
    if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator == 0.0) {
        return false;
    }
    pull = numerator / denominator;
    return std::isfinite(pull);
}

}  // namespace

double AccelX(float k, float m, float l, double r, double x)
{
    const double stretch = r - double{l};
    // A slack rope pulls nowhere, so x gets 0 and AccelY gets gravity alone; at r = l exactly the
    // stretch is 0 and the pull is 0 too.
    if (stretch < 0.0) {
        return 0.0;
    }
    double pull = 0.0;
    return RopePull(k, m, stretch, r, x, pull) ? pull : 0.0;
}

double AccelY(float k, float m, float l, double r, double y)
{
    const double stretch = r - double{l};
    if (stretch < 0.0) {
        return -GravityMetresPerSecond2;
    }
    double pull = 0.0;
    return RopePull(k, m, stretch, r, y, pull) ? pull - GravityMetresPerSecond2 : 0.0;
}

void StepMotion(bool& StopFlag, float k, float m, double dt, float l, double& x, double& y, double vx,
                double vy, double& vxNew, double& vyNew, double& ax, double& ay,
                const std::function<void()>& showOutOfControlWarning)
{
    const double r0 = std::sqrt(x * x + y * y);
    // Only the start position is tested: with l = 8 and r0 = 18.5 the gap is 10.5 m, so the step
    // stops before computing anything.
    if (std::abs(double{l} - r0) > OutOfControlMetres) {
        showOutOfControlWarning();
        StopFlag = true;
        return;
    }

    const double ax0 = AccelX(k, m, l, r0, x);
    const double ay0 = AccelY(k, m, l, r0, y);

    // The predictor takes an Euler step of the velocity, and moves the position by the average of
    // the start and predicted velocities.
    const double vxPredicted = vx + ax0 * dt;
    const double vyPredicted = vy + ay0 * dt;
    const double xPredicted = x + ((vx + vxPredicted) / 2) * dt;
    const double yPredicted = y + ((vy + vyPredicted) / 2) * dt;
    const double rPredicted = std::sqrt(xPredicted * xPredicted + yPredicted * yPredicted);

    ax = AccelX(k, m, l, rPredicted, xPredicted);
    ay = AccelY(k, m, l, rPredicted, yPredicted);

    // The corrector averages the accelerations at both positions; vx and vy are left for the
    // caller to replace with vxNew and vyNew.
    vxNew = vx + ((ax0 + ax) / 2) * dt;
    vyNew = vy + ((ay0 + ay) / 2) * dt;
    x = x + ((vx + vxNew) / 2) * dt;
    y = y + ((vy + vyNew) / 2) * dt;
}

}  // namespace Module1
