// The bob at one refresh of a run: the one form in which a refreshed sample goes from the run to the views,
// their overlays, the sound, the sentences and the record.
#pragma once

#include "Energy.h"

struct BobSample {
    double t = 0;                     // s, the run's time
    double x = 0, y = 0;              // m, from the pivot, y upwards
    double vx = 0, vy = 0;            // m/s
    double ax = 0, ay = 0;            // m/s², at the step's predicted position, as plotted
    Module1::Energies energies = {};  // J, computed once, where the run makes the sample
};
