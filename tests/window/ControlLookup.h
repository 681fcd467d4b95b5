// A control of the window found by its object name, the names the window gives its controls.
#pragma once

#include <gtest/gtest.h>

#include <QLatin1String>
#include <QObject>

// The window's child named name of the type asked for; a test failure, and null, where there is none.
template <typename Control>
Control* FindControl(const QObject& window, const char* name)
{
    auto* control = window.findChild<Control*>(QLatin1String(name));
    if (control == nullptr) {
        ADD_FAILURE() << "no control " << name;
    }
    return control;
}
