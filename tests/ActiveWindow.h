// Widgets have the keyboard focus only in the active window; this makes a window active as a click would.
#pragma once

#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QWidget>

// Shows window and waits until the window system has made it the active one.
inline testing::AssertionResult Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    if (!WaitUntil([&] { return window.isActiveWindow(); })) {
        return testing::AssertionFailure()
               << "the window system did not make the window active within " << Patience().count() << " ms";
    }
    return testing::AssertionSuccess();
}
