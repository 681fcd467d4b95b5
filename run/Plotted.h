// What the graph plots: the quantities the option buttons choose, the sample of them at each refresh, how
// often a refresh comes and how long a step is, and the quantities' names as the window, the exported data
// and a screen reader give them, all in one place.
#pragma once

// The quantities the graph plots, as chosen with the option buttons.
enum class PlottedQuantities { Horizontal, Vertical, Magnitudes };

struct Sample {
    double velocity = 0;      // m/s
    double acceleration = 0;  // m/s²
};

Sample ChooseSample(PlottedQuantities quantities, double vx, double vy, double ax, double ay);

// One plotted quantity and its acceleration, by name.
struct QuantityNames {
    const char* velocityCaption;      // "Vx max [m/s]", the caption of the largest value shown
    const char* accelerationCaption;  // "ax max [m/s^2]"
    const char* velocitySymbol;       // "vx", as the exported data names it
    const char* accelerationSymbol;   // "ax"
    const char* both;                 // "vx and ax"
    const char* velocityWords;        // "horizontal velocity", as a screen reader says it
    const char* accelerationWords;    // "horizontal acceleration"
};

const QuantityNames& NamesOf(PlottedQuantities quantities);

struct ValueCaptions {
    const char* velocity;
    const char* acceleration;
};

ValueCaptions CaptionsFor(PlottedQuantities quantities);

// Every tenth step refreshes the views.
inline constexpr int StepsPerRefresh = 10;
// A step covers this much simulated time per unit of the speed setting, which runs from 2 to 20.
inline constexpr double SecondsPerSpeedUnit = 0.0001;
// The speed setting whose steps of 1 ms, ten to a 10 ms refresh, keep pace with the real clock.
inline constexpr int RealTimeSpeed = 10;
static_assert(RealTimeSpeed * SecondsPerSpeedUnit == 0.001);
