// The run behind the RUN button: reads the inputs, releases the bob at rest at the start angle and steps it
// until the stop flag is set, letting the window handle its events once per step, marking the turning points,
// refreshing the views every tenth step and showing the period and the largest plotted values at the end.
#pragma once

#include "RunWindow.h"

// The start angle in radians. An angle so large that the conversion overflows is first reduced to a turn,
// which leaves the bob where the angle puts it.
double StartAngleRadians(double degrees);

// Whether a step from horizontal velocity vx to vxNew brings the bob back to the side it started on, one full
// swing: startSide is the sign of the bob's start position (positive on the right).
bool CompletesSwing(int startSide, double vx, double vxNew);

// Whether the horizontal velocity changes sign, or touches zero, within the step.
bool IsTurningPoint(double vx, double vxNew);

class RunRecord;

// Fills record with the run as it goes: an event pump finds in it what has been plotted so far.
void RunDriver(RunWindow& window, bool& StopFlag, RunRecord& record);
