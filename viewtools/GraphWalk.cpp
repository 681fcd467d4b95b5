/*
 * Walks the graph from the keyboard. Six widget shortcuts on picture2 call walk(), which works out
 * the walkable rows from shown_ again on every key, moves place_ within them, places the cursor
 * widget and announces the sample. place_ is an index into record_.rows(), so it is dropped
 * whenever it falls outside the current range. The upper_bound search over turns_ needs the turns
 * told in ascending time. An event filter on picture2 keeps the cursor in step with its focus and
 * size.
 */
#include "GraphWalk.h"

#include "Announcer.h"
#include "DrawingSurface.h"
#include "GraphView.h"
#include "RunRecord.h"
#include "Spoken.h"
#include "SpokenWalk.h"
#include "SurfaceGeometry.h"

#include <QEvent>
#include <QKeySequence>
#include <QLocale>
#include <QPalette>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int CursorWidthPixels = 1;
constexpr QColor CursorColour(0, 0, 0);

// The rows the graph holds: first and last index, or none.
struct Walkable {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The binary searches need rows ascending in t. For example, rows at 0.1, 0.2 and 0.3 with from
// 0.15 and to 0.3 give first 1 and last 2; from 0.35 makes first equal end, so none.
std::optional<Walkable> WalkableRows(const std::vector<RecordedRow>& rows, const GraphPicture& shown)
{
    const auto first = std::lower_bound(rows.begin(), rows.end(), shown.from,
                                        [](const RecordedRow& row, double t) { return row.t < t; });
    const auto end = std::upper_bound(first, rows.end(), shown.to,
                                      [](double t, const RecordedRow& row) { return t < row.t; });
    // A graph without axes has nothing to walk, even if rows fall in the time range.
    if (!shown.axes || first == end) {
        return std::nullopt;
    }
    return Walkable{static_cast<std::size_t>(first - rows.begin()),
                    static_cast<std::size_t>(end - rows.begin()) - 1};
}

// The index within the walkable rows whose time is nearest to t.
std::size_t NearestRow(const std::vector<RecordedRow>& rows, const Walkable& walkable, double t)
{
    const auto begin = rows.begin() + static_cast<std::ptrdiff_t>(walkable.first);
    const auto end = rows.begin() + static_cast<std::ptrdiff_t>(walkable.last) + 1;
    auto after =
        std::lower_bound(begin, end, t, [](const RecordedRow& row, double time) { return row.t < time; });
    // after is the first row at or past t. Past the last row, the last is taken; otherwise the
    // earlier neighbour wins when it is no farther. For rows at 1.0 and 1.2, t 1.05 gives 1.0 and
    // t 1.15 gives 1.2.
    if (after == end) {
        --after;
    } else if (after != begin && t - std::prev(after)->t <= after->t - t) {
        --after;
    }
    return static_cast<std::size_t>(after - rows.begin());
}

}  // namespace

GraphWalk::GraphWalk(DrawingSurface& picture2, const RunRecord& record, const GraphPicture& shown,
                     Announcer& announcer)
    : QObject(&picture2),
      picture2_(picture2),
      record_(record),
      shown_(shown),
      announcer_(announcer),
      cursor_(new QWidget(&picture2))
{
    setObjectName(QStringLiteral("GraphWalk"));
    cursor_->setObjectName(QStringLiteral("GraphCursor"));
    cursor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursor_->setFocusPolicy(Qt::NoFocus);
    cursor_->setAutoFillBackground(true);
    QPalette colours = cursor_->palette();
    colours.setColor(QPalette::Window, CursorColour);
    cursor_->setPalette(colours);
    cursor_->hide();
    cursor_->setGeometry(0, 0, 0, 0);
    // Under the graph range's scroll bar, which lies over the graph's bottom edge.
    cursor_->lower();

    addKey(Qt::Key_Left, Step::Earlier);
    addKey(Qt::Key_Right, Step::Later);
    addKey(Qt::Key_PageDown, Step::SecondEarlier);
    addKey(Qt::Key_PageUp, Step::SecondLater);
    addKey(Qt::Key_Home, Step::First);
    addKey(Qt::Key_End, Step::Last);
    picture2_.installEventFilter(this);
}

void GraphWalk::graphCleared()
{
    forget();
    // Turns belong to the cleared graph, so they go with it.
    turns_.clear();
}

void GraphWalk::turnTold(double t)
{
    // A later turn is dropped, so turns_ holds only times that a kept row can reach.
    if (t <= record_.keptSeconds()) {
        turns_.push_back(t);
    }
}

void GraphWalk::forget()
{
    place_.reset();
    cursor_->hide();
}

void GraphWalk::addKey(int key, Step step)
{
    // WidgetShortcut makes the keys act only while picture2 itself has focus, so arrow keys
    // elsewhere in the window are left alone.
    auto* shortcut = new QShortcut(QKeySequence(key), &picture2_);
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, step] { walk(step); });
}

void GraphWalk::walk(Step step)
{
    const std::vector<RecordedRow>& rows = record_.rows();
    const std::optional<Walkable> walkable = WalkableRows(rows, shown_);
    if (!walkable) {
        forget();
        announcer_.announce(NothingToWalk());
        return;
    }
    // The range may have moved or shrunk since the last key, after a new range or a cleared
    // record; a stale place then starts over as a first key would.
    if (place_ && (*place_ < walkable->first || *place_ > walkable->last)) {
        place_.reset();
    }
    if (!place_) {
        const bool fromTheStart = step == Step::Later || step == Step::SecondLater || step == Step::First;
        place_ = fromTheStart ? walkable->first : walkable->last;
    } else {
        const std::size_t here = *place_;
        switch (step) {
            case Step::Earlier:
                // Taking the max before subtracting keeps the unsigned index from wrapping at the
                // first row: here 5 with first 5 gives max(5, 6) - 1 = 5.
                place_ = std::max(here, walkable->first + 1) - 1;
                break;
            case Step::Later:
                place_ = std::min(here + 1, walkable->last);
                break;
            case Step::SecondEarlier:
                // NearestRow stays within the walkable rows, so Page Down near the start lands on
                // the first row.
                place_ = NearestRow(rows, *walkable, rows[here].t - 1);
                break;
            case Step::SecondLater:
                place_ = NearestRow(rows, *walkable, rows[here].t + 1);
                break;
            case Step::First:
                place_ = walkable->first;
                break;
            case Step::Last:
                place_ = walkable->last;
                break;
        }
    }
    showCursor();
    RecordedRow sample = rows[*place_];
    // The row's own mark is the graph's; what is told is whether a turn falls since the row before.
    const double previousRowT = *place_ > 0 ? rows[*place_ - 1].t : 0;
    const auto turnAfter = std::upper_bound(turns_.begin(), turns_.end(), previousRowT);
    sample.turningMark = turnAfter != turns_.end() && *turnAfter <= sample.t;
    // Consecutive rows lie StepsPerRefresh time steps of dt apart; the announcement is given that
    // spacing.
    const double rowSpacing = StepsPerRefresh * record_.dt();
    announcer_.announce(WalkedSample(sample, rowSpacing, QLocale::system().decimalPoint()));
}

// Over the plotted sample's pixel column, across the whole height of the graph, while the graph has the
// focus.
void GraphWalk::showCursor()
{
    if (!place_ || !picture2_.hasFocus()) {
        cursor_->hide();
        return;
    }
    const QRect inner = picture2_.contentsRect();
    // Time is scaled from GraphSpanSeconds to the inner width: t at half the span on a
    // 500-pixel-wide area gives x 250. The clamp keeps the cursor inside the area at either edge.
    const double x = record_.rows()[*place_].t / GraphSpanSeconds * inner.width();
    const int column =
        std::clamp(FirstCoveredPixel(x, CursorWidthPixels), 0, inner.width() - CursorWidthPixels);
    cursor_->setGeometry(inner.left() + column, inner.top(), CursorWidthPixels, inner.height());
    cursor_->show();
}

bool GraphWalk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &picture2_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::Resize:
                showCursor();
                break;
            case QEvent::FocusOut:
                cursor_->hide();
                break;
            default:
                break;
        }
    }
    // Every event is passed on, because the filter only watches.
    return QObject::eventFilter(watched, event);
}
