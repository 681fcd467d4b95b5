#include "ScrollBar.h"

#include "AccessibleFactory.h"
#include "Announcer.h"
#include "FocusFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <utility>

namespace {

// The bar with a value interface, so that assistive technology reads its value, range and step as numbers,
// but not while the bar handles an event of its own: Qt reports each change to the bridge, which has Orca
// speak the bare number of a change of an object with a value interface, and Qt 6.4 has no way to give that
// number words; a change the user makes is announced in words instead, once (Qt logs a warning at it while a
// screen reader listens). The bar's name stays fixed: Qt reports a renaming in a form that Orca fails on,
// and speaks nothing. The description is read as it stands, without a change reported, for the same reason.
class AccessibleScrollBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleScrollBar(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && !bar()->handlingEvent()) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && !bar()->spokenValue().isEmpty()) {
            return bar()->spokenValue();
        }
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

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

bool ScrollBar::event(QEvent* event)
{
    const QScopedValueRollback<bool> handling(handlingEvent_, true);
    return QScrollBar::event(event);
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
