// The real main window, shown, for the benchmarks that drive it.
#pragma once

#include "Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QLatin1String>
#include <QSettings>
#include <QTemporaryDir>

// Settings of the benchmark's own for as long as it lives, so that choices made in the window never reach the
// user's.
struct PrivateSettings {
    QTemporaryDir folder;

    PrivateSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path()); }
};

struct BenchWindow {
    Form1 form;

    explicit BenchWindow(Pacing pacing) : form(pacing)
    {
        form.show();
        QCoreApplication::processEvents();
    }

    template <typename Widget>
    Widget* control(const char* name)
    {
        return form.findChild<Widget*>(QLatin1String(name));
    }

    // Every item of the pendulum view's menu on or off, as the user chooses them.
    void chooseOverlays(bool on)
    {
        for (const char* item : {"EnergyBars", "MotionArrows", "BobPath"}) {
            control<QAction>(item)->setChecked(on);
        }
    }
};
