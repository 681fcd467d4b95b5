/*
 * Joins the Commentary menu item, a CommentaryQueue and the Announcer. While the item is checked,
 * turning points and a newly found period go into the queue, and each pump passes on what the
 * clock lets out, worded with the system's decimal point. The item's state is kept in the user's
 * settings.
 */
#include "Commentary.h"

#include "Announcer.h"
#include "RunWindow.h"
#include "UserSettings.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include <chrono>
#include <utility>

namespace {

constexpr char CommentaryKey[] = "graphView/commentary";

}  // namespace

// The steady clock never goes back, so a change to the system time can neither hold news back nor
// let it out early.
Commentary::Commentary(QMenu& menu, Announcer& announcer, QObject* parent)
    : QObject(parent),
      announcer_(announcer),
      item_(menu.addAction(tr("Co&mmentary"))),
      now_([] { return std::chrono::steady_clock::now().time_since_epoch(); })
{
    setObjectName(QStringLiteral("Commentary"));
    item_->setObjectName(QStringLiteral("Commentary"));
    item_->setCheckable(true);
    // Off when the setting was never stored.
    item_->setChecked(UserSettings().value(QLatin1String(CommentaryKey), false).toBool());
    connect(item_, &QAction::toggled, this, &Commentary::toggled);
}

void Commentary::setClock(std::function<RealTime()> now)
{
    now_ = std::move(now);
}

void Commentary::startRun()
{
    queue_.clear();
    periodNoted_ = false;
}

void Commentary::turningPoint(double x)
{
    if (item_->isChecked()) {
        // A bob exactly under the pivot, at x = 0, counts as on the right.
        queue_.noteTurningPoint(x < 0 ? SwingSide::Left : SwingSide::Right);
    }
}

void Commentary::pumped(const RunState& run)
{
    // A period found while the commentary was off is not news once it is switched on.
    const bool periodFound = run.period != 0 && !periodNoted_;
    periodNoted_ = run.period != 0;
    if (!item_->isChecked()) {
        return;
    }
    if (periodFound) {
        queue_.notePeriod(run.period);
    }
    // The clock is read only when there is news, not at every step.
    if (!queue_.hasWaiting()) {
        return;
    }
    if (const std::optional<CommentaryItems> due = queue_.takeDue(now_())) {
        announcer_.announce(CommentaryNews(due->turningPoint, due->period, QLocale::system().decimalPoint()));
    }
}

void Commentary::toggled(bool on)
{
    UserSettings().setValue(QLatin1String(CommentaryKey), on);
    if (!on) {
        // Switching off drops what waits, so switching on again tells no stale news. The time of
        // the last news stays.
        queue_.clear();
    }
    announcer_.announce(CommentarySwitched(on));
}
