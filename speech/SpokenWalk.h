// What a screen reader hears while the user explores the graph from the keyboard: plain sentences, made here
// without any widget so that tests pin them.
#pragma once

#include "RunRecord.h"

#include <QString>

// One plotted sample as the walk through the graph tells it: "t 3.05 s, horizontal velocity -8.86 m/s,
// horizontal acceleration 0.12 m/s², turning point", the quantities named as the graph plotted them at that
// sample, ", turning point" only where the row is marked turning: the walk marks the rows where the bob
// turned since the sample before (ToldTurns), which the graph's turning marks alone do not tell. The time has
// as many decimals as tell samples rowSpacing seconds apart from each other (two at 10 ms, three below); the
// values have two. Numbers are written with decimalPoint, the user's decimal separator.
QString WalkedSample(const RecordedRow& row, double rowSpacing, const QString& decimalPoint);
// The walk's answer while the graph holds no sample.
QString NothingToWalk();
