#include "ContextMenu.h"

#include <QAccessible>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// Where Qt places a context-menu request from the keyboard: the middle of the widget's text cursor, which for
// a widget without text is the middle of the widget.
QPoint KeyboardRequestPoint(const QWidget& widget)
{
    return widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

}  // namespace

void AttachContextMenu(QWidget& widget, QMenu& menu, std::function<void()> prepare)
{
    // where is in widget's coordinates.
    const auto popUp = [&widget, &menu, prepare = std::move(prepare)](const QPoint& where,
                                                                      bool fromKeyboard) {
        if (prepare) {
            prepare();
        }
        menu.popup(widget.mapToGlobal(where));
        if (fromKeyboard && !menu.actions().isEmpty()) {
            menu.setActiveAction(menu.actions().constFirst());
        }
    };
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    // The Menu key asks with a context-menu event from the keyboard, at the keyboard's point; the request
    // does not say which it was, so one at that very point is taken as the keyboard's.
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &menu,
                     [&widget, popUp](const QPoint& where) {
                         const bool fromKeyboard = where == KeyboardRequestPoint(widget);
                         popUp(fromKeyboard ? widget.rect().center() : where, fromKeyboard);
                     });
    // Closing a popup gives the focus back without telling a screen reader, which would stay on the menu's
    // last item; once the menu has gone, it is told where the focus is again.
    QObject::connect(&menu, &QMenu::aboutToHide, &widget, [&widget] {
        QTimer::singleShot(0, &widget, [&widget] {
            // The window's focus, which is the widget's again even before the window is active once more.
            if (widget.window()->focusWidget() == &widget) {
                QAccessibleEvent focus(&widget, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        });
    });
    // Other desktops ask for the menu with Shift+F10 as the Menu key asks; Qt on X11 sends it as a plain key.
    auto* shiftF10 = new QShortcut(QKeySequence(Qt::ShiftModifier | Qt::Key_F10), &widget);
    shiftF10->setContext(Qt::WidgetShortcut);
    QObject::connect(shiftF10, &QShortcut::activated, &menu,
                     [&widget, popUp] { popUp(widget.rect().center(), true); });
}
