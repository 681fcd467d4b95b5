// What the help tells: plain sentences, made here without any widget so that tests pin them.
#pragma once

#include "RunRecord.h"

#include <QString>

// Where the program stands, for the help: no run on the graph, a run going on, or a run that has ended.
enum class Standing { NoRun, Running, Ended };

struct HelpFacts {
    Standing standing = Standing::NoRun;
    double t = 0;  // s, the run's time so far, or where it ended
    // The results so far, or the run's: the period (0 until found) and the largest plotted values.
    double period = 0;
    RecordedPeak largestVelocity;
    RecordedPeak largestAcceleration;
};

// What the program is; where it stands, from the facts; which keys do what.
QString HelpAbout();
QString HelpStanding(const HelpFacts& facts, const QString& decimalPoint);
QString HelpKeys();
