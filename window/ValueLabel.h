// A label that shows one number in a box of fixed size, such as a result of a run.
#pragma once

#include <QLabel>

// A value too wide for the box is drawn smaller until it fits whole, so a clipped number is never read as
// another; only past the smallest legible size is it cut, with "…". The whole value is the tooltip and what
// assistive technology reads. The label's font must be given in points.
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
