#include "ScrollBar.h"

#include "Announcer.h"
#include "FocusFrame.h"

#include <QKeyEvent>
#include <QPainter>

#include <utility>

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::nameAfterValue);
}

void ScrollBar::setSpokenValue(std::function<QString(int)> spoken, Announcer& announcer)
{
    spoken_ = std::move(spoken);
    announcer_ = &announcer;
    nameAfterValue();
}

void ScrollBar::nameAfterValue()
{
    if (!spoken_) {
        return;
    }
    setAccessibleName(spoken_(value()));
    if (hasFocus()) {
        announcer_->announce(accessibleName());
    }
}

// QScrollBar turns Left and Right round (it inverts its keys for documents); here the value grows to the
// right.
void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Right:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_Left:
            triggerAction(SliderSingleStepSub);
            break;
        default:
            QScrollBar::keyPressEvent(event);
    }
}

// The style shows no focus on a scroll bar. QWidget repaints the bar when it gains or loses the focus.
void ScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        PaintFocusFrame(painter, rect(), palette());
    }
}
