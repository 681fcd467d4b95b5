// What a screen reader says for the window: the controls' names in words, the values of the scroll bars with
// their meaning, what the two views show now, and the news of a run, of SAVE and of the graph's menu. The
// visible captions keep their symbols; these sentences say the same in words.
#pragma once

#include "RunDriver.h"
#include "RunRecord.h"

#include <QString>
#include <QStringList>

// The words for the caption of a largest value: "largest horizontal velocity in metres per second" for
// "Vx max [m/s]". Another caption is returned as it is.
QString SpokenMaximum(const QString& caption);

// "speed 10 of 20, real time": the speed setting and how fast the simulated time then runs.
QString SpokenSpeed(int setting, int maximum);
// "graph range plus or minus 10".
QString SpokenGraphRange(int ymax);

// What the pendulum view shows: nothing before the first picture of a run, else the rope's length, the bob's
// distance from the pivot (the stretched rope) and its angle from the vertical, and whether the bob swings (a
// run is on) or the view keeps the last picture of a run that has ended; with the energy bars, the energies
// in joules; with the arrows, which way the bob moves and accelerates, and how fast.
struct PendulumPicture {
    bool drawn = false;
    bool swinging = false;
    double ropeLength = 0;  // m, unstretched
    BobSample bob;
    bool energyBars = false;
    bool motionArrows = false;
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

// Where a number a run uses differs from the text typed: "Rope length 60 is over the limit: this run uses
// 10 m." Numbers are written with decimalPoint, the user's decimal separator.
QString InputNoteText(const InputNote& note, const QString& decimalPoint);
// Why a run got out of control at its time t, and what helps a bob of that mass (kg) on a rope of that
// stiffness (N/m).
QString OutOfControlNote(double t, float mass, float stiffness, const QString& decimalPoint);

// How a run ended, for the news at its end.
enum class RunEnd { Stopped, OutOfControl };

// A result as the window shows it, and whether the run found it; a maximum was found once a plotted value
// rose above 0, and is named after the quantities plotted when it was reached. A maximum not found of values
// that were plotted comes with the smallest of them, written as the window writes results.
struct SpokenResult {
    QString shown;
    bool found = false;
    PlottedQuantities quantities = PlottedQuantities::Horizontal;
    QString lowest = {};
};

// How far a run can be trusted: what it did to the total energy, which without friction only the
// integration changes, and whether its step was too coarse for the rope's vibration.
struct RunAccuracy {
    bool measured = false;            // the run reached a refresh
    double energyChange = 0;          // J, the total at the latest refresh less that at release
    double largestKineticEnergy = 0;  // J
    bool coarseStep = false;
    double stepSeconds = 0;
    double ropeVibrationsPerSecond = 0;
};
RunAccuracy AccuracyOf(const RunRecord& record);

// "At this speed a step is 2 ms, too coarse for the rope's vibration, 159 times a second: …" with the change
// of the total energy and what helps; empty unless the step was too coarse.
QString CoarseStepNote(const RunAccuracy& accuracy, const QString& decimalPoint);
// The coarse step's note where there is one, else the change of the total energy; empty for a run that
// reached no refresh.
QString AccuracyNews(const RunAccuracy& accuracy, const QString& decimalPoint);

struct RunSummary {
    RunEnd end = RunEnd::Stopped;
    QString outOfControlNote = {};  // why, when out of control
    SpokenResult period;
    SpokenResult largestVelocity;
    SpokenResult largestAcceleration;
    QString accuracyNews = {};
};
// The summary of a run that has ended, from its record alone, with its results as the window shows them and
// why it got out of control (empty when it did not); a maximum the run did not reach is named after
// quantitiesNow, what the graph plots now.
RunSummary SummaryOfRun(const RunRecord& record, const Results& shown, const QString& outOfControlNote,
                        PlottedQuantities quantitiesNow, const RunAccuracy& accuracy,
                        const QString& decimalPoint);

// The news of a run's start, with each input note.
QString RunStartedNews(const QStringList& inputNotes);
// What ended the run, then the period and both maxima with their names and units, as the window shows them,
// then the accuracy news; a maximum that stayed at 0 while values were plotted is said with how far below
// 0 they went, and a result the run did not find otherwise is said to be not found rather than read as the
// 0.00 the window shows.
QString RunEndedNews(const RunSummary& summary);
// STOP pressed with no run on the stack: after an out-of-control run it brings RUN and RESET back.
QString StoppedNews(bool runAvailableAgain);
QString ResetNews(int speed, int graphRange);
QString SavedNews(const QString& fileName, const QString& folder);
QString CopiedNews();
QString ExportedNews(const QString& fileName, const QString& folder);

// The motion's sound. The graph menu's Sound item, which says so while the sound is on without a device.
QString SoundItemText(bool withoutDevice);
// Said at each run's start while the sound is on without a device, and where it goes away.
QString NoSoundDeviceNote();
QString SoundDeviceLostNote();
// P on the graph while it shows no run's points.
QString NothingToPlayNews();
