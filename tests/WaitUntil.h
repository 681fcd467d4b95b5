// Waiting in a test for what the window system does in its own time, however busy the machine: events are
// handled until a condition holds, against a deadline far beyond any delay a healthy system shows. A real
// window system answers when it will; Qt's offscreen platform answers within the test's own event loop, so
// there a wait stands only behind the CPU, and a wrong expectation fails in seconds rather than minutes.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLatin1StringView>
#include <QThread>

#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds WindowSystemPatience{60'000};
// Offscreen, the widget tests' longest wait stays under 0.1 s even beside four busy processes on two cores.
inline constexpr std::chrono::milliseconds OffscreenPatience{5'000};

// The patience for the platform the test runs on.
inline std::chrono::milliseconds Patience()
{
    return QGuiApplication::platformName() == QLatin1StringView("offscreen") ? OffscreenPatience
                                                                             : WindowSystemPatience;
}

// Handles events until condition holds; false only once the patience has run out.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = Patience())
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
