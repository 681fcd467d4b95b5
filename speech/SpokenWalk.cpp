/*
 * Tells one sample of the keyboard walk through the graph, with the velocity and acceleration
 * chosen for the quantities the row was plotted with. Also gives the walk's answer when the graph
 * holds no samples.
 */
#include "SpokenWalk.h"

#include "Plotted.h"
#include "SpokenDecimals.h"

#include <QCoreApplication>

namespace {

// The context the sentences are translated in.
struct SpokenWalk {
    Q_DECLARE_TR_FUNCTIONS(SpokenWalk)
};

}  // namespace

QString WalkedSample(const RecordedRow& row, double rowSpacing, const QString& decimalPoint)
{
    const QuantityNames& names = NamesOf(row.quantities);
    const Sample plotted = ChooseSample(row.quantities, row.vx, row.vy, row.ax, row.ay);
    // Samples 10 ms apart or more differ in the second decimal of their times.
    const int timeDecimals = rowSpacing >= 0.01 - 1e-9 ? 2 : 3;
    QString words =
        SpokenWalk::tr("t %1 s, %2 %3 m/s, %4 %5 m/s²")
            .arg(SpokenDecimals(row.t, timeDecimals, decimalPoint), QLatin1String(names.velocityWords),
                 SpokenDecimals(plotted.velocity, 2, decimalPoint), QLatin1String(names.accelerationWords),
                 SpokenDecimals(plotted.acceleration, 2, decimalPoint));
    if (row.turningMark) {
        words += SpokenWalk::tr(", turning point");
    }
    return words;
}

QString NothingToWalk()
{
    return SpokenWalk::tr("Nothing to walk: the graph holds no samples. A run plots them.");
}
