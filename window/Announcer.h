// Tells a screen reader news that no control shows: that a run started or ended and with what results, that
// the graph was saved, a scroll bar's new setting. It shows nothing on screen.
#pragma once

#include <QString>
#include <QWidget>

// Assistive technology finds an empty notification that is shown for each message, named by the message:
// Orca speaks a notification as it appears, whatever has the focus, after what it is saying already, and
// keeps it in its list of notifications.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& message);
};
