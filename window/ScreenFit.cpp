/*
 * Sizes the window to its screen in two stages. place maps it at three quarters of the screen, at
 * the top left. watchExposure makes each Expose of the native window call fit, which resizes it so
 * that the frame covers the screen and moves it to the corner. fittedFrameMargins_ keeps the
 * margins last fitted, so an expose with the same margins does nothing.
 */
#include "ScreenFit.h"

#include "StartupSizing.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

ScreenFit::ScreenFit(QWidget& window) : QObject(&window), window_(window) {}

void ScreenFit::place()
{
    const QRect screenPixels = window_.screen()->geometry();
    window_.move(screenPixels.topLeft());
    // A 1920 by 1080 screen gives 1440 by 810.
    window_.resize(screenPixels.size() * 3 / 4);
}

void ScreenFit::fit()
{
    const QWindow* const window = window_.windowHandle();
    // Before the window is exposed its frame margins are not yet those of the window manager.
    if (window == nullptr || !window->isExposed() || fittedFrameMargins_ == window->frameMargins()) {
        return;
    }
    // Stored before resizing, so the expose that the resize causes finds the same margins and
    // returns.
    fittedFrameMargins_ = window->frameMargins();
    const QMargins& frame = *fittedFrameMargins_;
    const QRect screenPixels = window_.screen()->geometry();
    const double ratio = window->devicePixelRatio();
    window_.resize(InnerLengthOnScreen(screenPixels.width(), frame.left(), frame.right(), ratio),
                   InnerLengthOnScreen(screenPixels.height(), frame.top(), frame.bottom(), ratio));
    window_.move(screenPixels.topLeft());
}

void ScreenFit::watchExposure()
{
    // The native window must exist by now, as its handle is used without a check.
    window_.windowHandle()->installEventFilter(this);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == window_.windowHandle()) {
        fit();
    }
    return QObject::eventFilter(watched, event);
}
