#include "ValueLabel.h"

#include "AccessibleFactory.h"
#include "TextFit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

QFont AtPoints(QFont font, double points)
{
    font.setPointSizeF(points);
    return font;
}

// What a screen reader finds at a value label: a read-only text, the whole value, named by the label's
// accessible name (the caption beside it). Plain labels offer only a name, which would have to be either the
// caption or the value.
class AccessibleValueLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleValueLabel(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return value();
        }
        return QAccessibleWidget::text(kind);
    }

    // The text interface: the value, with no caret, no selection and no formatting.
    QString text(int startOffset, int endOffset) const override
    {
        return value().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(value().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Screen reviews find the text by where it is drawn.
    QRect characterRect(int offset) const override
    {
        const QRect inLabel = static_cast<const ValueLabel*>(widget())->characterRect(offset);
        return QRect(widget()->mapToGlobal(inLabel.topLeft()), inLabel.size());
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString value() const { return static_cast<const QLabel*>(widget())->text(); }
};

}  // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent)
{
    UseAccessibleInterface<ValueLabel, AccessibleValueLabel>();
    // A number is never rich text; plain text is also drawn the one way paintEvent follows.
    setTextFormat(Qt::PlainText);
}

void ValueLabel::setValue(const QString& value)
{
    // A run sets its values a hundred times a second, mostly to what they already show.
    if (value == text()) {
        return;
    }
    setText(value);
    // A blank value would pop up an empty tip.
    setToolTip(value.trimmed().isEmpty() ? QString() : value);
}

void ValueLabel::announceValue(const QString& value)
{
    const QString previous = text();
    setValue(value);
    QAccessibleTextUpdateEvent changed(this, 0, previous, value);
    QAccessible::updateAccessibility(&changed);
}

QRect ValueLabel::characterRect(int offset) const
{
    const Appearance shown = appearance();
    const QFontMetrics metrics(shown.font, this);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QRect line = QStyle::alignedRect(
        layoutDirection(), alignment(), QSize(metrics.horizontalAdvance(shown.text), metrics.height()), box);
    return QRect(line.left() + metrics.horizontalAdvance(shown.text.left(offset)), line.top(),
                 metrics.horizontalAdvance(shown.text.mid(offset, 1)), line.height());
}

// Measured in the box where a plain label without a frame lays out its line of text.
ValueLabel::Appearance ValueLabel::appearance() const
{
    const QFont design = font();
    const double width = contentsRect().width() - 2 * margin();
    const TextFit fit = FitPointSize(
        [&](double points) {
            return QFontMetricsF(AtPoints(design, points), this).horizontalAdvance(text());
        },
        width, design.pointSizeF(), LegiblePoints);
    if (fit.points == design.pointSizeF()) {
        return {design, text()};
    }
    const QFont smaller = AtPoints(design, fit.points);
    return {smaller,
            fit.whole ? text() : QFontMetricsF(smaller, this).elidedText(text(), Qt::ElideRight, width)};
}

QFont ValueLabel::shownFont() const
{
    return appearance().font;
}

QString ValueLabel::shownText() const
{
    return appearance().text;
}

void ValueLabel::paintEvent(QPaintEvent* event)
{
    const Appearance shown = appearance();
    if (shown.font == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown.font);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect().adjusted(margin(), margin(), -margin(), -margin()),
                          QStyle::visualAlignment(layoutDirection(), alignment()), option.palette,
                          isEnabled(), shown.text, foregroundRole());
}
