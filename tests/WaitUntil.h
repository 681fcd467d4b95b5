// Waiting in a test for what the window system does in its own time, however busy the machine: events are
// handled until a condition holds, against a deadline far beyond any delay a healthy system shows.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds WindowSystemPatience{60'000};

// Handles events until condition holds; false only once the patience has run out.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds patience = WindowSystemPatience)
{
    const QDeadlineTimer deadline(patience);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Returns at once when nothing is pending yet; the window system's answer comes in its own time.
        QThread::msleep(5);
    }
    return true;
}
