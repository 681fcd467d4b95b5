// Gives every widget of one class an accessible interface of our own, where Qt's would mislead a screen
// reader.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

// Registers the factory once per pair of classes; call it from the widget's constructor.
template <typename Widget, typename Interface>
void UseAccessibleInterface()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()) && object->isWidgetType()) {
                return new Interface(static_cast<Widget*>(object));
            }
            return nullptr;
        });
        return true;
    }();
}
