#include "AccessibleFactory.h"

#include <QAccessible>
#include <QHash>
#include <QString>

namespace {

// Qt takes a factory as a plain function, so the table it reads lives as long as the program.
QHash<QString, AccessibleInterfaceMaker>& Makers()
{
    static QHash<QString, AccessibleInterfaceMaker> makers;
    return makers;
}

// Qt asks with each class name of an object in turn, its own first, until a factory gives an interface.
QAccessibleInterface* ChooseInterface(const QString& className, QObject* object)
{
    const AccessibleInterfaceMaker make = Makers().value(className);
    return make != nullptr && object->isWidgetType() ? make(object) : nullptr;
}

}  // namespace

void RegisterAccessibleInterface(const char* className, AccessibleInterfaceMaker make)
{
    Makers().insert(QString::fromLatin1(className), make);
    // Qt keeps a factory once however often it is installed, and drops it with the application.
    QAccessible::installFactory(ChooseInterface);
}
