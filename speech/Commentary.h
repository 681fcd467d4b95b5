// The commentary on a run, for a user who cannot watch it: the turning points with the side the bob turned on
// and the period once found, announced as the run goes, at most one announcement a second (CommentaryQueue).
// Off unless chosen in the graph's menu, and remembered in the user's settings.
#pragma once

#include "CommentaryQueue.h"

#include <QObject>

#include <functional>

class Announcer;
class QAction;
class QMenu;
struct RunState;

class Commentary : public QObject {
    Q_OBJECT

public:
    // Adds its item to menu; the news goes to announcer.
    Commentary(QMenu& menu, Announcer& announcer, QObject* parent);

    // The real clock unless replaced.
    void setClock(std::function<RealTime()> now);

    void startRun();
    // A turning mark drawn with the bob at x, m right of the pivot.
    void turningPoint(double x);
    // Each event pump of a run: a period just found is noted, and what is due is told.
    void pumped(const RunState& run);

private slots:
    void toggled(bool on);

private:
    Announcer& announcer_;
    QAction* item_;
    std::function<RealTime()> now_;
    CommentaryQueue queue_;
    bool periodNoted_ = false;
};
