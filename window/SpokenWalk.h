// What a screen reader hears while the user explores the graph from the keyboard, follows a run's commentary
// or asks for help: plain sentences, made here without any widget so that tests pin them.
#pragma once

#include "RunRecord.h"

#include <QString>

#include <optional>

// One plotted sample as the walk through the graph tells it: "t 3.05 s, horizontal velocity -8.86 m/s,
// horizontal acceleration 0.12 m/s², turning point", the quantities named as the graph plotted them at that
// sample, ", turning point" only where a turning mark was drawn since the sample before. The time has as many
// decimals as tell samples rowSpacing seconds apart from each other (two at 10 ms, three below); the values
// have two. Numbers are written with decimalPoint, the user's decimal separator.
QString WalkedSample(const RecordedRow& row, double rowSpacing, const QString& decimalPoint);
// The walk's answer while the graph holds no sample.
QString NothingToWalk();

// Which way the bob had swung at a turning point, from the side of the pivot it was on.
enum class SwingSide { Left, Right };

// The commentary's news at one moment: a turning point and its side, the period found, or both, in that
// order. "Turning point, right. Period 6.09 seconds."
QString CommentaryNews(std::optional<SwingSide> turningPoint, std::optional<double> period,
                       const QString& decimalPoint);
QString CommentarySwitched(bool on);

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
