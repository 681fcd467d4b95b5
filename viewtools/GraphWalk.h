// The graph explored from the keyboard. While the graph has the focus, Left and Right step through the
// samples it plots (one per refresh of a run), Page Up and Page Down go a second later and earlier (as on the
// window's scroll bars, Page Up goes the way Right does), Home and End to the first and the last; each sample
// is announced with its time, its plotted velocity and acceleration, and whether the bob turned there (a
// turning mark told as a turn, ToldTurns). The
// first key puts the place on the first sample (Right, Page Up, Home) or the last (Left, Page Down, End); at
// either end a key that would go further tells the same sample again.
//
// The samples walked are those the graph holds: none before the first run, after RESET or after a new graph
// range has cleared it; during a run those plotted so far, more as it goes. A thin cursor marks the place: a
// widget over the picture, never drawn into it, so that what SAVE, "Save graph as…" and "Copy graph" take is
// the graph as it is. It goes while the graph does not have the focus and comes back with it; a new run,
// RESET and a new range forget the place.
#pragma once

#include <QObject>

#include <cstddef>
#include <optional>
#include <vector>

class Announcer;
class DrawingSurface;
class RunRecord;
struct GraphPicture;
class QWidget;

class GraphWalk : public QObject {
    Q_OBJECT

public:
    // shown tells which part of record's rows the graph holds, from its time `from` to its time `to`.
    GraphWalk(DrawingSurface& picture2, const RunRecord& record, const GraphPicture& shown,
              Announcer& announcer);

    // The graph was cleared: the place is forgotten and the cursor goes.
    void graphCleared();
    // A turning mark drawn at the run's time t is told as a turn.
    void turnTold(double t);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Step { Earlier, Later, SecondEarlier, SecondLater, First, Last };

    void forget();
    void addKey(int key, Step step);
    void walk(Step step);
    void showCursor();

    DrawingSurface& picture2_;
    const RunRecord& record_;
    const GraphPicture& shown_;
    Announcer& announcer_;
    QWidget* cursor_;
    // The index of the sample walked to among the record's rows.
    std::optional<std::size_t> place_;
    // The times of the turns told since the graph was last cleared, up to the last row the record keeps: a
    // row is a turning point where one falls after the row before, up to its own time.
    std::vector<double> turns_;
};
