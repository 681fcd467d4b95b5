#include "ScrollBar.h"

#include "AccessibleFactory.h"
#include "Announcer.h"
#include "FocusFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

#include <utility>

namespace {

// The bar without Qt's value interface: Orca speaks the bare number of every change it reports, and Qt 6.4
// has no way to give that number words; the words are announced instead. Qt then logs a warning at each
// change while a screen reader listens. The bar's name stays fixed: Qt reports a renaming in a form that Orca
// fails on, and speaks nothing. The description is read as it stands, without a change reported, for the same
// reason.
class AccessibleScrollBar : public QAccessibleWidget {
public:
    explicit AccessibleScrollBar(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && !bar()->spokenValue().isEmpty()) {
            return bar()->spokenValue();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    void doAction(const QString& action) override
    {
        if (action == increaseAction()) {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (action == decreaseAction()) {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    ScrollBar* bar() const { return static_cast<ScrollBar*>(widget()); }
};

}  // namespace

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    UseAccessibleInterface<ScrollBar, AccessibleScrollBar>();
    connect(this, &QScrollBar::valueChanged, this, &ScrollBar::announceChange);
}

void ScrollBar::setSpokenValue(std::function<QString(int)> spoken, Announcer& announcer)
{
    spoken_ = std::move(spoken);
    announcer_ = &announcer;
}

QString ScrollBar::spokenValue() const
{
    return spoken_ ? spoken_(value()) : QString();
}

void ScrollBar::announceChange()
{
    if (announcer_ != nullptr && hasFocus()) {
        announcer_->announce(spokenValue());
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
