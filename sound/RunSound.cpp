/*
 * Ties the sound to the window: the constructor builds the checkable Sound action and the P
 * shortcut, refresh turns each refresh of a run into a target for the output, and playGraph
 * squeezes the shown rows into a tune. Turning marks accumulate in clicks_ until the next refresh
 * takes them; running_ is set by the first refresh and cleared by hold, so a missing device is
 * sought again only when a run starts.
 */
#include "RunSound.h"

#include "Announcer.h"
#include "Plotted.h"
#include "RunPace.h"
#include "RunRecord.h"
#include "SoundOutput.h"
#include "Spoken.h"
#include "UserSettings.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <utility>

// Each refresh of a run gives as much sound as the real time a paced refresh takes.
static_assert(std::chrono::duration<double>(RefreshInterval).count() == SoundSecondsPerRefresh);

namespace {

constexpr char SoundKey[] = "sound/on";
// How long the graph takes to play.
constexpr double TuneSeconds = 4;

// The graph's points as a tune: the rows the graph shows, from shown.from to shown.to.
std::vector<TunePoint> ShownPoints(const std::vector<RecordedRow>& rows, const GraphPicture& shown)
{
    std::vector<TunePoint> points;
    if (!shown.axes) {
        return points;
    }
    // The rows must be ordered by t; the two searches take every row with from ≤ t ≤ to, both ends
    // included.
    const auto first = std::lower_bound(rows.begin(), rows.end(), shown.from,
                                        [](const RecordedRow& row, double t) { return row.t < t; });
    const auto end = std::upper_bound(first, rows.end(), shown.to,
                                      [](double t, const RecordedRow& row) { return t < row.t; });
    for (auto row = first; row != end; ++row) {
        points.push_back(
            {.velocity = ChooseSample(row->quantities, row->vx, row->vy, row->ax, row->ay).velocity,
             .turningMark = row->turningMark});
    }
    return points;
}

}  // namespace

RunSound::RunSound(QWidget& window, QWidget& graph, QMenu& graphMenu, const RunRecord& record,
                   const GraphPicture& graphShown, Announcer& announcer)
    : QObject(&window),
      record_(record),
      graphShown_(graphShown),
      announcer_(announcer),
      output_(new SoundOutput(this)),
      item_(new QAction(&window))
{
    setObjectName(QStringLiteral("RunSound"));
    item_->setObjectName(QStringLiteral("Sound"));
    item_->setCheckable(true);
    // Without sound built in, the item gets no shortcut and the saved choice is not read, so it
    // stays unchecked and disabled.
    if (SoundOutput::built()) {
        item_->setText(SoundItemText(false));
        item_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        item_->setShortcutContext(Qt::WindowShortcut);
        // Checked before toggled is connected below, so restoring the saved choice neither
        // announces nor saves it again.
        item_->setChecked(UserSettings().value(QLatin1String(SoundKey), false).toBool());
    } else {
        item_->setText(tr("S&ound (this build has none)"));
        item_->setEnabled(false);
    }
    graphMenu.addSeparator();
    graphMenu.addAction(item_);
    window.addAction(item_);
    // The filter sees the window's own events, among them WindowBlocked, for eventFilter below.
    window.installEventFilter(this);
    connect(item_, &QAction::toggled, this, &RunSound::toggled);
    connect(output_, &SoundOutput::lost, this, [this](const QString& why) {
        tellMissing(why);
        showState();
    });
    auto* play = new QShortcut(QKeySequence(Qt::Key_P), &graph, nullptr, nullptr, Qt::WidgetShortcut);
    play->setObjectName(QStringLiteral("PlayGraph"));
    connect(play, &QShortcut::activated, this, &RunSound::playGraph);
}

void RunSound::start()
{
    if (isOn()) {
        openOutput();
    }
}

bool RunSound::switchOn(QString& why)
{
    if (!SoundOutput::built()) {
        output_->open(why);
        tellMissing(why);
        return false;
    }
    // Blocking the action's signals keeps toggled from running, so --sound neither writes the
    // setting nor announces.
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
        showState();
    }
}

void RunSound::openOutput()
{
    QString why;
    if (output_->open(why)) {
        emit notesWithdrawn({NoSoundDeviceNote(), SoundDeviceLostNote()});
    } else {
        tellMissing(why);
    }
    showState();
}

void RunSound::tellMissing(const QString& why)
{
    emit noteShown(why);
    announcer_.announce(why);
}

void RunSound::showState()
{
    // An item of a build without sound keeps the text the constructor gave it.
    if (SoundOutput::built()) {
        item_->setText(SoundItemText(isOn() && !output_->isOpen()));
    }
}

void RunSound::refresh(double plottedVelocity, double x, double ropeLength)
{
    // Taken even when the sound is off, so marks from a silent stretch never click at a later
    // refresh.
    const int clicks = std::exchange(clicks_, 0);
    // True only for the first refresh after construction or after hold.
    const bool runStarts = !std::exchange(running_, true);
    if (!isOn()) {
        return;
    }
    // A device missing until now may have come.
    if (runStarts && !output_->isOpen()) {
        openOutput();
    }
    const SoundTarget target{.frequency = PitchFor(plottedVelocity),
                             .pan = PanFor(x, ropeLength),
                             .sounding = true,
                             .clicks = clicks};
    // Emitted before the device check, so listeners get the target whether or not it is heard.
    emit targetSet(target);
    if (output_->isOpen()) {
        output_->play(target);
    }
}

void RunSound::turningMark()
{
    ++clicks_;
}

void RunSound::hold()
{
    // Clearing running_ makes the next refresh a run start, which seeks a missing device again.
    clicks_ = 0;
    running_ = false;
    fade();
}

void RunSound::fade()
{
    // faded is emitted only while the sound is on; the output is told to fade either way.
    if (isOn()) {
        emit faded();
    }
    output_->fadeOut();
}

bool RunSound::eventFilter(QObject* watched, QEvent* event)
{
    // running_ stays true, so the next refresh sounds again without counting as a run start; the
    // event is passed on, not consumed.
    if (event->type() == QEvent::WindowBlocked && running_) {
        fade();
    }
    return QObject::eventFilter(watched, event);
}

void RunSound::playGraph()
{
    if (!isOn()) {
        announcer_.announce(SoundOutput::built() ? tr("Sound is off: Control M turns it on.")
                                                 : tr("This build of the program has no sound."));
        return;
    }
    // Empty when the graph has no axes or no rows lie in its shown span.
    const std::vector<TunePoint> points = ShownPoints(record_.rows(), graphShown_);
    if (points.empty()) {
        announcer_.announce(NothingToPlayNews());
        return;
    }
    const std::vector<SoundTarget> tune = SqueezedTune(points, TuneSeconds);
    // Emitted before the device check, so the tune is reported even when no device plays it.
    emit tuneSet(tune);
    if (!output_->isOpen()) {
        announcer_.announce(tr("No sound device: the graph cannot be played."));
        return;
    }
    output_->playTune(tune);
    announcer_.announce(tr("Playing the graph."));
}
