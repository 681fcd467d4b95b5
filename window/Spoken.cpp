/*
 * Turns what the window shows into English sentences for a screen reader: captions become words by
 * exact match, the speed setting becomes a multiple of real time, the two views are described from
 * their plain-data pictures, and the news of a run, of SAVE and of the graph's menu is assembled
 * from the values the window already shows. The functions keep no state, so the window may call
 * them in any order. Numbers are written in the C locale, so their decimal point is always '.',
 * whatever the user's locale.
 */
#include "Spoken.h"

#include "GraphView.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The speed setting at which simulated time keeps pace with real time, one step of 1 ms each millisecond.
constexpr int RealTimeSetting = 10;

// Fixed-point with the given decimals in the C locale, so the sentence never depends on the user's
// decimal separator.
QString Number(double value, int decimals)
{
    return QLocale::c().toString(value, 'f', decimals);
}

// The velocity and acceleration named by the quantities plotted.
std::pair<QString, QString> QuantityNames(PlottedQuantities quantities)
{
    // Magnitudes breaks out to the return after the switch, which also answers for any value not
    // listed here.
    switch (quantities) {
        case PlottedQuantities::Horizontal:
            return {QStringLiteral("horizontal velocity"), QStringLiteral("horizontal acceleration")};
        case PlottedQuantities::Vertical:
            return {QStringLiteral("vertical velocity"), QStringLiteral("vertical acceleration")};
        case PlottedQuantities::Magnitudes:
            break;
    }
    return {QStringLiteral("speed"), QStringLiteral("magnitude of the acceleration")};
}

}  // namespace

QString SpokenCaption(const QString& caption)
{
    // Matched character for character, spaces included: " l [m]  (<=10)" needs its leading space
    // and both inner spaces. The first pair that matches wins.
    static const std::pair<const char*, const char*> words[] = {
        {" l [m]  (<=10)", "rope length l in metres, at most 10"},
        {"alpha [°]", "start angle alpha in degrees"},
        {"mass [kg]", "mass m in kilograms"},
        {"k [N/m]", "stiffness k in newtons per metre"},
        {"Period [s]", "period in seconds"},
        {"Vx max [m/s]", "largest horizontal velocity in metres per second"},
        {"ax max [m/s^2]", "largest horizontal acceleration in metres per second squared"},
        {"Vy max [m/s]", "largest vertical velocity in metres per second"},
        {"ay max [m/s^2]", "largest vertical acceleration in metres per second squared"},
        {"V max [m/s]", "largest speed in metres per second"},
        {"a max [m/s^2]", "largest magnitude of the acceleration in metres per second squared"},
        {"Vx ; ax", "horizontal velocity and acceleration"},
        {"Vy ; ay", "vertical velocity and acceleration"},
        {"V ; a", "speed and magnitude of the acceleration"},
        {"k : elasticity of the rope", "k is the stiffness of the rope"},
        {"V  red      a  blue", "velocity in red, acceleration in blue"},
    };
    for (const auto& [shown, spoken] : words) {
        // Decoding as UTF-8 keeps the degree sign in "alpha [°]" comparable with the caption.
        if (caption == QString::fromUtf8(shown)) {
            return QString::fromUtf8(spoken);
        }
    }
    return caption;
}

QString SpokenSpeed(int setting, int maximum)
{
    // The setting divided by RealTimeSetting, to three significant digits: 5 gives "0.5 times real
    // time", 20 gives "2 times real time", and 10 alone says "real time".
    const QString pace = setting == RealTimeSetting
                             ? QStringLiteral("real time")
                             : QStringLiteral("%1 times real time")
                                   .arg(QLocale::c().toString(double(setting) / RealTimeSetting, 'g', 3));
    return QStringLiteral("speed %1 of %2, %3").arg(setting).arg(maximum).arg(pace);
}

QString SpokenGraphRange(int ymax)
{
    return QStringLiteral("graph range plus or minus %1").arg(ymax);
}

QString DescribePendulum(const PendulumPicture& picture)
{
    if (!picture.drawn) {
        return QStringLiteral("Empty until a run draws the rope and the bob.");
    }
    // y points upwards, so a bob below the pivot has negative y, and atan2(x, -y) is the angle
    // from straight down, positive to the right. For x = 1, y = -1 it gives 45, so "45 degrees
    // right of the vertical".
    const double length = std::hypot(picture.x, picture.y);
    const double degrees = std::atan2(picture.x, -picture.y) * 180 / std::numbers::pi;
    // Rounding as the sentence does means -0.4 degrees reads "straight down", never "0 degrees
    // left".
    const QString side = std::round(degrees) == 0
                             ? QStringLiteral("straight down")
                             : QStringLiteral("%1 degrees %2 of the vertical")
                                   .arg(Number(std::abs(degrees), 0),
                                        degrees > 0 ? QStringLiteral("right") : QStringLiteral("left"));
    return QStringLiteral("The bob %1 on a rope %2 metres long, %3.")
        .arg(picture.swinging ? QStringLiteral("swings") : QStringLiteral("hangs still"), Number(length, 1),
             side);
}

QString DescribeGraph(const GraphPicture& picture)
{
    if (!picture.axes) {
        return QStringLiteral("Empty until a run or a new range draws the axes.");
    }
    const auto [velocity, acceleration] = QuantityNames(picture.quantities);
    // Only the first GraphSpanSeconds of the run's time are shown, so `to` is cut there. When
    // `from` already lies past that point, the difference goes negative and is clamped to 0, which
    // reads "nothing plotted yet".
    const double seconds = std::max(0.0, std::min(picture.to, GraphSpanSeconds) - picture.from);
    const QString plotted =
        seconds == 0 ? QStringLiteral("nothing plotted yet")
                     : QStringLiteral("%1 seconds plotted, %2 turning %3")
                           .arg(Number(seconds, 1))
                           .arg(picture.turningMarks)
                           .arg(picture.turningMarks == 1 ? QStringLiteral("mark") : QStringLiteral("marks"));
    // Only the velocity name starts the sentence, so only its first letter is raised: "Horizontal
    // velocity in red and horizontal acceleration in blue…".
    return QStringLiteral("%1 in red and %2 in blue against time, range plus or minus %3, %4.")
        .arg(velocity.left(1).toUpper() + velocity.mid(1), acceleration)
        .arg(picture.ymax)
        .arg(plotted);
}

QString RunStartedNews()
{
    return QStringLiteral("Run started. RUN and RESET are unavailable until STOP.");
}

QString RunEndedNews(RunEnd end, PlottedQuantities quantities, const Results& results)
{
    // The names follow the quantities passed in, so the maxima are named after what the graph
    // plotted during the run.
    const auto [velocity, acceleration] = QuantityNames(quantities);
    const QString how = end == RunEnd::Stopped
                            ? QStringLiteral("Run stopped.")
                            : QStringLiteral(
                                  "Run ended: the pendulum got out of control. RUN and RESET stay "
                                  "unavailable until STOP.");
    // The results are strings inserted as they stand, with no rounding or reformatting here.
    return QStringLiteral(
               "%1 Period %2 seconds, largest %3 %4 metres per second, largest %5 %6 metres per second "
               "squared.")
        .arg(how, QString::fromStdString(results.period), velocity,
             QString::fromStdString(results.largestVelocity), acceleration,
             QString::fromStdString(results.largestAcceleration));
}

QString SavedNews(const QString& fileName, const QString& folder)
{
    return QStringLiteral("Graph saved as %1 in the folder %2.").arg(fileName, folder);
}

QString CopiedNews()
{
    return QStringLiteral("Graph copied to the clipboard.");
}

QString ExportedNews(const QString& fileName, const QString& folder)
{
    return QStringLiteral("Data of the run exported as %1 in the folder %2.").arg(fileName, folder);
}
