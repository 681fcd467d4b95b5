// The motion of a bob on an elastic rope: the rope's accelerations and one integration step.
//
// Positions are relative to the pivot in metres, x to the right and y upwards. The rope pulls only while it
// is stretched beyond its length and is slack otherwise. Everything comes in and goes out through the
// arguments; nothing here keeps state.
#pragma once

#include <functional>

namespace Module1 {

inline constexpr double GravityMetresPerSecond2 = 9.81;

// The bob is out of control once its distance from the pivot differs from the rope's length by more than
// this.
inline constexpr double OutOfControlMetres = 10.0;

// Horizontal acceleration in m/s² of a bob at distance r (m) from the pivot with horizontal coordinate x (m),
// on a rope of stiffness k (N/m) and length l (m), for a bob of mass m (kg). Returns 0 where the arithmetic
// breaks down (zero divisor, overflow), never an infinity or a NaN.
double AccelX(float k, float m, float l, double r, double x);

// Vertical acceleration in m/s², gravity included; otherwise as AccelX, with the vertical coordinate y (m).
double AccelY(float k, float m, float l, double r, double y);

// Advances the bob by dt seconds with Heun's predictor-corrector method. x and y are updated in place; vx and
// vy are the velocities at the start of the step and stay as they are; vxNew, vyNew receive the velocities at
// its end and ax, ay the accelerations at the predicted position. When the bob starts the step out of control
// the step calls showOutOfControlWarning, sets StopFlag once it returns, and changes nothing else.
void StepMotion(bool& StopFlag, float k, float m, double dt, float l, double& x, double& y, double vx,
                double vy, double& vxNew, double& vyNew, double& ax, double& ay,
                const std::function<void()>& showOutOfControlWarning);

}  // namespace Module1
