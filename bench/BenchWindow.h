// The real main window, shown, for the benchmarks that drive it.
#pragma once

#include "Form1.h"

#include <QCoreApplication>
#include <QLatin1String>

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
};
