// What a run plotted, kept so that it can be taken away as data: the inputs as the run used them, its time
// step, its results so far and one row per refresh of the views. Rows are kept only for the time the graph
// spans, so a run of any length keeps a bounded number of them.
#pragma once

#include "RunDriver.h"

#include <cstddef>
#include <vector>

struct RecordedInputs {
    float ropeLength = 0;     // m, after the limit on the rope length
    double angleDegrees = 0;  // as read, before the conversion to radians
    float mass = 0;           // kg
    float stiffness = 0;      // N/m
};

// The bob at one refresh, in SI units. The magnitudes are those the graph plots when it shows them.
struct RecordedRow {
    double t = 0;
    double x = 0, y = 0;
    double vx = 0, vy = 0, speed = 0;
    double ax = 0, ay = 0, acceleration = 0;
    // A turning mark was drawn after the previous row, up to and including this row's step.
    bool turningMark = false;
};

class RunRecord {
public:
    // Rows later than keptSeconds into a run are not kept.
    explicit RunRecord(double keptSeconds);

    // Forgets the previous run and starts recording a new one; the rows are reserved at once, so that
    // recording never allocates.
    void start(const RecordedInputs& inputs, double dt, PlottedQuantities quantities);
    void noteTurningMark();
    // A refresh at time t, with the bob's state after the step and the quantities the graph plotted.
    void addRow(PlottedQuantities quantities, double t, double x, double y, double vx, double vy, double ax,
                double ay);
    // The period and the largest plotted values as they stand.
    void noteResults(double period, double largestVelocity, double largestAcceleration);
    void end();
    // Nothing recorded, as before the first run.
    void clear();

    bool hasRun() const { return hasRun_; }
    bool ended() const { return ended_; }
    double keptSeconds() const { return keptSeconds_; }
    const RecordedInputs& inputs() const { return inputs_; }
    double dt() const { return dt_; }
    // The quantities of the latest refresh, which the maxima are named after; those chosen at the start
    // until the first refresh.
    PlottedQuantities quantities() const { return quantities_; }
    double period() const { return period_; }
    double largestVelocity() const { return largestVelocity_; }
    double largestAcceleration() const { return largestAcceleration_; }
    const std::vector<RecordedRow>& rows() const { return rows_; }

private:
    double keptSeconds_;
    bool hasRun_ = false;
    bool ended_ = false;
    RecordedInputs inputs_;
    double dt_ = 0;
    PlottedQuantities quantities_ = PlottedQuantities::Horizontal;
    double period_ = 0;
    double largestVelocity_ = 0;
    double largestAcceleration_ = 0;
    bool markSinceLastRow_ = false;
    std::size_t mostRows_ = 0;
    std::vector<RecordedRow> rows_;
};
