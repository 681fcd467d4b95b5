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
    // and reads its value in words, spoken(value), as its description. A change made while the bar has the
    // focus is announced, once.
    void setSpokenValue(std::function<QString(int)> spoken, Announcer& announcer);
    // The value in words; empty until setSpokenValue.
    QString spokenValue() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void announceChange();

    std::function<QString(int)> spoken_;
    Announcer* announcer_ = nullptr;
};
