// The program's only window: the inputs, the buttons, the pendulum and graph views and the results.
#pragma once

#include "RunDriver.h"
#include "RunRecord.h"
#include "Spoken.h"
#include "StepPump.h"

#include <QMargins>
#include <QWidget>

#include <optional>

class Announcer;
class DrawingSurface;
class NoteLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class ValueLabel;

class Form1 : public QWidget, private RunWindow {
    Q_OBJECT

public:
    explicit Form1(Pacing pacing = Pacing::FollowRealClock, QWidget* parent = nullptr);
    // Runs keep their pace by the given clock.
    explicit Form1(const PaceClock& clock, QWidget* parent = nullptr);
    ~Form1() override;

    // The run as it stood at the last event pump of the latest run.
    const RunState& lastRunState() const { return lastRun_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    void showFocusedControl(QWidget* previous, QWidget* now);

private:
    Form1(StepPump stepPump, QWidget* parent);
    void buildControls();
    void arrangeTabOrder();
    void describeControls();
    void Form_Load();
    void fitFrameToScreen();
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
    QScrollArea* scroller_;
    // The frame margins the window was last sized for; the window manager tells them only once it has framed
    // the window.
    std::optional<QMargins> fittedFrameMargins_;
    // What the views show and how the latest run ended, for a screen reader.
    PendulumPicture pendulumShown_;
    GraphPicture graphShown_;
    // Why the latest run got out of control; empty when it did not.
    QString outOfControlNote_;
    Announcer* announcer_;
    // Over the diagram while the latest run's inputs or its end need a word.
    NoteLabel* runNote_;

    QPushButton* Command1;  // RUN
    QPushButton* Command2;  // QUIT
    QPushButton* Command3;  // STOP
    QPushButton* Command4;  // RESET
    QPushButton* Command5;  // SAVE
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    ValueLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    ValueLabel* Label10;
    ValueLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLabel* Image1;
    DrawingSurface* Picture1;
    DrawingSurface* Picture2;
    QScrollBar* HScroll1;  // graph range
    QScrollBar* HScroll2;  // speed
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
};
