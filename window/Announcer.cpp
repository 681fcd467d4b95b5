#include "Announcer.h"

#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// An empty widget that assistive technology finds as a notification.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent);
};

namespace {

class AccessibleAnnouncement : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(QWidget* announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification)
    {
    }
};

}  // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent)
{
    UseAccessibleInterface<Announcement, AccessibleAnnouncement>();
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

Announcer::Announcer(QWidget* parent)
    : QObject(parent),
      window_(parent->window()),
      notifications_{new Announcement(parent), new Announcement(parent)}
{
    setObjectName(QStringLiteral("Announcer"));
    window_->installEventFilter(this);
}

void Announcer::announce(const QString& message)
{
    waiting_.append(message);
    // After the events that the present one causes, such as the focus moving to another control.
    QTimer::singleShot(0, this, &Announcer::showWaiting);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowActivate && !waiting_.isEmpty()) {
        QTimer::singleShot(0, this, &Announcer::showWaiting);
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::showWaiting()
{
    if (waiting_.isEmpty() || !window_->isActiveWindow()) {
        return;
    }
    QWidget* const notification = notifications_[nextNotification_];
    nextNotification_ = (nextNotification_ + 1) % notifications_.size();
    // Hidden first: a notification that is already showing is not spoken again.
    notification->hide();
    notification->setAccessibleName(waiting_.join(u' '));
    waiting_.clear();
    notification->show();
}

#include "Announcer.moc"
