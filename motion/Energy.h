// The bob's energies, and whether a time step is short enough for the rope's own vibration.
//
// Energy is the one quantity the motion keeps: without friction its total stays constant, so any change of
// the total over a run is the integration's error. The rope's stretch vibrates at ω = √(k/m); a step must
// follow it, or the error grows.
#pragma once

namespace Module1 {

// In joules. Gravitational energy is zero at the pivot's height, so it is negative below the pivot.
struct Energies {
    double kinetic = 0;        // m v² / 2
    double elastic = 0;        // k s² / 2, with the stretch s = max(0, r − l)
    double gravitational = 0;  // m g y
    double total = 0;
};

// The energies of a bob of mass m (kg) at (x, y) m from the pivot, moving at (vx, vy) m/s, on a rope of
// stiffness k (N/m) and length l (m).
Energies EnergiesOf(float k, float m, float l, double x, double y, double vx, double vy);

// ω = √(k/m) in radians per second: how fast the stretched rope vibrates with the bob on it.
double RopeAngularFrequency(float k, float m);

// The step grows the rope's vibration without bound at ω · dt = 2 (its amplification matrix then has the
// eigenvalue −1, and beyond 2 one larger than 1). Measured over 30 s runs with the default inputs: from
// ω · dt = 0.4 to 1.8 the largest plotted acceleration stays within 0.5 % of one value and the total energy
// within 0.001 % of the largest kinetic energy; from 1.9 on they drift (the acceleration by 1 % at 1.9 and 5
// % at 1.98, the energy by 1.4 % in 8.7 s at 2, where the acceleration doubles). So a step is coarse
// from 1.9.
inline constexpr double CoarseVibrationPerStep = 1.9;

// True where the step is too coarse to follow the rope's vibration faithfully; false where ω is no finite
// number.
bool StepTooCoarseForRope(float k, float m, double dt);

}  // namespace Module1
