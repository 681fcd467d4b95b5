/*
 * Scrolls the design area so that the control that has just taken the focus is shown whole, with
 * up to RoomAroundFocus pixels around it. Each axis is worked out on its own by ScrolledToShow.
 */
#include "FocusScroller.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

int ScrolledToShow(int position, int first, int length, int room)
{
    // For example, with room 400, first 700, length 100 and position 0, around is 50, the max
    // gives 450 and the min keeps it, so the view spans 450 to 850.
    const int around = std::clamp((room - length) / 2, 0, RoomAroundFocus);
    position = std::max(position, first + length + around - room);
    return std::min(position, first - around);
}

FocusScroller::FocusScroller(QScrollArea& scroller) : scroller_(scroller)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusScroller::showFocusedControl);
}

void FocusScroller::showFocusedControl(QWidget*, QWidget* now)
{
    QWidget* const area = scroller_.widget();
    if (now == nullptr || !area->isAncestorOf(now)) {
        return;
    }
    const QRect control(now->mapTo(area, QPoint(0, 0)), now->size());
    const QSize room = scroller_.viewport()->size();
    QScrollBar* const across = scroller_.horizontalScrollBar();
    QScrollBar* const down = scroller_.verticalScrollBar();
    across->setValue(ScrolledToShow(across->value(), control.left(), control.width(), room.width()));
    down->setValue(ScrolledToShow(down->value(), control.top(), control.height(), room.height()));
}
