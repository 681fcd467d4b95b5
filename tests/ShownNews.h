// The news a window has told a screen reader through its notifications, as a test reads it back.
#pragma once

#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>

// The news told and still shown, one notification each; news that waited together shares one.
inline QStringList ShownNews(const QWidget& window)
{
    QStringList news;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (widget->isVisible() && accessible->role() == QAccessible::Notification) {
            news.append(accessible->text(QAccessible::Name));
        }
    }
    return news;
}

// Whether a notification the window shows, or comes to show, holds news that passes told.
inline testing::AssertionResult ShowsNews(const QWidget& window,
                                          const std::function<bool(const QString&)>& told)
{
    if (WaitUntil([&] {
            const QStringList shown = ShownNews(window);
            return std::any_of(shown.begin(), shown.end(), told);
        })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the news shown was \"" << ShownNews(window).join("\" \"").toStdString() << '"';
}
