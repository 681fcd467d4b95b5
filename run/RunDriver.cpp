/*
 * Carries one run from the window's inputs to its results: it reads the inputs, places the bob,
 * then loops over Heun steps until StopFlag is set. Each step may mark a turning point and the
 * first full swing. Every StepsPerRefresh steps it builds one BobSample that goes to both the
 * record and the window, and the largest plotted values follow those samples. The record is
 * started before the loop, told the results every step and ended after it.
 */
#include "RunDriver.h"

#include "Energy.h"
#include "Module1.h"
#include "RunRecord.h"
#include "TextNumber.h"

#include <cmath>
#include <functional>

namespace {

// The value of pi the start angle has always been converted with; changing it would move every result.
constexpr double Pi = 3.141592654;

int SideOf(double x)
{
    return (x > 0) - (x < 0);
}

}  // namespace

double StartAngleRadians(double degrees)
{
    const double radians = degrees * Pi / 180;
    // Where degrees · Pi overflows, the angle is first reduced to its remainder modulo 360
    // degrees.
    return std::isfinite(radians) ? radians : std::fmod(degrees, 360) * Pi / 180;
}

// A swing that started on the right completes when vx turns from positive to zero or below, at the
// next right turning point. The starting rest, with vx = 0, never counts, and a start straight
// down (side 0) never sets a period.
bool CompletesSwing(int startSide, double vx, double vxNew)
{
    if (startSide > 0) {
        return vx > 0 && vxNew <= 0;
    }
    if (startSide < 0) {
        return vx < 0 && vxNew >= 0;
    }
    return false;
}

bool IsTurningPoint(double vx, double vxNew)
{
    // This is true whenever vx is 0, so the first step from rest always draws a mark.
    return (vx >= 0 && vxNew <= 0) || (vx <= 0 && vxNew >= 0);
}

void RunDriver(RunWindow& window, bool& StopFlag, RunRecord& record)
{
    window.prepareForRun();
    StopFlag = false;

    const std::string separator = window.decimalSeparator();
    const RunInputs inputs = ReadRunInputs(window.inputTexts(), separator);
    window.showInputNotes(inputs.notes);
    const float l = inputs.ropeLength;
    const double alphaDegrees = inputs.angleDegrees;
    const double alpha = StartAngleRadians(alphaDegrees);
    const float m = inputs.mass;
    const float k = inputs.stiffness;

    RunState run;
    run.x = l * std::sin(alpha);
    run.y = (-l) * std::cos(alpha);
    const int startSide = SideOf(run.x);
    const double dt = SecondsPerSpeedUnit * window.speedSetting();
    const long pivotX = window.pendulumPivotX();
    record.start({.ropeLength = l, .angleDegrees = alphaDegrees, .mass = m, .stiffness = k}, dt,
                 window.plottedQuantities(), run.x, run.y);

    const std::function<void()> showWarning = [&window, &run] { window.showOutOfControlWarning(run.t); };
    double vxNew = 0, vyNew = 0, ax = 0, ay = 0;
    for (;;) {
        run.t += dt;
        ++run.stepCount;
        ++run.steps;
        Module1::StepMotion(StopFlag, k, m, dt, l, run.x, run.y, run.vx, run.vy, vxNew, vyNew, ax, ay,
                            showWarning);
        window.pumpEvents(run);
        // This is checked before the step's values are used: when StepMotion stopped, vxNew, ax
        // and ay still hold the previous step's values.
        if (StopFlag) {
            break;
        }

        // Both tests compare run.vx, still the start-of-step velocity, with vxNew, so they must
        // stay before the copy below.
        if (run.period == 0 && CompletesSwing(startSide, run.vx, vxNew)) {
            run.period = run.t;
        }
        if (IsTurningPoint(run.vx, vxNew)) {
            window.drawTurningMark(run.t);
            record.noteTurningMark();
        }
        run.vx = vxNew;
        run.vy = vyNew;

        if (run.stepCount == StepsPerRefresh) {
            run.stepCount = 0;
            const PlottedQuantities quantities = window.plottedQuantities();
            run.plotted = ChooseSample(quantities, run.vx, run.vy, ax, ay);
            const BobSample bob{.t = run.t,
                                .x = run.x,
                                .y = run.y,
                                .vx = run.vx,
                                .vy = run.vy,
                                .ax = ax,
                                .ay = ay,
                                .energies = Module1::EnergiesOf(k, m, l, run.x, run.y, run.vx, run.vy)};
            record.addRow(quantities, bob);
            window.refresh({.bob = bob,
                            .ropeLength = l,
                            .pivotX = pivotX,
                            .plotted = run.plotted,
                            .captions = CaptionsFor(quantities),
                            .velocityText = FormatWholeNumber(run.plotted.velocity),
                            .accelerationText = FormatWholeNumber(run.plotted.acceleration)});
        }
        // This is compared every step, but run.plotted changes only at refreshes, so the maxima
        // are taken over refreshed samples.
        if (run.plotted.velocity > run.vMax) {
            run.vMax = run.plotted.velocity;
        }
        if (run.plotted.acceleration > run.aMax) {
            run.aMax = run.plotted.acceleration;
        }
        record.noteResults(run.period, run.vMax, run.aMax);
    }
    record.end();

    window.showResults({.period = FormatTwoDecimals(run.period, separator),
                        .largestVelocity = FormatTwoDecimals(run.vMax, separator),
                        .largestAcceleration = FormatTwoDecimals(run.aMax, separator)});
}
