// The motion as sound, switched on and off by the "Sound" item of the graph's menu, by Ctrl+M anywhere in the
// window or by --sound, and remembered in the user's settings. During a run each refresh gives 10 ms of a
// tone whose pitch follows the plotted velocity and whose place follows the bob, with a click at each
// turning mark; P on the graph plays the graph in about four seconds. Each choice is announced to a screen
// reader; without a sound device the program stays silent and says so once.
#pragma once

#include <QObject>
#include <QString>

class Announcer;
class NoteLabel;
class QAction;
class QMenu;
class QWidget;
class RunRecord;
class SoundOutput;

class RunSound : public QObject {
    Q_OBJECT

public:
    // Adds the item to graphMenu and its key to window; P plays record's graph while graph has the focus.
    // notes shows the one note on a missing device, which is announced too.
    RunSound(QWidget& window, QWidget& graph, QMenu& graphMenu, const RunRecord& record, Announcer& announcer,
             NoteLabel& notes);

    // Switches the sound on without remembering the choice, as --sound does; false, with why, when this build
    // has no sound.
    bool switchOn(QString& why);
    bool isOn() const;
    // On, with a device that plays it.
    bool isHeard() const;

    // A refresh of a run: the plotted velocity (m/s), the bob's x (m) on a rope of ropeLength (m).
    void refresh(double plottedVelocity, double x, double ropeLength);
    void turningMark();
    // The run is held by a modal box, or has ended: the tone fades.
    void hold();

private slots:
    void toggled(bool on);
    void playGraph();

private:
    // Opens the device, or gives the note once.
    void openOutput();
    // Shows and announces why there is no sound, the first time only.
    void noteOnce(const QString& why);

    const RunRecord& record_;
    Announcer& announcer_;
    NoteLabel& notes_;
    SoundOutput* output_;
    QAction* item_;
    bool noteGiven_ = false;
    int clicks_ = 0;
};
