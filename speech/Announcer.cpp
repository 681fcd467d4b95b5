#include "Announcer.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Only the path before Qt 6.8 is built and tested with the Qt this program is developed with (6.4).
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#else
#include "AccessibleFactory.h"

#include <QAccessibleWidget>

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
#endif

Announcer::Announcer(QWidget* parent) : QObject(parent), window_(parent->window())
{
    setObjectName(QStringLiteral("Announcer"));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    notifications_ = {new Announcement(parent), new Announcement(parent)};
#endif
    window_->installEventFilter(this);
}

void Announcer::announce(const QString& message)
{
    waiting_.append(message);
    // After the events that the present one causes, such as the focus moving to another control.
    QTimer::singleShot(0, this, &Announcer::tellWaiting);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowActivate && !waiting_.isEmpty()) {
        QTimer::singleShot(0, this, &Announcer::tellWaiting);
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::tellWaiting()
{
    if (waiting_.isEmpty() || !window_->isActiveWindow()) {
        return;
    }
    const QString news = waiting_.join(u' ');
    waiting_.clear();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Polite: spoken after what the screen reader is saying, as the notifications were.
    QAccessibleAnnouncementEvent announcement(window_, news);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    QWidget* const notification = notifications_[nextNotification_];
    nextNotification_ = (nextNotification_ + 1) % notifications_.size();
    // Hidden first: a notification that is already showing is not spoken again.
    notification->hide();
    notification->setAccessibleName(news);
    notification->show();
#endif
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "Announcer.moc"
#endif
