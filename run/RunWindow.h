// What a run reads from and does to the window, and what it hands over on the way. The run knows the window
// only through RunWindow, so that its logic can be followed step by step without any window at all.
#pragma once

#include "BobSample.h"
#include "Plotted.h"
#include "RunInputs.h"

#include <string>
#include <vector>

// Everything a run keeps, in SI units. The window sees it at every event pump.
struct RunState {
    double t = 0;           // simulated time, s
    double x = 0, y = 0;    // bob relative to the pivot, m, y upwards
    double vx = 0, vy = 0;  // m/s
    double period = 0;      // time of the first return to the starting side, s; 0 until found
    Sample plotted;         // the quantities sampled at the last refresh
    double vMax = 0;        // largest plotted velocity
    double aMax = 0;        // largest plotted acceleration
    int stepCount = 0;      // steps since the last refresh
    long long steps = 0;    // steps made in this run
};

// One refresh of the views, every tenth step.
struct Refresh {
    BobSample bob;
    float ropeLength = 0;  // m, as the run uses it
    long pivotX = 0;       // rope's upper end in the pendulum view, twips
    Sample plotted;
    ValueCaptions captions{};
    std::string velocityText;
    std::string accelerationText;
};

struct Results {
    std::string period;
    std::string largestVelocity;
    std::string largestAcceleration;
};

// What a run reads from and does to the window.
class RunWindow {
public:
    // Disables RUN and RESET, clears the graph and draws its axes, blanks the value labels.
    virtual void prepareForRun() = 0;
    virtual InputTexts inputTexts() const = 0;
    virtual int speedSetting() const = 0;  // 2 (slower) to 20 (faster)
    virtual long pendulumPivotX() const = 0;
    // The decimal separator of the user's locale: results are written with it, and inputs read with it as
    // well as ".".
    virtual std::string decimalSeparator() const = 0;
    virtual PlottedQuantities plottedQuantities() const = 0;
    // Tells the user, as the run starts, where the numbers it uses differ from the texts typed; no notes
    // when each is the number typed.
    virtual void showInputNotes(const std::vector<InputNote>& notes) = 0;
    // Handles every pending user action: STOP, QUIT, SAVE and the controls run inside this call.
    virtual void pumpEvents(const RunState& run) = 0;
    virtual void drawTurningMark(double t) = 0;
    virtual void refresh(const Refresh& refresh) = 0;
    // Shows the modal out-of-control warning, met at the run's time t, and returns once the user has
    // dismissed it.
    virtual void showOutOfControlWarning(double t) = 0;
    // Shows the results and gives the keyboard focus back to the first input.
    virtual void showResults(const Results& results) = 0;

protected:
    ~RunWindow() = default;
};
