#include "OverlayGeometry.h"

#include "Twips.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PanelMarginTwips = 120;
constexpr double ColumnTwips = 780;
constexpr double TextRowTwips = 210;
// Between the values and the highest a bar reaches, and between the zero line and its note.
constexpr double GapTwips = 75;

constexpr double ArrowHeadTwips = 150;
// Each stroke of an arrow's head against its shaft, in radians (25°).
constexpr double ArrowHeadAngle = 0.4363323129985824;

// The round number (1, 2 or 5 times a power of ten) at or above a positive value.
double RoundUp(double value)
{
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= value) {
            return step * power;
        }
    }
    return 10 * power;
}

TwipPoint Along(TwipPoint from, double angle, double length)
{
    return {from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

}  // namespace

double GrownEnergyScale(double scale, const Module1::Energies& energies)
{
    const double largest = std::max({std::abs(energies.kinetic), std::abs(energies.elastic),
                                     std::abs(energies.gravitational), std::abs(energies.total)});
    // A NaN compares false, and a scale may not be infinite.
    if (!(largest > scale) || !std::isfinite(largest)) {
        return scale;
    }
    return RoundUp(largest);
}

double BarLengthTwips(double joules, double scale)
{
    if (!(scale > 0) || std::isnan(joules)) {
        return 0;
    }
    return std::clamp(joules / scale, -1.0, 1.0) * BarReachTwips;
}

EnergyPanel EnergyPanelFor(double innerWidthTwips)
{
    EnergyPanel panel;
    panel.right = innerWidthTwips - PanelMarginTwips;
    panel.left = panel.right - ColumnTwips * static_cast<double>(panel.barCentres.size());
    for (std::size_t i = 0; i < panel.barCentres.size(); ++i) {
        panel.barCentres[i] = panel.left + ColumnTwips * (static_cast<double>(i) + 0.5);
    }
    panel.captionTop = PanelMarginTwips;
    panel.valueTop = panel.captionTop + TextRowTwips;
    panel.zeroLine = panel.valueTop + TextRowTwips + GapTwips + BarReachTwips;
    panel.zeroNoteRight = panel.left - GapTwips;
    return panel;
}

QString JoulesText(double joules, QChar decimalPoint)
{
    if (!std::isfinite(joules)) {
        return QStringLiteral("? J");
    }
    double shown = joules;
    QString unit = QStringLiteral("J");
    // Where one decimal would round up to 1000, the next unit says it in as many digits.
    for (const char* larger : {"kJ", "MJ"}) {
        if (std::abs(shown) < 999.95) {
            break;
        }
        shown /= 1000;
        unit = QLatin1String(larger);
    }
    QString number = QLocale::c().toString(shown, 'f', 1);
    if (number == QLatin1String("-0.0")) {
        number.remove(0, 1);
    }
    return number.replace(QLatin1Char('.'), decimalPoint) + QLatin1Char(' ') + unit;
}

std::optional<ArrowShape> VectorArrow(TwipPoint from, double x, double y, double metresPerUnit,
                                      double twipsPerMetre)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    // An overflowing magnitude is infinite and cut like any long arrow.
    const double length = std::min(std::hypot(x, y) * metresPerUnit, LongestArrowMetres) * twipsPerMetre;
    if (!(length >= TwipsPerPixel)) {
        return std::nullopt;
    }
    // The view's y grows downwards.
    const double direction = std::atan2(-y, x);
    const TwipPoint tip = Along(from, direction, length);
    const double head = std::min(ArrowHeadTwips, length / 2);
    const double back = direction + std::numbers::pi;
    return ArrowShape{.tip = tip,
                      .headLeft = Along(tip, back - ArrowHeadAngle, head),
                      .headRight = Along(tip, back + ArrowHeadAngle, head)};
}

QColor FadedColour(const QColor& colour, const QColor& background, int index, int count)
{
    const double weight = count > 0 ? std::clamp((index + 1.0) / count, 0.0, 1.0) : 1.0;
    const auto blend = [weight](int ink, int paper) {
        return static_cast<int>(std::lround(paper + (ink - paper) * weight));
    };
    return QColor(blend(colour.red(), background.red()), blend(colour.green(), background.green()),
                  blend(colour.blue(), background.blue()));
}
