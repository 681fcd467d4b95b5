// What a screen reader hears of a run's commentary: plain sentences, made here without any widget so that
// tests pin them.
#pragma once

#include <QString>

#include <optional>

// Which way the bob had swung at a turning point, from the side of the pivot it was on.
enum class SwingSide { Left, Right };

// The commentary's news at one moment: a turning point and its side, the period found, or both, in that
// order. "Turning point, right. Period 6.09 seconds."
QString CommentaryNews(std::optional<SwingSide> turningPoint, std::optional<double> period,
                       const QString& decimalPoint);
QString CommentarySwitched(bool on);
