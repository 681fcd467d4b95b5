// What a run plotted, kept so that it can be taken away as data: the inputs as the run used them, its time
// step, its results so far with what they were reached on, the quantities plotted and when each was chosen,
// and one row per refresh of the views. Rows are kept only for the time the graph spans, so a run of any
// length keeps a bounded number of them.
#pragma once

#include "BobSample.h"
#include "Plotted.h"

#include <cstddef>
#include <vector>

struct RecordedInputs {
    float ropeLength = 0;     // m, after the limit on the rope length
    double angleDegrees = 0;  // as read, before the conversion to radians
    float mass = 0;           // kg
    float stiffness = 0;      // N/m
};

// A refresh as recorded: the bob's sample, with the magnitudes the graph plots when it shows them.
struct RecordedRow : BobSample {
    double speed = 0;         // m/s
    double acceleration = 0;  // m/s²
    // A turning mark was drawn after the previous row, up to and including this row's step.
    bool turningMark = false;
    PlottedQuantities quantities = PlottedQuantities::Horizontal;  // what the graph plotted at this refresh
};

// Quantities the graph plotted from time t on, until the next choice.
struct PlottedChoice {
    PlottedQuantities quantities = PlottedQuantities::Horizontal;
    double t = 0;  // s
};

// The largest plotted value of one kind, with what was plotted and when it was reached, and the smallest: a
// maximum that stays at 0 is told with how far below 0 the values went.
struct RecordedPeak {
    double value = 0;
    bool found = false;  // a plotted value rose above 0; otherwise value is 0 and names nothing
    PlottedQuantities quantities = PlottedQuantities::Horizontal;
    double t = 0;          // s
    bool plotted = false;  // a refresh has plotted a value of this kind
    double lowest = 0;     // the smallest value plotted, once one was
};

class RunRecord {
public:
    // Rows later than keptSeconds into a run are not kept.
    explicit RunRecord(double keptSeconds);

    // Forgets the previous run and starts recording a new one, whose bob is released at rest at (releaseX,
    // releaseY) m; the rows are reserved at once, so that recording them never allocates.
    void start(const RecordedInputs& inputs, double dt, PlottedQuantities quantities, double releaseX,
               double releaseY);
    void noteTurningMark();
    // A refresh, with the quantities the graph plotted at it.
    void addRow(PlottedQuantities quantities, const BobSample& bob);
    // The period and the largest plotted values as they stand. A maximum that differs from the previous
    // call's was reached at the latest refresh, the only time the plotted values change.
    void noteResults(double period, double largestVelocity, double largestAcceleration);
    void end();
    // Nothing recorded, as before the first run.
    void clear();

    bool hasRun() const { return hasRun_; }
    // The run has reached its first refresh.
    bool refreshed() const { return refreshed_; }
    bool ended() const { return ended_; }
    double keptSeconds() const { return keptSeconds_; }
    const RecordedInputs& inputs() const { return inputs_; }
    double dt() const { return dt_; }
    // Every choice of quantities the graph plotted, in order, the first from 0 s; until the first refresh,
    // the one made at the start.
    const std::vector<PlottedChoice>& plottedChoices() const { return plottedChoices_; }
    double period() const { return period_; }
    const RecordedPeak& velocityPeak() const { return velocityPeak_; }
    const RecordedPeak& accelerationPeak() const { return accelerationPeak_; }
    const std::vector<RecordedRow>& rows() const { return rows_; }
    // The total energy as the bob was released, J.
    double releaseEnergy() const { return releaseEnergy_; }
    // The total energy at the latest refresh less that at release, J; without friction the whole of it is
    // the integration's error. 0 until the first refresh.
    double energyChange() const { return energyChange_; }
    // The largest kinetic energy at any refresh so far, J: the scale an energy change is measured against.
    double largestKineticEnergy() const { return largestKineticEnergy_; }

private:
    double keptSeconds_;
    bool hasRun_ = false;
    bool ended_ = false;
    RecordedInputs inputs_;
    double dt_ = 0;
    // Never empty. Grows by one only when the user chooses other quantities during the run, so it stays as
    // short as the user's clicks make it; unlike the rows it is not reserved, and such a click may allocate.
    std::vector<PlottedChoice> plottedChoices_ = {PlottedChoice{}};
    // The latest refresh, kept on after the rows stop: the maxima are reached at one.
    bool refreshed_ = false;
    double latestRefreshT_ = 0;
    double period_ = 0;
    RecordedPeak velocityPeak_;
    RecordedPeak accelerationPeak_;
    double releaseEnergy_ = 0;
    double energyChange_ = 0;
    double largestKineticEnergy_ = 0;
    bool markSinceLastRow_ = false;
    std::size_t mostRows_ = 0;
    std::vector<RecordedRow> rows_;
};
