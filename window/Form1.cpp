#include "Form1.h"

#include "Announcer.h"
#include "Commentary.h"
#include "ControlNames.h"
#include "DrawingSurface.h"
#include "GraphMenu.h"
#include "GraphView.h"
#include "GraphWalk.h"
#include "HelpBox.h"
#include "Layout.h"
#include "NoteLabel.h"
#include "PendulumMenu.h"
#include "PendulumView.h"
#include "RunSound.h"
#include "ScreenFit.h"
#include "Spoken.h"
#include "StartupSizing.h"
#include "SurfaceAccessible.h"
#include "TwipsGeometry.h"
#include "ValueLabel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <utility>

namespace {

// Where SAVE writes the graph, in the current folder.
constexpr char GraphFileName[] = "VelocityAcceleration.bmp";

// A caption and the value that is read out under it, both named in words. The captions of the maxima are set
// at every refresh; only a new caption renames them, and assistive technology is told of each renaming.
void ShowCaption(QLabel& caption, ValueLabel& value, const QString& text)
{
    if (caption.text() == text) {
        return;
    }
    caption.setText(text);
    const QString spoken = SpokenMaximum(text);
    caption.setAccessibleName(spoken);
    value.setAccessibleName(spoken);
}

}  // namespace

Form1::Form1(Pacing pacing, QWidget* parent) : Form1(StepPump(pacing), parent) {}

Form1::Form1(const PaceClock& clock, QWidget* parent) : Form1(StepPump(clock), parent) {}

Form1::Form1(StepPump stepPump, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      stepPump_(std::move(stepPump)),
      runRecord_(GraphSpanSeconds),
      announcer_(new Announcer(this)),
      screenFit_(new ScreenFit(*this))
{
    setWindowTitle(tr("Elastic Pendulum"));
    resize(TwipsToPixels(DesignClientWidth), TwipsToPixels(DesignClientHeight));
    ui_.setupControls(*this, *announcer_);
    NameControls(ui_);
    // The maxima start captioned as the first option button plots them.
    const ValueCaptions captions = CaptionsFor(PlottedQuantities::Horizontal);
    ShowCaption(*ui_.Label8, *ui_.Label10, QString::fromLatin1(captions.velocity));
    ShowCaption(*ui_.Label9, *ui_.Label11, QString::fromLatin1(captions.acceleration));
    describeViews();
    focusScroller_.emplace(*ui_.scroller);
    pendulumScene_.emplace(*ui_.Picture1);
    new PendulumMenu(*ui_.Picture1, *pendulumScene_, *announcer_, *this);
    auto* graphMenu = new GraphMenu(*ui_.Picture2, runRecord_, *announcer_, *this);
    sound_ = new RunSound(*this, *ui_.Picture2, graphMenu->menu(), runRecord_, graphShown_, *announcer_);
    connect(sound_, &RunSound::noteShown, ui_.RunNote, &NoteLabel::showNote);
    connect(sound_, &RunSound::notesWithdrawn, ui_.RunNote, &NoteLabel::withdrawNotes);
    sound_->start();
    // The walk through the graph, the commentary and the help; the last two end the views' menus.
    graphWalk_ = new GraphWalk(*ui_.Picture2, runRecord_, graphShown_, *announcer_);
    commentary_ = new Commentary(graphMenu->menu(), *announcer_, this);
    auto* help = new HelpBox(*this, runRecord_, lastRun_);
    help->addTo(graphMenu->menu());
    help->addTo(*findChild<QMenu*>(QStringLiteral("PendulumContextMenu")));

    connect(ui_.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);       // RUN
    connect(ui_.Command2, &QPushButton::clicked, this, &Form1::Command2_Click);       // QUIT
    connect(ui_.Command3, &QPushButton::clicked, this, &Form1::Command3_Click);       // STOP
    connect(ui_.Command4, &QPushButton::clicked, this, &Form1::Command4_Click);       // RESET
    connect(ui_.Command5, &QPushButton::clicked, this, &Form1::Command5_Click);       // SAVE
    connect(ui_.HScroll1, &QScrollBar::valueChanged, this, &Form1::HScroll1_Change);  // graph range

    Form_Load();
    ui_.Text1->setFocus();
}

// The views say what they show at the moment a screen reader asks.
void Form1::describeViews()
{
    MakeSurfaceAccessible(*ui_.Picture1, QAccessible::Graphic, tr("pendulum"),
                          [this] { return DescribePendulum(pendulumScene_->described()); });
    MakeSurfaceAccessible(*ui_.Picture2, QAccessible::Chart, tr("graph of velocity and acceleration"),
                          [this] {
                              GraphPicture shown = graphShown_;
                              shown.ymax = ui_.HScroll1->value();
                              return DescribeGraph(shown);
                          });
}

// Stretches the window over the screen, gives the spare height to the two views and draws the empty graph.
void Form1::Form_Load()
{
    const QRect screenPixels = screen()->geometry();
    const StartupGeometry layout =
        SizeForScreen(PixelsToTwips(screenPixels.width()), PixelsToTwips(screenPixels.height()));
    screenFit_->place();

    ui_.Picture1->setTwipsGeometry(layout.picture1);
    ui_.Picture2->setTwipsGeometry(layout.picture2);
    ui_.Frame2->setGeometry(ToPixelRect(layout.frame2));
    ui_.Picture1->placeChildTwips(ui_.Frame3, layout.frame3);
    ui_.Label12->setGeometry(ToPixelRect(layout.label12));
    ui_.Command5->setGeometry(ToPixelRect(layout.command5));
    QWidget* const area = ui_.designArea;
    area->setMinimumSize(
        QRect(QPoint(0, 0), ToPixelRect({0, 0, DesignClientWidth, DesignClientHeight}).size())
            .united(area->childrenRect())
            .size());

    SetScalePict2(*ui_.Picture2, ui_.HScroll1->value());
    clearGraphShown();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    screenFit_->watchExposure();
}

void Form1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    screenFit_->fit();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    screenFit_->fit();
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (phase_ != RunPhase::EndingProgram) {
        Command2_Click();
    }
}

// A RUN handled inside a run's event pump (after STOP) waits for that loop to end rather than nest in it.
void Form1::Command1_Click()
{
    if (phase_ != RunPhase::Idle) {
        if (phase_ == RunPhase::Running) {
            phase_ = RunPhase::RunWaiting;
        }
        return;
    }
    do {
        phase_ = RunPhase::Running;
        RunDriver(*this, StopFlag, runRecord_);
    } while (phase_ == RunPhase::RunWaiting);
    sound_->hold();
    if (phase_ == RunPhase::Running) {
        phase_ = RunPhase::Idle;
    }
}

// Ends the program, also from inside a run: the run leaves its loop at the flag and shows nothing more.
void Form1::Command2_Click()
{
    phase_ = RunPhase::EndingProgram;
    StopFlag = true;
    sound_->hold();
    hide();
    QCoreApplication::exit(0);
}

// With a run on, the news of its end tells what STOP did.
void Form1::Command3_Click()
{
    if (phase_ == RunPhase::Idle) {
        announcer_->announce(StoppedNews(!ui_.Command1->isEnabled()));
    }
    StopFlag = true;
    ui_.Command1->setEnabled(true);
    ui_.Command4->setEnabled(true);
}

void Form1::Command4_Click()
{
    pendulumScene_->clear();
    ui_.Picture2->clear();
    graphShown_ = {.quantities = graphShown_.quantities};
    ui_.HScroll2->setValue(SpeedRange.initial);
    // Redraws the axes through HScroll1_Change only when the range actually changes.
    ui_.HScroll1->setValue(GraphRange.initial);
    ui_.Label6->setValue({});
    ui_.Label10->setValue({});
    ui_.Label11->setValue({});
    ui_.RunNote->setNotes({});
    runRecord_.clear();
    graphWalk_->graphCleared();
    announcer_->announce(ResetNews(ui_.HScroll2->value(), ui_.HScroll1->value()));
}

void Form1::Command5_Click()
{
    QString error;
    if (!SaveGraph(*ui_.Picture2, QString::fromLatin1(GraphFileName), error)) {
        QMessageBox::warning(this, tr("Graph not saved"), error);
        return;
    }
    announcer_->announce(
        SavedNews(QString::fromLatin1(GraphFileName), QDir::toNativeSeparators(QDir::currentPath())));
}

void Form1::HScroll1_Change()
{
    SetScalePict2(*ui_.Picture2, ui_.HScroll1->value());
    clearGraphShown();
}

// The graph holds no points after SetScalePict2; a run goes on plotting from where it stands.
void Form1::clearGraphShown()
{
    graphWalk_->graphCleared();
    graphShown_ = {.axes = true, .quantities = graphShown_.quantities, .from = lastRun_.t, .to = lastRun_.t};
    if (phase_ == RunPhase::Idle) {
        graphShown_.from = graphShown_.to = 0;
    }
}

void Form1::prepareForRun()
{
    ui_.Command1->setEnabled(false);
    ui_.Command4->setEnabled(false);
    outOfControlNote_.clear();
    lastRun_ = {};
    pendulumScene_->startRun();
    commentary_->startRun();
    toldTurns_.startRun();
    SetScalePict2(*ui_.Picture2, ui_.HScroll1->value());
    clearGraphShown();
    const QString blank(QLatin1Char(' '));
    ui_.Label6->setValue(blank);
    ui_.Label10->setValue(blank);
    ui_.Label11->setValue(blank);
    stepPump_.startRun();
}

InputTexts Form1::inputTexts() const
{
    return {.ropeLength = ui_.Text1->text().toStdString(),
            .angle = ui_.Text2->text().toStdString(),
            .mass = ui_.Text3->text().toStdString(),
            .stiffness = ui_.Text4->text().toStdString()};
}

int Form1::speedSetting() const
{
    return ui_.HScroll2->value();
}

long Form1::pendulumPivotX() const
{
    return PivotX(ui_.Picture1->twipsGeometry().width);
}

std::string Form1::decimalSeparator() const
{
    return QLocale::system().decimalPoint().toStdString();
}

PlottedQuantities Form1::plottedQuantities() const
{
    if (ui_.Option1->isChecked()) {
        return PlottedQuantities::Horizontal;
    }
    if (ui_.Option2->isChecked()) {
        return PlottedQuantities::Vertical;
    }
    return PlottedQuantities::Magnitudes;
}

void Form1::showInputNotes(const std::vector<InputNote>& notes)
{
    const QString decimalPoint = QLocale::system().decimalPoint();
    QStringList texts;
    for (const InputNote& note : notes) {
        texts << InputNoteText(note, decimalPoint);
    }
    ui_.RunNote->setNotes(texts);
    announcer_->announce(RunStartedNews(texts));
}

void Form1::pumpEvents(const RunState& run)
{
    lastRun_ = run;
    stepPump_.pumpAfterStep(StopFlag, run.stepCount == StepsPerRefresh);
    // After the events: news due now is not told once STOP, pressed before it, has ended the run.
    if (!StopFlag) {
        commentary_->pumped(run);
    }
}

void Form1::drawTurningMark(double t)
{
    DrawTurningMark(*ui_.Picture2, t, ui_.HScroll1->value());
    sound_->turningMark();
    if (t <= GraphSpanSeconds) {
        ++graphShown_.turningMarks;
    }
    if (toldTurns_.noteMark(lastRun_.x, runRecord_.inputs().ropeLength)) {
        commentary_->turningPoint(lastRun_.x);
        graphWalk_->turnTold(t);
    }
}

void Form1::refresh(const Refresh& refresh)
{
    pendulumScene_->drawRefresh(refresh.bob, refresh.ropeLength, refresh.pivotX);
    sound_->refresh(refresh.plotted.velocity, refresh.bob.x, refresh.ropeLength);
    graphShown_.quantities = plottedQuantities();
    graphShown_.to = refresh.bob.t;
    ShowCaption(*ui_.Label8, *ui_.Label10, QString::fromLatin1(refresh.captions.velocity));
    ShowCaption(*ui_.Label9, *ui_.Label11, QString::fromLatin1(refresh.captions.acceleration));
    PlotSamplePoints(*ui_.Picture2, refresh.bob.t, refresh.plotted.velocity, refresh.plotted.acceleration);
    ui_.Label10->setValue(QString::fromStdString(refresh.velocityText));
    ui_.Label11->setValue(QString::fromStdString(refresh.accelerationText));
}

// The box says what the user must do; the note beside the results says why, once the box is gone.
void Form1::showOutOfControlWarning(double t)
{
    QMessageBox warning(QMessageBox::Warning, tr("PENDULUM OUT OF CONTROL"), tr("Check Input !!!"),
                        QMessageBox::Ok, this);
    sound_->hold();
    warning.exec();
    const RecordedInputs& inputs = runRecord_.inputs();
    outOfControlNote_ = OutOfControlNote(t, inputs.mass, inputs.stiffness, QLocale::system().decimalPoint());
    ui_.RunNote->addNote(outOfControlNote_);
}

void Form1::showResults(const Results& results)
{
    if (phase_ == RunPhase::EndingProgram) {
        return;
    }
    ui_.Label6->announceValue(QString::fromStdString(results.period));
    ui_.Label10->announceValue(QString::fromStdString(results.largestVelocity));
    ui_.Label11->announceValue(QString::fromStdString(results.largestAcceleration));
    pendulumScene_->endRun();
    ui_.Text1->setFocus();
    const QString decimalPoint = QLocale::system().decimalPoint();
    const RunAccuracy accuracy = AccuracyOf(runRecord_);
    const QString coarseStepNote = CoarseStepNote(accuracy, decimalPoint);
    if (!coarseStepNote.isEmpty()) {
        ui_.RunNote->addNote(coarseStepNote);
    }
    announcer_->announce(RunEndedNews(SummaryOfRun(runRecord_, results, outOfControlNote_,
                                                   graphShown_.quantities, accuracy, decimalPoint)));
}
