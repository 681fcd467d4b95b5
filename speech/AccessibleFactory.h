// Accessible interfaces of our own, for widgets whose Qt interface would mislead a screen reader. One factory
// chooses them by the widget's class name, as Qt's own factory does for Qt's widgets.
#pragma once

class QAccessibleInterface;
class QObject;

// Makes the interface of a widget of the class it is registered for; nullptr leaves the widget to Qt.
using AccessibleInterfaceMaker = QAccessibleInterface* (*)(QObject* widget);

// Widgets of the class named className get make's interface from now on. Call it from the widget's
// constructor, so that it holds before a screen reader can ask; the last registration of a class counts.
void RegisterAccessibleInterface(const char* className, AccessibleInterfaceMaker make);

// Widgets of the class Widget get the interface Interface(Widget*).
template <typename Widget, typename Interface>
void UseAccessibleInterface()
{
    RegisterAccessibleInterface(
        Widget::staticMetaObject.className(),
        [](QObject* widget) -> QAccessibleInterface* { return new Interface(static_cast<Widget*>(widget)); });
}
