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

    // The bar's accessible name says its value in words, spoken(value), and follows every change. A change
    // made while the bar has the focus is also announced: a screen reader speaks only the bare number of a
    // new value, and does not present a renaming that Qt reports.
    void setSpokenValue(std::function<QString(int)> spoken, Announcer& announcer);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void nameAfterValue();

    std::function<QString(int)> spoken_;
    Announcer* announcer_ = nullptr;
};
