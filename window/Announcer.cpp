#include "Announcer.h"

#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace {

class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(QWidget* announcer) : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }
};

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    UseAccessibleInterface<Announcer, AccessibleAnnouncer>();
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
    window()->installEventFilter(this);
}

void Announcer::announce(const QString& message)
{
    pending_ = message;
    if (window()->isActiveWindow()) {
        // After the events that the present one causes, such as the focus moving to another control.
        QTimer::singleShot(0, this, &Announcer::showMessage);
    }
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WindowActivate && !pending_.isEmpty()) {
        QTimer::singleShot(0, this, &Announcer::showMessage);
    }
    return QWidget::eventFilter(watched, event);
}

void Announcer::showMessage()
{
    if (pending_.isEmpty() || !window()->isActiveWindow()) {
        return;
    }
    hide();
    setAccessibleName(pending_);
    pending_.clear();
    show();
}
