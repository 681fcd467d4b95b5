// A label that shows one number in a box of fixed size, such as a result of a run.
#pragma once

#include <QLabel>

// A value that fits the box at the label's font is drawn exactly as a plain label draws it. A wider one is
// drawn in a smaller size of the same face, just small enough to fit whole, so a clipped number can never be
// read as another number; only a text that does not fit even at the smallest legible size is cut, with "…"
// at its end. The whole value is always the tooltip and the text that assistive technology reads; the label's
// accessible name says what the value is.
//
// The label's font must be given in points.
class ValueLabel : public QLabel {
    Q_OBJECT

public:
    // The smallest size a value is drawn at: a number of twelve characters still fits the result boxes whole.
    static constexpr double LegiblePoints = 5.5;

    explicit ValueLabel(QWidget* parent = nullptr);

    // Shows a value that changes as a run goes on, without telling assistive technology each time.
    void setValue(const QString& value);
    // Shows a value and announces the change to assistive technology: a result at the end of a run.
    void announceValue(const QString& value);

    // What the label draws: the font and the text, which is the whole value unless even the smallest
    // legible size cannot hold it.
    QFont shownFont() const;
    QString shownText() const;
    // Where the character at offset of the shown text is drawn, in widget coordinates.
    QRect characterRect(int offset) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Appearance {
        QFont font;
        QString text;
    };
    Appearance appearance() const;
};
