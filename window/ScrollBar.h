// A horizontal scroll bar that moves one step the way an arrow key points and shows a frame while it has the
// keyboard focus, as the drawing surfaces do.
#pragma once

#include <QScrollBar>

class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
