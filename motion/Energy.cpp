#include "Energy.h"

#include "Module1.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

Energies EnergiesOf(float k, float m, float l, double x, double y, double vx, double vy)
{
    const double mass = m;
    const double stretch = std::max(0.0, std::sqrt(x * x + y * y) - double{l});
    Energies energies;
    energies.kinetic = mass * (vx * vx + vy * vy) / 2;
    energies.elastic = double{k} * stretch * stretch / 2;
    energies.gravitational = mass * GravityMetresPerSecond2 * y;
    energies.total = energies.kinetic + energies.elastic + energies.gravitational;
    return energies;
}

double RopeVibrationPerStep(float k, float m, double dt)
{
    return std::sqrt(double{k} / double{m}) * dt;
}

bool StepTooCoarseForRope(float k, float m, double dt)
{
    // A NaN (a negative mass, or neither mass nor stiffness) compares false: nothing to say of the step.
    return RopeVibrationPerStep(k, m, dt) >= CoarseVibrationPerStep;
}

}  // namespace Module1
