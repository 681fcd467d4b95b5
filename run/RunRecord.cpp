#include "RunRecord.h"

#include <algorithm>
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

// A maximum that has changed was reached by what the refresh at t plotted.
void NotePeak(RecordedPeak& peak, double largest, PlottedQuantities quantities, double t)
{
    if (largest == peak.value) {
        return;
    }
    peak.value = largest;
    peak.found = largest > 0;
    peak.quantities = peak.found ? quantities : PlottedQuantities::Horizontal;
    peak.t = peak.found ? t : 0;
}

void NoteLowest(RecordedPeak& peak, double plotted)
{
    peak.lowest = peak.plotted ? std::min(peak.lowest, plotted) : plotted;
    peak.plotted = true;
}

}  // namespace

RunRecord::RunRecord(double keptSeconds) : keptSeconds_(keptSeconds) {}

void RunRecord::start(const RecordedInputs& inputs, double dt, PlottedQuantities quantities, double releaseX,
                      double releaseY)
{
    clear();
    hasRun_ = true;
    inputs_ = inputs;
    releaseEnergy_ =
        Module1::EnergiesOf(inputs.stiffness, inputs.mass, inputs.ropeLength, releaseX, releaseY, 0, 0).total;
    dt_ = dt;
    plottedChoices_.front().quantities = quantities;
    mostRows_ = MostRows(keptSeconds_, dt);
    rows_.reserve(mostRows_);
}

void RunRecord::noteTurningMark()
{
    markSinceLastRow_ = true;
}

void RunRecord::addRow(PlottedQuantities quantities, const BobSample& bob)
{
    if (!refreshed_) {
        // Nothing was plotted before the first refresh: the choice made at the start counts only if it is
        // still the one.
        plottedChoices_.back().quantities = quantities;
    } else if (quantities != plottedChoices_.back().quantities) {
        plottedChoices_.push_back({.quantities = quantities, .t = bob.t});
    }
    refreshed_ = true;
    latestRefreshT_ = bob.t;
    const Sample plotted = ChooseSample(quantities, bob.vx, bob.vy, bob.ax, bob.ay);
    NoteLowest(velocityPeak_, plotted.velocity);
    NoteLowest(accelerationPeak_, plotted.acceleration);
    energyChange_ = bob.energies.total - releaseEnergy_;
    largestKineticEnergy_ = std::max(largestKineticEnergy_, bob.energies.kinetic);
    // Also a bound whatever the time step: once the reserved rows are full, no row is added.
    if (bob.t > keptSeconds_ || rows_.size() >= mostRows_) {
        return;
    }
    const Sample magnitudes = ChooseSample(PlottedQuantities::Magnitudes, bob.vx, bob.vy, bob.ax, bob.ay);
    rows_.push_back({bob, magnitudes.velocity, magnitudes.acceleration, markSinceLastRow_, quantities});
    markSinceLastRow_ = false;
}

void RunRecord::noteResults(double period, double largestVelocity, double largestAcceleration)
{
    period_ = period;
    const PlottedQuantities plotted = plottedChoices_.back().quantities;
    NotePeak(velocityPeak_, largestVelocity, plotted, latestRefreshT_);
    NotePeak(accelerationPeak_, largestAcceleration, plotted, latestRefreshT_);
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
    plottedChoices_.assign(1, PlottedChoice{});
    refreshed_ = false;
    latestRefreshT_ = 0;
    period_ = 0;
    velocityPeak_ = {};
    accelerationPeak_ = {};
    releaseEnergy_ = 0;
    energyChange_ = 0;
    largestKineticEnergy_ = 0;
    markSinceLastRow_ = false;
    mostRows_ = 0;
    rows_.clear();
}
