// Acting inside a run of the real window, at a known step: a zero-interval timer fires in each of the run's
// event pumps until its condition holds.
#pragma once

#include "Form1.h"

#include <QTimer>

#include <functional>
#include <utility>

// Does action at the first event pump of a run of form at which condition holds.
inline void AtPump(Form1& form, std::function<bool(const RunState&)> condition, std::function<void()> action)
{
    auto* timer = new QTimer(&form);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [&form, timer, condition = std::move(condition), action = std::move(action)] {
                         if (condition(form.lastRunState())) {
                             timer->stop();
                             timer->deleteLater();
                             action();
                         }
                     });
    timer->start();
}
