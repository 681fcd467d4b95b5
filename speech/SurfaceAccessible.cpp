/*
 * Gives a drawing surface an accessible interface whose description is computed at each read.
 * MakeSurfaceAccessible registers a factory for the surface class and attaches a
 * SurfaceDescription child holding the role and describing function. The factory builds an
 * AccessibleSurface over that child; a surface without one gets nullptr, leaving it to Qt.
 */
#include "SurfaceAccessible.h"

#include "AccessibleFactory.h"
#include "DrawingSurface.h"

#include <QAccessibleWidget>

#include <utility>

namespace {

// Rides on the surface as a child object; the accessible interface reads it there.
class SurfaceDescription : public QObject {
    Q_OBJECT

public:
    SurfaceDescription(DrawingSurface& surface, QAccessible::Role role, std::function<QString()> describe)
        : QObject(&surface), role(role), describe(std::move(describe))
    {
    }

    const QAccessible::Role role;
    const std::function<QString()> describe;
};

class AccessibleSurface : public QAccessibleWidget {
public:
    AccessibleSurface(QWidget* surface, const SurfaceDescription& description)
        : QAccessibleWidget(surface, description.role), description_(description)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description) {
            return description_.describe();
        }
        return QAccessibleWidget::text(kind);
    }

private:
    // Refers to the surface's child object, which lives as long as the surface it rides on.
    const SurfaceDescription& description_;
};

// Only the surfaces described here get the interface; any other is left to Qt.
QAccessibleInterface* AccessibleFor(QObject* object)
{
    // Only direct children count, so a description on a nested surface is not taken for its
    // parent's.
    const auto* description = object->findChild<SurfaceDescription*>(QString(), Qt::FindDirectChildrenOnly);
    return description != nullptr ? new AccessibleSurface(static_cast<QWidget*>(object), *description)
                                  : nullptr;
}

}  // namespace

void MakeSurfaceAccessible(DrawingSurface& surface, QAccessible::Role role, const QString& name,
                           std::function<QString()> describe)
{
    RegisterAccessibleInterface(DrawingSurface::staticMetaObject.className(), AccessibleFor);
    new SurfaceDescription(surface, role, std::move(describe));
    surface.setAccessibleName(name);
}

#include "SurfaceAccessible.moc"
