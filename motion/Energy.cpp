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

double RopeAngularFrequency(float k, float m)
{
    return std::sqrt(double{k} / double{m});
}

bool StepTooCoarseForRope(float k, float m, double dt)
{
    // Without a mass, or with a negative one, the motion model moves no bob: there is no vibration to follow.
    const double omega = RopeAngularFrequency(k, m);
    return std::isfinite(omega) && omega * dt >= CoarseVibrationPerStep;
}

}  // namespace Module1
