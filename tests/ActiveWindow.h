// Widgets have the keyboard focus only in the active window; this makes a window active as a click would.
#pragma once

#include <QApplication>
#include <QWidget>

// Shows window and waits until the window system has made it the active one.
inline bool Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    for (int round = 0; round < 1000 && !window.isActiveWindow(); ++round) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return window.isActiveWindow();
}
