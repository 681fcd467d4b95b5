// Tells a screen reader news that no control shows: that a run started or ended and with what results, that
// the graph was saved. It shows nothing on screen.
#pragma once

#include <QString>
#include <QWidget>

// Assistive technology finds an empty notification that is shown for each message, named by the message:
// Orca speaks a notification as it appears, whatever has the focus, and keeps it in its list of
// notifications. A message given while the window is not active (a warning box is still up) waits until it is
// again, so that the screen reader, which stops speaking when a window closes, does not cut it off.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessage();

    QString pending_;
};
