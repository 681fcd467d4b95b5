// The motion as sound, switched on and off by the "Sound" item of the graph's menu, by Ctrl+M anywhere in the
// window or by --sound, and remembered in the user's settings. During a run each refresh gives 10 ms of a
// tone whose pitch follows the plotted velocity and whose place follows the bob, with a click at each
// turning mark; P on the graph plays what the graph shows in about four seconds. Each choice is announced to
// a screen reader. Without a sound device the program stays silent and says so: the Sound item says it while
// the sound is on, and the note and the news say it at start-up and at each run; the device is sought again
// at each run and each switch.
#pragma once

#include "MotionSound.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class Announcer;
class QAction;
class QMenu;
class QWidget;
class RunRecord;
class SoundOutput;
struct GraphPicture;

class RunSound : public QObject {
    Q_OBJECT

public:
    // Adds the item to graphMenu and its key to window; P plays the rows of record that graphShown says the
    // graph shows, while graph has the focus. Why there is no sound is announced and shown as a note.
    RunSound(QWidget& window, QWidget& graph, QMenu& graphMenu, const RunRecord& record,
             const GraphPicture& graphShown, Announcer& announcer);

    // Opens the device if the sound was left on; apart from the constructor, so that its notes are heard.
    void start();

    // Switches the sound on without remembering the choice, as --sound does; false, with why, when this build
    // has no sound.
    bool switchOn(QString& why);
    bool isOn() const;
    // On, with a device that plays it.
    bool isHeard() const;

    // A refresh of a run: the plotted velocity (m/s), the bob's x (m) on a rope of ropeLength (m).
    void refresh(double plottedVelocity, double x, double ropeLength);
    void turningMark();
    // The run has ended: the tone fades.
    void hold();

signals:
    // What the sound is asked to play while it is on, whether or not a device plays it: each refresh of a
    // run, the tone faded (the run held or ended), the graph as a tune.
    void targetSet(const SoundTarget& target);
    void faded();
    void tuneSet(const std::vector<SoundTarget>& tune);
    // Why the sound is not heard, to be shown until the device plays; then these notes are withdrawn.
    void noteShown(const QString& note);
    void notesWithdrawn(const QStringList& notes);

protected:
    // A modal box or dialog that blocks the window holds the run: the tone fades until the next refresh.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void toggled(bool on);
    void playGraph();

private:
    void fade();
    // Opens the device, or shows and announces why not.
    void openOutput();
    void tellMissing(const QString& why);
    // The item says whether the sound, on, has a device.
    void showState();

    const RunRecord& record_;
    const GraphPicture& graphShown_;
    Announcer& announcer_;
    SoundOutput* output_;
    QAction* item_;
    int clicks_ = 0;
    bool running_ = false;  // refreshes come: the next run's first seeks the device again
};
