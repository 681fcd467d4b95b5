/*
 * Builds the spoken sentences: descriptions of the pendulum and graph pictures, notes on the
 * inputs a run read, news of a run's start, end and accuracy, and short notes on saving, copying
 * and sound. All are translated in the Spoken context. Numbers are written through the C locale,
 * so they have a dot and no grouping, and functions given decimalPoint replace that dot with the
 * user's separator. AccuracyOf measures a record, SummaryOfRun gathers that with the shown results
 * into a RunSummary, and RunEndedNews puts the summary into words.
 */
#include "Spoken.h"

#include "Energy.h"
#include "GraphView.h"
#include "SpokenDecimals.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The context the sentences are translated in.
struct Spoken {
    // Gives Spoken a tr in the "Spoken" context, the same context that WordsFor marks its names
    // in, so Spoken::tr(words.name) finds their translations.
    Q_DECLARE_TR_FUNCTIONS(Spoken)
};

// Fixed decimals with a dot and no grouping: Number(78.46, 1) is "78.5".
QString Number(double value, int decimals)
{
    return QLocale::c().toString(value, 'f', decimals);
}

// As Number, with the user's decimal separator.
QString LocalNumber(double value, int decimals, const QString& decimalPoint)
{
    // The C locale writes no group separators, so the only dot is the decimal one:
    // LocalNumber(0.67, 2, ",") is "0,67".
    return Number(value, decimals).replace(QLatin1Char('.'), decimalPoint);
}

// The velocity and acceleration named by the quantities plotted.
std::pair<QString, QString> QuantityWords(PlottedQuantities quantities)
{
    // The words come as Latin-1 text from the names of the quantities and are not translated here.
    const QuantityNames& names = NamesOf(quantities);
    return {QString::fromLatin1(names.velocityWords), QString::fromLatin1(names.accelerationWords)};
}

}  // namespace

QString SpokenMaximum(const QString& caption)
{
    // The first set of quantities whose velocity or acceleration caption matches wins. A caption
    // that matches none is said as it stands.
    for (const PlottedQuantities quantities :
         {PlottedQuantities::Horizontal, PlottedQuantities::Vertical, PlottedQuantities::Magnitudes}) {
        const auto [velocity, acceleration] = QuantityWords(quantities);
        const ValueCaptions captions = CaptionsFor(quantities);
        if (caption == QLatin1String(captions.velocity)) {
            return Spoken::tr("largest %1 in metres per second").arg(velocity);
        }
        if (caption == QLatin1String(captions.acceleration)) {
            return Spoken::tr("largest %1 in metres per second squared").arg(acceleration);
        }
    }
    return caption;
}

QString SpokenSpeed(int setting, int maximum)
{
    // The factor is written with up to three significant digits: a setting a quarter of
    // RealTimeSpeed gives "0.25 times real time".
    const QString pace = setting == RealTimeSpeed
                             ? Spoken::tr("real time")
                             : Spoken::tr("%1 times real time")
                                   .arg(QLocale::c().toString(double(setting) / RealTimeSpeed, 'g', 3));
    return Spoken::tr("speed %1 of %2, %3").arg(setting).arg(maximum).arg(pace);
}

QString SpokenGraphRange(int ymax)
{
    return Spoken::tr("graph range plus or minus %1").arg(ymax);
}

namespace {

// "minus 78.5" for −78.5; a value that rounds to zero has no sign.
QString SignedNumber(double value)
{
    const QString magnitude = Number(std::abs(value), 1);
    // The check is on the rounded text, so -0.04 is said as "0.0" with no sign, while -78.46
    // becomes "minus 78.5".
    return value < 0 && magnitude != Number(0, 1) ? Spoken::tr("minus %1").arg(magnitude) : magnitude;
}

// Each bar's value as it shows it, and where the gravitational energy's zero lies, for it is negative below.
QString EnergyWords(const Module1::Energies& energies)
{
    return Spoken::tr(
               "Energy in joules: kinetic %1, elastic %2, gravitational %3 with zero at the pivot's "
               "height, total %4.")
        .arg(SignedNumber(energies.kinetic), SignedNumber(energies.elastic),
             SignedNumber(energies.gravitational), SignedNumber(energies.total));
}

// "left and down": the nearest of eight directions, or nothing for a vector too short to say.
QString DirectionWords(double x, double y)
{
    // Within 22.5° of an axis, the other component goes unsaid.
    const double tan22_5 = std::tan(std::numbers::pi / 8);
    // Tan 22.5° is about 0.414. For (1, 0.3), only "right" is said, since 0.3 is not above 0.414.
    // For (1, 0.5), "right and up" is said. A zero vector passes neither test and gives an empty
    // string.
    QStringList words;
    if (std::abs(x) > std::abs(y) * tan22_5) {
        words << (x > 0 ? Spoken::tr("right") : Spoken::tr("left"));
    }
    if (std::abs(y) > std::abs(x) * tan22_5) {
        words << (y > 0 ? Spoken::tr("up") : Spoken::tr("down"));
    }
    return words.join(Spoken::tr(" and "));
}

// The arrows' directions in words, with the magnitudes to one decimal.
QString ArrowWords(const PendulumPicture& picture)
{
    const double speed = std::hypot(picture.bob.vx, picture.bob.vy);
    const double acceleration = std::hypot(picture.bob.ax, picture.bob.ay);
    // Stillness is judged by the shown value, so a speed that prints as 0.0 is said as not moving
    // rather than given a direction.
    const bool still = Number(speed, 1) == Number(0, 1);
    const bool steady = Number(acceleration, 1) == Number(0, 1);
    const QString moving = still ? Spoken::tr("not moving")
                                 : Spoken::tr("moving %1 at %2 metres per second")
                                       .arg(DirectionWords(picture.bob.vx, picture.bob.vy), Number(speed, 1));
    const QString accelerating =
        steady ? Spoken::tr("not accelerating")
               : Spoken::tr("accelerating %1 at %2 metres per second squared")
                     .arg(DirectionWords(picture.bob.ax, picture.bob.ay), Number(acceleration, 1));
    return Spoken::tr("Arrows: %1, %2.").arg(moving, accelerating);
}

}  // namespace

QString DescribePendulum(const PendulumPicture& picture)
{
    if (!picture.drawn) {
        return Spoken::tr("Empty until a run draws the rope and the bob.");
    }
    const double distance = std::hypot(picture.bob.x, picture.bob.y);
    // Measured from straight down, positive to the right: a bob at (1, -1) gives atan2(1, 1),
    // which is 45 degrees, said as "45 degrees right of the vertical".
    const double degrees = std::atan2(picture.bob.x, -picture.bob.y) * 180 / std::numbers::pi;
    const QString side =
        std::round(degrees) == 0
            ? Spoken::tr("straight down")
            : Spoken::tr("%1 degrees %2 of the vertical")
                  .arg(Number(std::abs(degrees), 0), degrees > 0 ? Spoken::tr("right") : Spoken::tr("left"));
    const QString where = Spoken::tr("on a rope %1 metres long, %2 metres from the pivot, %3.")
                              .arg(Number(picture.ropeLength, 1), Number(distance, 1), side);
    // The last picture of a run caught the bob in motion: it is no bob at rest.
    QStringList sentences{
        picture.swinging ? Spoken::tr("The bob swings %1").arg(where)
                         : Spoken::tr("The run has ended. Its last picture shows the bob %1").arg(where)};
    if (picture.energyBars) {
        sentences << EnergyWords(picture.bob.energies);
    }
    if (picture.motionArrows) {
        sentences << ArrowWords(picture);
    }
    return sentences.join(QLatin1Char(' '));
}

QString DescribeGraph(const GraphPicture& picture)
{
    if (!picture.axes) {
        return Spoken::tr("Empty until a run or a new range draws the axes.");
    }
    const auto [velocity, acceleration] = QuantityWords(picture.quantities);
    // The end is capped at GraphSpanSeconds and the span is never negative. A start at or past
    // that cap gives 0, which is said as nothing plotted yet.
    const double seconds = std::max(0.0, std::min(picture.to, GraphSpanSeconds) - picture.from);
    const QString plotted =
        seconds == 0 ? Spoken::tr("nothing plotted yet")
                     : Spoken::tr("%1 seconds plotted, %2 turning %3")
                           .arg(Number(seconds, 1))
                           .arg(picture.turningMarks)
                           .arg(picture.turningMarks == 1 ? Spoken::tr("mark") : Spoken::tr("marks"));
    // The velocity words open the sentence, so only their first letter is made upper case.
    return Spoken::tr("%1 in red and %2 in blue against time, range plus or minus %3, %4.")
        .arg(velocity.left(1).toUpper() + velocity.mid(1), acceleration)
        .arg(picture.ymax)
        .arg(plotted);
}

namespace {

// The shortest text that says a number to seven digits, with the user's decimal separator and no grouping.
QString InputNumber(double value, const QString& decimalPoint)
{
    // Up to seven significant digits with trailing zeros dropped: 2.50 is "2.5" and 1234567.8 is
    // "1234568". A very large value comes out with an exponent, such as "1e+20".
    return QLocale::c().toString(value, 'g', 7).replace(QLatin1Char('.'), decimalPoint);
}

// Untranslated text: the name is marked for the Spoken context and translated where it is used.
struct InputWords {
    const char* name;
    const char* unit;
};

// Every value not listed before Stiffness falls through to the Stiffness words after the switch.
// Plain unit symbols are not marked for translation.
InputWords WordsFor(InputName input)
{
    switch (input) {
        case InputName::RopeLength:
            return {QT_TRANSLATE_NOOP("Spoken", "Rope length"), "m"};
        case InputName::Angle:
            return {QT_TRANSLATE_NOOP("Spoken", "Start angle"), QT_TRANSLATE_NOOP("Spoken", "degrees")};
        case InputName::Mass:
            return {QT_TRANSLATE_NOOP("Spoken", "Mass"), "kg"};
        case InputName::Stiffness:
            break;
    }
    return {QT_TRANSLATE_NOOP("Spoken", "Stiffness"), "N/m"};
}

// Why a number read is not used as it stands, or nothing.
QString LimitWords(InputLimit limit)
{
    // InputLimit::None, and any value not listed, give an empty string, which InputNoteText leaves
    // unsaid after a leading number.
    switch (limit) {
        case InputLimit::None:
            break;
        case InputLimit::OverLongestRope:
            return Spoken::tr("over the limit");
        case InputLimit::RopeNotAboveZero:
            return Spoken::tr("not above zero");
        case InputLimit::BeyondRange:
            return Spoken::tr("beyond the largest number a run can hold");
    }
    return {};
}

// Four cases. A found result gives "Period 2.01 seconds". An empty lowest means the result was not
// found. A lowest equal to the shown text means it stayed at 0. Otherwise the sentence goes on to
// how low the result went.
QString ResultWords(const QString& name, const SpokenResult& result, const QString& unit)
{
    if (result.found) {
        return Spoken::tr("%1 %2 %3").arg(name, result.shown, unit);
    }
    if (result.lowest.isEmpty()) {
        return Spoken::tr("%1 not found in this run").arg(name);
    }
    if (result.lowest == result.shown) {
        return Spoken::tr("%1 %2: it stayed at 0").arg(name, result.shown);
    }
    return Spoken::tr("%1 %2: it stayed at or below 0, down to %3 %4")
        .arg(name, result.shown, result.lowest, unit);
}

}  // namespace

// The sentence ends with the number the run uses: for a typed "2.5m" read as 2.5, it says "Rope
// length "2.5m" is read as 2.5: this run uses 2.5 m."
QString InputNoteText(const InputNote& note, const QString& decimalPoint)
{
    const InputWords words = WordsFor(note.input);
    const QString name = Spoken::tr(words.name);
    // Spaces around what was typed are not spoken.
    const QString typed = QString::fromStdString(note.typed).trimmed();
    const QString read = InputNumber(note.read, decimalPoint);
    const QString limit = LimitWords(note.limit);
    QString subject;
    switch (note.form) {
        case TextForm::Number:
            // A number beyond what a run holds is said as typed: the double read from it may be held too.
            subject = Spoken::tr("%1 %2 is %3")
                          .arg(name, note.limit == InputLimit::BeyondRange ? typed : read, limit);
            break;
        case TextForm::LeadingNumber:
            subject = Spoken::tr("%1 \"%2\" is read as %3").arg(name, typed, read);
            if (!limit.isEmpty()) {
                subject += Spoken::tr(", ") + limit;
            }
            break;
        case TextForm::NoNumber:
            subject = Spoken::tr("%1 \"%2\" is not a number").arg(name, typed);
            break;
        case TextForm::Blank:
            subject = Spoken::tr("%1 is empty").arg(name);
            break;
    }
    return Spoken::tr("%1: this run uses %2 %3.")
        .arg(subject, InputNumber(note.used, decimalPoint), Spoken::tr(words.unit));
}

// Mass is checked first, then stiffness. A NaN fails "above 0" as well, so it gets the same advice
// as zero.
QString OutOfControlNote(double t, float mass, float stiffness, const QString& decimalPoint)
{
    // A bob of no mass or less, or a rope that does not pull, flies off whatever else is changed.
    const QString advice = !(mass > 0) ? Spoken::tr("Only a mass above 0 kg keeps the bob in range.")
                           : !(stiffness > 0)
                               ? Spoken::tr("Only a stiffness above 0 N/m keeps the bob in range.")
                               : Spoken::tr("A stiffer rope or a smaller mass keeps the bob in range.");
    // The time is given to two decimals in the user's form: t = 3.456 gives "3.46", or "3,46" with
    // a comma.
    return Spoken::tr(
               "The pendulum got out of control at t = %1 s: the rope stretched more than 10 m beyond its "
               "length. %2")
        .arg(LocalNumber(t, 2, decimalPoint), advice);
}

RunAccuracy AccuracyOf(const RunRecord& record)
{
    const RecordedInputs& inputs = record.inputs();
    // The rope's angular frequency, divided by 2π, gives vibrations a second: ω = 62.83 rad/s
    // gives 10.
    return {.measured = record.refreshed(),
            .energyChange = record.energyChange(),
            .largestKineticEnergy = record.largestKineticEnergy(),
            .coarseStep = Module1::StepTooCoarseForRope(inputs.stiffness, inputs.mass, record.dt()),
            .stepSeconds = record.dt(),
            .ropeVibrationsPerSecond =
                Module1::RopeAngularFrequency(inputs.stiffness, inputs.mass) / (2 * std::numbers::pi)};
}

namespace {

// "rose by 0.67 joules, 1.4 percent of the largest kinetic energy": a change too small for two decimals is
// said to be so, and its share only where there was kinetic energy to compare it with.
QString EnergyChangeWords(const RunAccuracy& accuracy, const QString& decimalPoint)
{
    // A non-finite change (NaN or infinite) is given as not worked out instead of as a number.
    const double change = accuracy.energyChange;
    if (!std::isfinite(change)) {
        return Spoken::tr("could not be worked out");
    }
    // Below 0.005 the change would round to 0.00, so it is given as within 0.01 joules.
    if (std::abs(change) < 0.005) {
        return Spoken::tr("stayed within %1 joules of its value at release")
            .arg(LocalNumber(0.01, 2, decimalPoint));
    }
    QString words = (change > 0 ? Spoken::tr("rose by %1 joules") : Spoken::tr("fell by %1 joules"))
                        .arg(LocalNumber(std::abs(change), 2, decimalPoint));
    // For a change of 0.67 J with a largest kinetic energy of 48 J, this gives 1.4 percent. With a
    // largest kinetic energy of zero the share is not finite and is left unsaid.
    const double percent = 100 * std::abs(change) / accuracy.largestKineticEnergy;
    if (std::isfinite(percent)) {
        words += percent < 0.1 ? Spoken::tr(", less than %1 percent of the largest kinetic energy")
                                     .arg(LocalNumber(0.1, 1, decimalPoint))
                               : Spoken::tr(", %1 percent of the largest kinetic energy")
                                     .arg(LocalNumber(percent, 1, decimalPoint));
    }
    return words;
}

}  // namespace

// Empty unless the run was measured and its step was too coarse for the rope.
QString CoarseStepNote(const RunAccuracy& accuracy, const QString& decimalPoint)
{
    if (!accuracy.measured || !accuracy.coarseStep) {
        return {};
    }
    return Spoken::tr(
               "At this speed a step is %1 ms, too coarse for the rope's vibration, %2 times a second: "
               "the total energy %3. A slower speed follows the motion more closely.")
        .arg(QLocale::c()
                 .toString(accuracy.stepSeconds * 1000, 'g', 3)
                 .replace(QLatin1Char('.'), decimalPoint),
             Number(accuracy.ropeVibrationsPerSecond, 0), EnergyChangeWords(accuracy, decimalPoint));
}

// The coarse-step note takes the place of the plain energy sentence. An unmeasured run gives an
// empty string, which RunEndedNews leaves out.
QString AccuracyNews(const RunAccuracy& accuracy, const QString& decimalPoint)
{
    if (!accuracy.measured) {
        return {};
    }
    if (accuracy.coarseStep) {
        return CoarseStepNote(accuracy, decimalPoint);
    }
    return Spoken::tr("The total energy %1.").arg(EnergyChangeWords(accuracy, decimalPoint));
}

// The sentences run in this order: the start, each input note in turn, then that RUN and RESET are
// unavailable.
QString RunStartedNews(const QStringList& inputNotes)
{
    QStringList parts{Spoken::tr("Run started.")};
    parts << inputNotes << Spoken::tr("RUN and RESET are unavailable until STOP.");
    return parts.join(QLatin1Char(' '));
}

RunSummary SummaryOfRun(const RunRecord& record, const Results& shown, const QString& outOfControlNote,
                        PlottedQuantities quantitiesNow, const RunAccuracy& accuracy,
                        const QString& decimalPoint)
{
    // A peak that was not found is worded with the quantities plotted now. Its lowest value is
    // given only when the peak was plotted.
    const auto spokenPeak = [quantitiesNow, &decimalPoint](const std::string& text,
                                                           const RecordedPeak& peak) {
        return SpokenResult{
            .shown = QString::fromStdString(text),
            .found = peak.found,
            .quantities = peak.found ? peak.quantities : quantitiesNow,
            .lowest = !peak.found && peak.plotted ? SpokenDecimals(peak.lowest, 2, decimalPoint) : QString()};
    };
    // The end is out of control exactly when there is a note saying so, and the period counts as
    // found when the record's period is not 0.
    return {.end = outOfControlNote.isEmpty() ? RunEnd::Stopped : RunEnd::OutOfControl,
            .outOfControlNote = outOfControlNote,
            .period = {.shown = QString::fromStdString(shown.period), .found = record.period() != 0},
            .largestVelocity = spokenPeak(shown.largestVelocity, record.velocityPeak()),
            .largestAcceleration = spokenPeak(shown.largestAcceleration, record.accelerationPeak()),
            .accuracyNews = AccuracyNews(accuracy, decimalPoint)};
}

QString RunEndedNews(const RunSummary& summary)
{
    const QString how = summary.end == RunEnd::Stopped
                            ? Spoken::tr("Run stopped. RUN and RESET are available again.")
                            : Spoken::tr("Run ended. %1 RUN and RESET stay unavailable until STOP.")
                                  .arg(summary.outOfControlNote);
    // Each peak is named by the quantities it was measured in, which may differ from those of the
    // other peak.
    const QString velocity = QuantityWords(summary.largestVelocity.quantities).first;
    const QString acceleration = QuantityWords(summary.largestAcceleration.quantities).second;
    const QString results =
        Spoken::tr("%1 %2, %3, %4.")
            .arg(how, ResultWords(Spoken::tr("Period"), summary.period, Spoken::tr("seconds")),
                 ResultWords(Spoken::tr("largest ") + velocity, summary.largestVelocity,
                             Spoken::tr("metres per second")),
                 ResultWords(Spoken::tr("largest ") + acceleration, summary.largestAcceleration,
                             Spoken::tr("metres per second squared")));
    // The accuracy sentence is added, after a space, only when there is one.
    return summary.accuracyNews.isEmpty() ? results : results + QLatin1Char(' ') + summary.accuracyNews;
}

// True only when a run was stopped, which makes RUN and RESET available again.
QString StoppedNews(bool runAvailableAgain)
{
    return runAvailableAgain ? Spoken::tr("Stopped. RUN and RESET are available again.")
                             : Spoken::tr("Stopped. No run was going on.");
}

QString ResetNews(int speed, int graphRange)
{
    return Spoken::tr("Reset: both views and the results cleared, speed %1, graph range plus or minus %2.")
        .arg(speed)
        .arg(graphRange);
}

QString SavedNews(const QString& fileName, const QString& folder)
{
    return Spoken::tr("Graph saved as %1 in the folder %2.").arg(fileName, folder);
}

QString CopiedNews()
{
    return Spoken::tr("Graph copied to the clipboard.");
}

QString ExportedNews(const QString& fileName, const QString& folder)
{
    return Spoken::tr("Data of the run exported as %1 in the folder %2.").arg(fileName, folder);
}

// The ampersand marks the menu item's shortcut letter, o.
QString SoundItemText(bool withoutDevice)
{
    return withoutDevice ? Spoken::tr("S&ound (no sound device)") : Spoken::tr("S&ound");
}

// Said when no sound device can be opened.
QString NoSoundDeviceNote()
{
    return Spoken::tr("No sound device was found: the motion is not heard.");
}

// Said when the device goes away while the sound is open.
QString SoundDeviceLostNote()
{
    return Spoken::tr("The sound device went away: the motion is no longer heard.");
}

QString NothingToPlayNews()
{
    return Spoken::tr("The graph shows nothing: nothing to play.");
}
