// Tells a screen reader news that no control shows: that a run started or ended and with what results, that
// the graph was saved. It shows nothing on screen.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

class QWidget;

// News waits while the window is inactive (a warning box is up), since Orca cuts speech off when a window
// closes; all that waits is told at once, in the order it came. From Qt 6.8 it is told by Qt's announcement
// event. Before, each piece of news is an empty notification named by it and shown: Orca speaks a
// notification as it appears, whatever has the focus, and speaks each in turn without cutting one off. Orca
// reads the name only when it comes to the event, so the notification just shown is not renamed for the next
// news: two take turns.
class Announcer : public QObject {
    Q_OBJECT

public:
    // News waits while parent's window is inactive; before Qt 6.8 the notifications are children of parent.
    explicit Announcer(QWidget* parent);

    void announce(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tellWaiting();

    QWidget* const window_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    std::array<QWidget*, 2> notifications_{};
    std::size_t nextNotification_ = 0;
#endif
    QStringList waiting_;
};
