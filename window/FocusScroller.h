// Scrolls the control that takes the keyboard focus into view, whole, where the window is too small for its
// design area.
#pragma once

#include <QObject>

class QScrollArea;
class QWidget;

// Room shown around a control scrolled into view, so that the user sees where it sits.
inline constexpr int RoomAroundFocus = 50;

// The scroll position nearest to position that shows the span [first, first + length) whole, with some room
// around it; a span longer than the view shows its start.
int ScrolledToShow(int position, int first, int length, int room);

class FocusScroller : public QObject {
    Q_OBJECT

public:
    // Follows the application's focus until it is destroyed; the window keeps it as a member, so that it
    // stops before the window's controls go and give up the focus.
    explicit FocusScroller(QScrollArea& scroller);

private slots:
    // QScrollArea::ensureWidgetVisible would settle for a text box's cursor.
    void showFocusedControl(QWidget* previous, QWidget* now);

private:
    QScrollArea& scroller_;
};
