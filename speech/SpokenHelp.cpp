/*
 * Builds the help's three texts: what the program is, where it stands, and which keys do what. The
 * standing sentence gives the run's time and its three results. ResultWords says each result as
 * found, not found, stayed at 0, or went below 0, and uses the tense of a run still going on or of
 * one that has ended.
 */
#include "SpokenHelp.h"

#include "Plotted.h"
#include "SpokenDecimals.h"

#include <QCoreApplication>

namespace {

// The context the sentences are translated in.
struct SpokenHelp {
    Q_DECLARE_TR_FUNCTIONS(SpokenHelp)
};

// A maximum that has stayed at 0 while values were plotted is told with how far below 0 they went; a result
// the run has not found otherwise is "not found yet" while the run goes on.
QString ResultWords(const QString& name, const RecordedPeak& peak, const QString& unit, bool running,
                    const QString& decimalPoint)
{
    const QString value = SpokenDecimals(peak.value, 2, decimalPoint);
    // A found result is said with its value and unit, e.g. "period 6.09 seconds".
    if (peak.found) {
        return SpokenHelp::tr("%1 %2 %3").arg(name, value, unit);
    }
    // With nothing plotted there is no value to report, only whether the run is still going on.
    if (!peak.plotted) {
        return running ? SpokenHelp::tr("%1 not found yet").arg(name)
                       : SpokenHelp::tr("%1 not found in this run").arg(name);
    }
    const QString lowest = SpokenDecimals(peak.lowest, 2, decimalPoint);
    // The two values are compared as written to two decimals, so a lowest of -0.004 reads "0.00",
    // since SpokenDecimals drops the sign, and counts as having stayed at 0.
    if (lowest == value) {
        return running ? SpokenHelp::tr("%1 %2 so far: it has stayed at 0").arg(name, value)
                       : SpokenHelp::tr("%1 %2: it stayed at 0").arg(name, value);
    }
    return running ? SpokenHelp::tr("%1 %2 so far: it has stayed at or below 0, down to %3 %4")
                         .arg(name, value, lowest, unit)
                   : SpokenHelp::tr("%1 %2: it stayed at or below 0, down to %3 %4")
                         .arg(name, value, lowest, unit);
}

}  // namespace

QString HelpAbout()
{
    return SpokenHelp::tr(
        "Elastic Pendulum simulates a bob swinging on an elastic rope. Type the rope length, the start "
        "angle, "
        "the mass and the stiffness, press RUN, and watch the bob swing while the graph plots its velocity "
        "in "
        "red and its acceleration in blue against time, with green marks where the bob turns.");
}

QString HelpStanding(const HelpFacts& facts, const QString& decimalPoint)
{
    // With no run there are no results to tell, so the sentence only points to RUN.
    if (facts.standing == Standing::NoRun) {
        return SpokenHelp::tr("No run on the graph: press RUN to start one.");
    }
    // Each maximum is named after the quantities recorded with its own peak, so the velocity's and
    // the acceleration's names can differ.
    const QString velocity = QLatin1String(NamesOf(facts.largestVelocity.quantities).velocityWords);
    const QString acceleration =
        QLatin1String(NamesOf(facts.largestAcceleration.quantities).accelerationWords);
    const bool running = facts.standing == Standing::Running;
    // The period counts as found only when it is nonzero; its other fields keep RecordedPeak's
    // defaults.
    const RecordedPeak period{.value = facts.period, .found = facts.period != 0};
    const QString results =
        SpokenHelp::tr("%1, %2, %3")
            .arg(ResultWords(SpokenHelp::tr("period"), period, SpokenHelp::tr("seconds"), running,
                             decimalPoint),
                 ResultWords(SpokenHelp::tr("largest ") + velocity, facts.largestVelocity,
                             SpokenHelp::tr("metres per second"), running, decimalPoint),
                 ResultWords(SpokenHelp::tr("largest ") + acceleration, facts.largestAcceleration,
                             SpokenHelp::tr("metres per second squared"), running, decimalPoint));
    // The time is written to two decimals, whether the run is going on or has ended.
    const QString t = SpokenDecimals(facts.t, 2, decimalPoint);
    return running ? SpokenHelp::tr("A run is going on, at %1 seconds: %2. STOP ends it.").arg(t, results)
                   : SpokenHelp::tr("The last run ended at %1 seconds: %2.").arg(t, results);
}

QString HelpKeys()
{
    return SpokenHelp::tr(
        "Keys: Tab and Shift+Tab go from control to control. On the graph, Left and Right step through the "
        "plotted samples, Page Up and Page Down a second later or earlier, Home and End to the first and the "
        "last; each sample is read out with its time, velocity and acceleration. Shift+F10 or the Menu key "
        "opens the menu of the graph or the pendulum view; the graph's menu saves, copies and exports the "
        "graph and switches the commentary, which tells the turning points and the period during a run. F1 "
        "opens this help; Escape closes it.");
}
