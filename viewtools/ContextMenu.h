// How a view's context menu is asked for, as desktops do: a right click opens it where the pointer is; the
// Menu key or Shift+F10, while the view has the keyboard focus, opens it in the view's middle on its first
// item, so that the arrow keys move from there and a screen reader names the item.
#pragma once

#include <functional>

class QMenu;
class QWidget;

// Opens menu over widget at each request; prepare, when given, runs just before.
void AttachContextMenu(QWidget& widget, QMenu& menu, std::function<void()> prepare = {});
