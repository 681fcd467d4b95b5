/*
 * Builds the sentences a screen reader hears while the user walks the graph's samples, follows a
 * run's commentary or opens the help. Every text passes through tr in the one SpokenWalk context,
 * so translators find all of them together. Numbers are written in the C locale and then given the
 * caller's decimal separator. Nothing here keeps state or touches a widget.
 */
#include "SpokenWalk.h"

#include "Plotted.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

// The context the sentences are translated in.
struct SpokenWalk {
    // Gives the struct a static tr() without making it a QObject; the translation context is
    // "SpokenWalk".
    Q_DECLARE_TR_FUNCTIONS(SpokenWalk)
};

// The value to the given decimals with the user's decimal separator; a value that rounds to zero has no sign.
QString Decimals(double value, int decimals, const QString& decimalPoint)
{
    // The C locale writes '.' as its decimal point, and the replace below turns it into the user's
    // separator. For example, -0.004 at two decimals is "-0.00"; that parses as 0, so the sign
    // goes and "0.00" remains, or "0,00" with a comma separator.
    QString text = QLocale::c().toString(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) && QLocale::c().toDouble(text) == 0) {
        text.remove(0, 1);
    }
    return text.replace(QLatin1Char('.'), decimalPoint);
}

// A result the run has not found is "not found yet" while the run goes on.
QString ResultWords(const QString& name, const RecordedPeak& peak, const QString& unit, bool running,
                    const QString& decimalPoint)
{
    // A found value has two decimals. A missing one reads "not found yet" during a run and "not
    // found in this run" after it.
    if (peak.found) {
        return SpokenWalk::tr("%1 %2 %3").arg(name, Decimals(peak.value, 2, decimalPoint), unit);
    }
    return running ? SpokenWalk::tr("%1 not found yet").arg(name)
                   : SpokenWalk::tr("%1 not found in this run").arg(name);
}

}  // namespace

QString WalkedSample(const RecordedRow& row, double rowSpacing, const QString& decimalPoint)
{
    const QuantityNames& names = NamesOf(row.quantities);
    const Sample plotted = ChooseSample(row.quantities, row.vx, row.vy, row.ax, row.ay);
    // Samples 10 ms apart or more differ in the second decimal of their times.
    const int timeDecimals = rowSpacing >= 0.01 - 1e-9 ? 2 : 3;
    QString words =
        SpokenWalk::tr("t %1 s, %2 %3 m/s, %4 %5 m/s²")
            .arg(Decimals(row.t, timeDecimals, decimalPoint), QLatin1String(names.velocityWords),
                 Decimals(plotted.velocity, 2, decimalPoint), QLatin1String(names.accelerationWords),
                 Decimals(plotted.acceleration, 2, decimalPoint));
    // The flag is the row's own, so the note appears only on rows recorded with a mark.
    if (row.turningMark) {
        words += SpokenWalk::tr(", turning point");
    }
    return words;
}

QString NothingToWalk()
{
    return SpokenWalk::tr("Nothing to walk: the graph holds no samples. A run plots them.");
}

QString CommentaryNews(std::optional<SwingSide> turningPoint, std::optional<double> period,
                       const QString& decimalPoint)
{
    // With neither a turning point nor a period, the list stays empty and the result is an empty
    // string.
    QStringList sentences;
    if (turningPoint) {
        sentences << (*turningPoint == SwingSide::Left ? SpokenWalk::tr("Turning point, left.")
                                                       : SpokenWalk::tr("Turning point, right."));
    }
    if (period) {
        sentences << SpokenWalk::tr("Period %1 seconds.").arg(Decimals(*period, 2, decimalPoint));
    }
    return sentences.join(QLatin1Char(' '));
}

QString CommentarySwitched(bool on)
{
    return on ? SpokenWalk::tr("Commentary on.") : SpokenWalk::tr("Commentary off.");
}

QString HelpAbout()
{
    return SpokenWalk::tr(
        "Elastic Pendulum simulates a bob swinging on an elastic rope. Type the rope length, the start "
        "angle, "
        "the mass and the stiffness, press RUN, and watch the bob swing while the graph plots its velocity "
        "in "
        "red and its acceleration in blue against time, with green marks where the bob turns.");
}

QString HelpStanding(const HelpFacts& facts, const QString& decimalPoint)
{
    // With no run, every other fact is ignored.
    if (facts.standing == Standing::NoRun) {
        return SpokenWalk::tr("No run on the graph: press RUN to start one.");
    }
    // Each peak carries the quantities it was found under, so the velocity and acceleration names
    // may come from different plotted quantities.
    const QString velocity = QLatin1String(NamesOf(facts.largestVelocity.quantities).velocityWords);
    const QString acceleration =
        QLatin1String(NamesOf(facts.largestAcceleration.quantities).accelerationWords);
    const bool running = facts.standing == Standing::Running;
    // A period of 0 means not found yet. Wrapping it as a RecordedPeak lets ResultWords treat it
    // like the two maxima.
    const RecordedPeak period{.value = facts.period, .found = facts.period != 0};
    const QString results =
        SpokenWalk::tr("%1, %2, %3")
            .arg(ResultWords(SpokenWalk::tr("period"), period, SpokenWalk::tr("seconds"), running,
                             decimalPoint),
                 ResultWords(SpokenWalk::tr("largest ") + velocity, facts.largestVelocity,
                             SpokenWalk::tr("metres per second"), running, decimalPoint),
                 ResultWords(SpokenWalk::tr("largest ") + acceleration, facts.largestAcceleration,
                             SpokenWalk::tr("metres per second squared"), running, decimalPoint));
    const QString t = Decimals(facts.t, 2, decimalPoint);
    // Only a run still going on adds that STOP ends it.
    return running ? SpokenWalk::tr("A run is going on, at %1 seconds: %2. STOP ends it.").arg(t, results)
                   : SpokenWalk::tr("The last run ended at %1 seconds: %2.").arg(t, results);
}

QString HelpKeys()
{
    return SpokenWalk::tr(
        "Keys: Tab and Shift+Tab go from control to control. On the graph, Left and Right step through the "
        "plotted samples, Page Up and Page Down a second later or earlier, Home and End to the first and the "
        "last; each sample is read out with its time, velocity and acceleration. Shift+F10 or the Menu key "
        "opens the menu of the graph or the pendulum view; the graph's menu saves, copies and exports the "
        "graph and switches the commentary, which tells the turning points and the period during a run. F1 "
        "opens this help; Escape closes it.");
}
