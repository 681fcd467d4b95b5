// What a screen reader says for the window: the controls' names in words, the values of the scroll bars with
// their meaning, what the two views show now, and the news of a run, of SAVE and of the graph's menu. The
// visible captions keep their symbols; these sentences say the same in words.
#pragma once

#include "RunDriver.h"

#include <QString>

// The words for a caption the window shows: "rope length l in metres, at most 10" for " l [m]  (<=10)". A
// caption without words of its own is returned as it is.
QString SpokenCaption(const QString& caption);

// "speed 10 of 20, real time": the speed setting and how fast the simulated time then runs.
QString SpokenSpeed(int setting, int maximum);
// "graph range plus or minus 10".
QString SpokenGraphRange(int ymax);

// What the pendulum view shows: nothing before the first picture of a run, else the rope's length and its
// angle from the vertical, and whether the bob swings (a run is on) or hangs still in its last picture.
struct PendulumPicture {
    bool drawn = false;
    bool swinging = false;
    double x = 0, y = 0;  // bob relative to the pivot, m, y upwards
};
QString DescribePendulum(const PendulumPicture& picture);

// What the graph view shows: whether it has axes, the quantities last plotted, its range, the run's time from
// which and up to which it holds points (of which it shows the first GraphSpanSeconds), and how many turning
// marks it shows.
struct GraphPicture {
    bool axes = false;
    PlottedQuantities quantities = PlottedQuantities::Horizontal;
    int ymax = 10;
    double from = 0, to = 0;  // s
    long long turningMarks = 0;
};
QString DescribeGraph(const GraphPicture& picture);

// How a run ended, for the news at its end.
enum class RunEnd { Stopped, OutOfControl };

QString RunStartedNews();
// The period and both maxima with their names and units, and what ended the run. The values are given as the
// window shows them.
QString RunEndedNews(RunEnd end, PlottedQuantities quantities, const Results& results);
QString SavedNews(const QString& fileName, const QString& folder);
QString CopiedNews();
QString ExportedNews(const QString& fileName, const QString& folder);
