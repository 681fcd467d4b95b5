// Tells a screen reader news that no control shows: that a run started or ended and with what results, that
// the graph was saved. It shows nothing on screen.
#pragma once

#include <QString>
#include <QWidget>

// Each message is an empty notification shown and named by it: Orca speaks a notification as it appears,
// whatever has the focus. While the window is inactive (a warning box is up) a message waits, since Orca cuts
// speech off when a window closes.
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
