// The program's only window: the inputs, the buttons, the pendulum and graph views and the results.
#pragma once

#include "FocusScroller.h"
#include "Form1Controls.h"
#include "PendulumScene.h"
#include "RunDriver.h"
#include "RunRecord.h"
#include "Spoken.h"
#include "StepPump.h"
#include "ToldTurns.h"

#include <QWidget>

#include <optional>

class Announcer;
class Commentary;
class GraphWalk;
class RunSound;
class ScreenFit;

class Form1 : public QWidget, private RunWindow {
    Q_OBJECT

public:
    explicit Form1(Pacing pacing = Pacing::FollowRealClock, QWidget* parent = nullptr);
    // Runs keep their pace by the given clock.
    explicit Form1(const PaceClock& clock, QWidget* parent = nullptr);

    // The run as it stood at the last event pump of the latest run.
    const RunState& lastRunState() const { return lastRun_; }
    // The rows of the latest run, as the graph's menu exports them.
    const RunRecord& record() const { return runRecord_; }
    RunSound& sound() { return *sound_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void Command1_Click();   // RUN
    void Command2_Click();   // QUIT
    void Command3_Click();   // STOP
    void Command4_Click();   // RESET
    void Command5_Click();   // SAVE
    void HScroll1_Change();  // graph range

private:
    Form1(StepPump stepPump, QWidget* parent);
    void describeViews();
    void Form_Load();
    void clearGraphShown();

    // RunWindow
    void prepareForRun() override;
    InputTexts inputTexts() const override;
    int speedSetting() const override;
    long pendulumPivotX() const override;
    std::string decimalSeparator() const override;
    PlottedQuantities plottedQuantities() const override;
    void showInputNotes(const std::vector<InputNote>& notes) override;
    void pumpEvents(const RunState& run) override;
    void drawTurningMark(double t) override;
    void refresh(const Refresh& refresh) override;
    void showOutOfControlWarning(double t) override;
    void showResults(const Results& results) override;

    // Where the window stands between runs; docs/DESIGN.md follows a run through these.
    enum class RunPhase {
        Idle,
        // A run's loop is on the stack, inside Command1_Click.
        Running,
        // RUN was clicked in one of the loop's event pumps after STOP; the next run starts once the loop
        // ends.
        RunWaiting,
        // QUIT was clicked: no run starts and a run still on the stack shows nothing more.
        EndingProgram,
    };

    RunPhase phase_ = RunPhase::Idle;
    // Set by STOP, QUIT or the motion model; the run leaves its loop at the next step.
    bool StopFlag = false;
    StepPump stepPump_;
    RunState lastRun_;
    // What the latest run plotted, for the graph's menu to export; empty after RESET.
    RunRecord runRecord_;
    // What the graph shows, for a screen reader and the graph's tools.
    GraphPicture graphShown_;
    // Why the latest run got out of control; empty when it did not.
    QString outOfControlNote_;
    Announcer* announcer_;
    Form1Controls ui_;
    ScreenFit* screenFit_;
    RunSound* sound_;
    // Made once the controls are; gone before them.
    std::optional<FocusScroller> focusScroller_;
    std::optional<PendulumScene> pendulumScene_;
    GraphWalk* graphWalk_;
    Commentary* commentary_;
    // Which of the run's turning marks the walk and the commentary tell as turns.
    ToldTurns toldTurns_;
};
