// A horizontal scroll bar that moves one step the way an arrow key points and shows a frame while it has the
// keyboard focus, as the drawing surfaces do.
#pragma once

#include <QScrollBar>

#include <functional>

class Announcer;

class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);

    // Assistive technology finds the bar under the accessible name it is given, which the value leaves alone,
    // reads its value in words, spoken(value), as its description, and its value, range and step as numbers.
    // A change made while the bar has the focus is announced, once, in words.
    void setSpokenValue(std::function<QString(int)> spoken, Announcer& announcer);
    // The value in words; empty until setSpokenValue.
    QString spokenValue() const;
    // The bar is handling an event of its own (a key, the mouse, the wheel, a timer): a change made now is
    // the user's, and is announced.
    bool handlingEvent() const { return handlingEvent_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void announceChange();

    std::function<QString(int)> spoken_;
    Announcer* announcer_ = nullptr;
    bool handlingEvent_ = false;
};
