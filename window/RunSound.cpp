/*
 * Ties the Sound item, the stored setting and the SoundOutput together: the item's checked state
 * is what isOn reports, and a toggle stores it, announces it and opens or closes the output.
 * refresh turns each refresh of a run into one target, carrying the clicks that turningMark
 * counted since the last refresh; hold drops them and fades the tone. P on the graph turns the
 * record's rows into a tune. Every failure to get sound goes through noteOnce, which acts only the
 * first time in the object's life.
 */
#include "RunSound.h"

#include "Announcer.h"
#include "MotionSound.h"
#include "NoteLabel.h"
#include "Plotted.h"
#include "RunRecord.h"
#include "SoundOutput.h"
#include "UserSettings.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// The settings key for the item's state; a missing value reads as off.
constexpr char SoundKey[] = "sound/on";
// How long the graph takes to play.
constexpr double TuneSeconds = 4;

}  // namespace

RunSound::RunSound(QWidget& window, QWidget& graph, QMenu& graphMenu, const RunRecord& record,
                   Announcer& announcer, NoteLabel& notes)
    : QObject(&window),
      record_(record),
      announcer_(announcer),
      notes_(notes),
      output_(new SoundOutput(this)),
      item_(new QAction(&window))
{
    setObjectName(QStringLiteral("RunSound"));
    item_->setObjectName(QStringLiteral("Sound"));
    item_->setCheckable(true);
    // Without sound in the build the item stays unchecked and disabled, so isOn is false and no
    // output is opened.
    if (SoundOutput::built()) {
        item_->setText(tr("S&ound"));
        item_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        item_->setShortcutContext(Qt::WindowShortcut);
        item_->setChecked(UserSettings().value(QLatin1String(SoundKey), false).toBool());
    } else {
        item_->setText(tr("S&ound (this build has none)"));
        item_->setEnabled(false);
    }
    graphMenu.addSeparator();
    graphMenu.addAction(item_);
    window.addAction(item_);
    connect(item_, &QAction::toggled, this, &RunSound::toggled);
    connect(output_, &SoundOutput::lost, this, &RunSound::noteOnce);
    auto* play = new QShortcut(QKeySequence(Qt::Key_P), &graph, nullptr, nullptr, Qt::WidgetShortcut);
    play->setObjectName(QStringLiteral("PlayGraph"));
    connect(play, &QShortcut::activated, this, &RunSound::playGraph);
    // The stored state is set before toggled is connected, so the start neither stores nor
    // announces it; the device is opened here instead.
    if (isOn()) {
        openOutput();
    }
}

bool RunSound::switchOn(QString& why)
{
    // open is called here only to fill why with the reason.
    if (!SoundOutput::built()) {
        output_->open(why);
        noteOnce(why);
        return false;
    }
    // Blocking the item's signals keeps toggled from running, so the choice is neither stored nor
    // announced.
    const QSignalBlocker quiet(item_);
    item_->setChecked(true);
    openOutput();
    return true;
}

bool RunSound::isOn() const
{
    return item_->isChecked();
}

bool RunSound::isHeard() const
{
    return isOn() && output_->isOpen();
}

void RunSound::toggled(bool on)
{
    UserSettings().setValue(QLatin1String(SoundKey), on);
    // Said first: a note on a missing device follows it.
    announcer_.announce(on ? tr("Sound on.") : tr("Sound off."));
    if (on) {
        openOutput();
    } else {
        output_->close();
    }
}

void RunSound::openOutput()
{
    QString why;
    if (!output_->open(why)) {
        noteOnce(why);
    }
}

void RunSound::noteOnce(const QString& why)
{
    // exchange sets the flag and returns its old value, so a lost device after a failed open gives
    // no second note.
    if (!std::exchange(noteGiven_, true)) {
        notes_.addNote(why);
        announcer_.announce(why);
    }
}

void RunSound::refresh(double plottedVelocity, double x, double ropeLength)
{
    // While closed, clicks_ keeps counting until a refresh reaches an open output or hold clears
    // it.
    if (!output_->isOpen()) {
        return;
    }
    // Hands over the clicks and zeroes them in one step: two turning marks since the last refresh
    // give clicks 2.
    output_->play({.frequency = PitchFor(plottedVelocity),
                   .pan = PanFor(x, ropeLength),
                   .sounding = true,
                   .clicks = std::exchange(clicks_, 0)});
}

void RunSound::turningMark()
{
    ++clicks_;
}

void RunSound::hold()
{
    clicks_ = 0;
    output_->fadeOut();
}

void RunSound::playGraph()
{
    if (!isOn()) {
        announcer_.announce(SoundOutput::built() ? tr("Sound is off: Control M turns it on.")
                                                 : tr("This build of the program has no sound."));
        return;
    }
    if (!output_->isOpen()) {
        announcer_.announce(tr("No sound device: the graph cannot be played."));
        return;
    }
    std::vector<TunePoint> points;
    points.reserve(record_.rows().size());
    for (const RecordedRow& row : record_.rows()) {
        points.push_back({.velocity = ChooseSample(row.quantities, row.vx, row.vy, row.ax, row.ay).velocity,
                          .turningMark = row.turningMark});
    }
    // Empty only when the record has no rows.
    if (points.empty()) {
        announcer_.announce(tr("The graph is empty: nothing to play."));
        return;
    }
    // The points are squeezed into TuneSeconds, 4 s, whatever the number of rows.
    output_->playTune(SqueezedTune(points, TuneSeconds));
    announcer_.announce(tr("Playing the graph."));
}
