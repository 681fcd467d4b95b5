// The three ways a view's context menu is asked for, as the platform delivers each: a right click, the Menu
// key (a context-menu event from the keyboard, sent to the window, which hands it on to the widget with the
// focus) and Shift+F10.
#pragma once

#include "DrawingSurface.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPoint>
#include <QWindow>

#include <functional>
#include <vector>

struct Opening {
    const char* name;
    std::function<void(DrawingSurface&)> open;
    bool byKeyboard;
};

inline std::vector<Opening> ContextMenuOpenings()
{
    return {
        {"RightClick",
         [](DrawingSurface& view) {
             QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(&view, &click);
         },
         false},
        {"MenuKey",
         [](DrawingSurface& view) {
             QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
             QApplication::sendEvent(view.window()->windowHandle(), &key);
         },
         true},
        {"ShiftF10",
         [](DrawingSurface& view) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
             QApplication::sendEvent(&view, &press);
         },
         true},
    };
}
