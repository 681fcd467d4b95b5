#include "RunRecord.h"

#include <cmath>
#include <cstddef>

namespace {

// The most rows a run at time step dt can have within keptSeconds, with one to spare for the rounding of
// the time added up step by step.
std::size_t MostRows(double keptSeconds, double dt)
{
    const double refreshes = keptSeconds / (StepsPerRefresh * dt);
    return std::isfinite(refreshes) && refreshes >= 0 ? static_cast<std::size_t>(std::ceil(refreshes)) + 1
                                                      : 0;
}

}  // namespace

RunRecord::RunRecord(double keptSeconds) : keptSeconds_(keptSeconds) {}

void RunRecord::start(const RecordedInputs& inputs, double dt, PlottedQuantities quantities)
{
    clear();
    hasRun_ = true;
    inputs_ = inputs;
    dt_ = dt;
    quantities_ = quantities;
    mostRows_ = MostRows(keptSeconds_, dt);
    rows_.reserve(mostRows_);
}

void RunRecord::noteTurningMark()
{
    markSinceLastRow_ = true;
}

void RunRecord::addRow(PlottedQuantities quantities, double t, double x, double y, double vx, double vy,
                       double ax, double ay)
{
    quantities_ = quantities;
    // Also a bound whatever the time step: once the reserved rows are full, no row is added.
    if (t > keptSeconds_ || rows_.size() >= mostRows_) {
        return;
    }
    const Sample magnitudes = ChooseSample(PlottedQuantities::Magnitudes, vx, vy, ax, ay);
    rows_.push_back({.t = t,
                     .x = x,
                     .y = y,
                     .vx = vx,
                     .vy = vy,
                     .speed = magnitudes.velocity,
                     .ax = ax,
                     .ay = ay,
                     .acceleration = magnitudes.acceleration,
                     .turningMark = markSinceLastRow_});
    markSinceLastRow_ = false;
}

void RunRecord::noteResults(double period, double largestVelocity, double largestAcceleration)
{
    period_ = period;
    largestVelocity_ = largestVelocity;
    largestAcceleration_ = largestAcceleration;
}

void RunRecord::end()
{
    ended_ = true;
}

void RunRecord::clear()
{
    hasRun_ = false;
    ended_ = false;
    inputs_ = {};
    dt_ = 0;
    quantities_ = PlottedQuantities::Horizontal;
    noteResults(0, 0, 0);
    markSinceLastRow_ = false;
    mostRows_ = 0;
    rows_.clear();
}
