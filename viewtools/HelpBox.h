// The help, opened with F1 anywhere in the window and from the views' menus: what the program is, where it
// stands (no run, a run going on, the last run's results) and which keys do what, in a message box that a
// screen reader reads as it opens. It is modal: opened during a run, inside one of the run's event pumps, it
// makes the run wait until it closes, as a file dialog does, and the focus then goes back where it was.
#pragma once

#include <QObject>

class QMenu;
class QWidget;
class RunRecord;
struct RunState;

class HelpBox : public QObject {
    Q_OBJECT

public:
    // Opens over window and tells of record's run, as it stood at lastRun's event pump.
    HelpBox(QWidget& window, const RunRecord& record, const RunState& lastRun);

    // Adds a "Help…" item at the end of menu.
    void addTo(QMenu& menu);
    // What the program is and where it stands now; the keys follow it in the help.
    QString summary() const;

public slots:
    void open();

private:
    QWidget& window_;
    const RunRecord& record_;
    const RunState& lastRun_;
};
