// A control of the window found by its object name, the names the window gives its controls.
#pragma once

#include <gtest/gtest.h>

#include <QLatin1String>
#include <QObject>

#include <stdexcept>
#include <string>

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

// The same, where a test cannot go on without it: a missing control ends the test there, with FindControl's
// failure.
template <typename Control>
Control& RequireControl(const QObject& window, const char* name)
{
    if (Control* found = FindControl<Control>(window, name)) {
        return *found;
    }
    throw std::runtime_error(std::string("no control ") + name);
}
