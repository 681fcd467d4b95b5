// The geometry of what the pendulum view can show over its frame: the energy bars, the arrows of the bob's
// velocity and acceleration, and the fading path. Plain numbers, worked out apart from any picture; the
// view's coordinates are twips from the inner area's top-left corner, y down.
#pragma once

#include "Energy.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// The joules a full bar stands for, which only ever grows during a run, so that bars are compared at one
// scale: the round number (1, 2 or 5 times a power of ten) at or above both scale and the largest of the
// energies' magnitudes. Energies that are not finite leave it as it is.
double GrownEnergyScale(double scale, const Module1::Energies& energies);

// How far a full bar reaches from the zero line, up or down.
inline constexpr double BarReachTwips = 750;
inline constexpr double BarWidthTwips = 300;

// The bar of joules at the scale: its length in twips, up from the zero line for positive energies and down
// for negative ones, in proportion, at most a full bar either way; none without a scale or a number.
double BarLengthTwips(double joules, double scale);

// Where the energy bars go: in the view's top-right corner, a column for each bar (kinetic, elastic,
// gravitational, total) with its caption over its value at the top, and the zero line across them, with a
// note at its left end saying where the zero lies.
struct EnergyPanel {
    double left = 0;
    double right = 0;
    std::array<double, 4> barCentres{};
    double captionTop = 0;
    double valueTop = 0;
    double zeroLine = 0;
    double zeroNoteRight = 0;
};
EnergyPanel EnergyPanelFor(double innerWidthTwips);

// "−78.5 J", "12.3 kJ": an energy as a bar's value, with the given decimal point; never "-0.0".
QString JoulesText(double joules, QChar decimalPoint);

// The arrows' scales, in metres of the view, whose width spans 20 m: 1 m/s draws 0.3 m, so that the fastest
// swing of a default run (8.9 m/s) draws 2.7 m; 1 m/s² draws 0.15 m, so that gravity's 9.81 m/s² draws 1.5 m.
// Longer arrows are cut to 3 m, keeping their direction, so that a jolt of a stiff rope stays readable.
inline constexpr double VelocityArrowMetresPerUnit = 0.3;
inline constexpr double AccelerationArrowMetresPerUnit = 0.15;
inline constexpr double LongestArrowMetres = 3;

struct TwipPoint {
    double x = 0;
    double y = 0;
};

// An arrow from the bob's centre to its tip, with the two strokes of its head.
struct ArrowShape {
    TwipPoint tip;
    TwipPoint headLeft;
    TwipPoint headRight;
};

// The arrow of a vector (x to the right, y upwards, in its SI unit) drawn from the point `from` at
// metresPerUnit on a view of twipsPerMetre; none for a vector too short to show as much as a pixel, or not
// finite.
std::optional<ArrowShape> VectorArrow(TwipPoint from, double x, double y, double metresPerUnit,
                                      double twipsPerMetre);

// The colour of the index-th of count steps of the path, oldest first: the newest in colour, each older one
// blended further toward the background, the oldest all but gone.
QColor FadedColour(const QColor& colour, const QColor& background, int index, int count);
