#include "Form1.h"

#include "Announcer.h"
#include "Diagram.h"
#include "DrawingSurface.h"
#include "GraphMenu.h"
#include "GraphView.h"
#include "InputBox.h"
#include "Layout.h"
#include "NoteLabel.h"
#include "PendulumView.h"
#include "ScrollBar.h"
#include "Spoken.h"
#include "StartupSizing.h"
#include "SurfaceAccessible.h"
#include "TwipsGeometry.h"
#include "ValueLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr double ButtonPoints = 18;
constexpr double InputPoints = 12;
constexpr double SmallPoints = 9.75;

// The range of a scroll bar and the value it starts at and returns to on RESET.
struct ScrollRange {
    int minimum;
    int maximum;
    int initial;
};
// Steps of 0.1 ms of simulated time per unit, starting at real time.
constexpr ScrollRange SpeedRange{.minimum = 2, .maximum = 20, .initial = RealTimeSpeed};
// The graph's half height in m/s and m/s².
constexpr ScrollRange GraphRange{.minimum = 1, .maximum = 20, .initial = 10};

// Where SAVE writes the graph, in the current folder.
constexpr char GraphFileName[] = "VelocityAcceleration.bmp";

// Room shown around a control scrolled into view, so that the user sees where it sits.
constexpr int RoomAroundFocus = 50;

const QColor Silver(192, 192, 192);

QFont SansBold(double points)
{
    // The captions are laid out for MS Sans Serif; a sans-serif of the same widths keeps them inside their
    // boxes.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// On a drawing surface a control sits on the picture's inner area, elsewhere on its container's.
template <typename Widget>
Widget* Make(QWidget* container, const char* name, const TwipRect& rect, const QString& text = {})
{
    auto* widget = new Widget(container);
    widget->setObjectName(QLatin1String(name));
    if (auto* surface = qobject_cast<DrawingSurface*>(container)) {
        surface->placeChildTwips(widget, rect);
    } else {
        widget->setGeometry(ToPixelRect(rect));
    }
    if constexpr (requires { widget->setText(text); }) {
        widget->setText(text);
    }
    return widget;
}

template <typename Widget>
Widget* MakeWithFont(QWidget* container, const char* name, const TwipRect& rect, const QString& text,
                     double points)
{
    Widget* widget = Make<Widget>(container, name, rect, text);
    widget->setFont(SansBold(points));
    return widget;
}

// Return and Enter press a focused button as Space does; Qt gives buttons that only inside dialogs.
QPushButton* MakeButton(QWidget* container, const char* name, const TwipRect& rect, const QString& caption)
{
    auto* button = Make<QPushButton>(container, name, rect, caption);
    button->setAutoDefault(true);
    return button;
}

QScrollBar* MakeScrollBar(QWidget* container, const char* name, const TwipRect& rect,
                          const ScrollRange& range, std::function<QString(int)> spoken, Announcer& announcer)
{
    auto* bar = Make<ScrollBar>(container, name, rect);
    bar->setRange(range.minimum, range.maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(range.initial);
    // A tab stop of its own, moved with the arrow keys once it has the focus.
    bar->setFocusPolicy(Qt::StrongFocus);
    // A drag reports one change, when the thumb is released: the graph range redraws the whole graph. Keys
    // and clicks still change the value at once, one change a step.
    bar->setTracking(false);
    bar->setSpokenValue(std::move(spoken), announcer);
    return bar;
}

// A caption and the value that is read out under it, both named in words. The captions of the maxima are set
// at every refresh; only a new caption renames them, and assistive technology is told of each renaming.
void ShowCaption(QLabel& caption, ValueLabel& value, const QString& text)
{
    if (caption.text() == text) {
        return;
    }
    caption.setText(text);
    const QString spoken = SpokenCaption(text);
    caption.setAccessibleName(spoken);
    value.setAccessibleName(spoken);
}

DrawingSurface* MakeSurface(QWidget* container, const char* name, const TwipRect& rect)
{
    auto* surface = new DrawingSurface(container);
    surface->setObjectName(QLatin1String(name));
    surface->setTwipsGeometry(rect);
    // Reached with Tab like the other controls, though it takes no keys.
    surface->setFocusPolicy(Qt::StrongFocus);
    return surface;
}

// The scroll position nearest to position that shows the span [first, first + length) whole, with some room
// around it; a span longer than the view shows its start.
int ScrolledToShow(int position, int first, int length, int room)
{
    const int around = std::clamp((room - length) / 2, 0, RoomAroundFocus);
    position = std::max(position, first + length + around - room);
    return std::min(position, first - around);
}

}  // namespace

Form1::Form1(Pacing pacing, QWidget* parent) : Form1(StepPump(pacing), parent) {}

Form1::Form1(const PaceClock& clock, QWidget* parent) : Form1(StepPump(clock), parent) {}

Form1::Form1(StepPump stepPump, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      stepPump_(std::move(stepPump)),
      runRecord_(GraphSpanSeconds)
{
    setWindowTitle(tr("Elastic Pendulum"));
    setFont(SansBold(ButtonPoints));
    resize(TwipsToPixels(DesignClientWidth), TwipsToPixels(DesignClientHeight));
    buildControls();
    arrangeTabOrder();
    describeControls();
    new GraphMenu(*Picture2, runRecord_, *announcer_, *this);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);       // RUN
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);       // QUIT
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);       // STOP
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);       // RESET
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);       // SAVE
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form1::HScroll1_Change);  // graph range
    connect(qApp, &QApplication::focusChanged, this, &Form1::showFocusedControl);

    Form_Load();
    Text1->setFocus();
}

// A window destroyed while shown hides itself and gives up the focus only after this part of it is gone; it
// must not follow the focus then.
Form1::~Form1()
{
    disconnect(qApp, &QApplication::focusChanged, this, &Form1::showFocusedControl);
}

// The controls sit on a design area at their fixed places. On a screen too small for it the area scrolls
// inside the window; otherwise it fills the window and no scroll bar shows.
void Form1::buildControls()
{
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(scroller_);
    QWidget* const area = new QWidget;
    area->setObjectName(QStringLiteral("DesignArea"));
    announcer_ = new Announcer(this);

    Command1 = MakeButton(area, "Command1", Command1Rect, QStringLiteral("RUN"));
    Command3 = MakeButton(area, "Command3", Command3Rect, QStringLiteral("STOP"));
    Command2 = MakeButton(area, "Command2", Command2Rect, QStringLiteral("QUIT"));
    Command4 = MakeButton(area, "Command4", Command4Rect, QStringLiteral("RESET"));

    Frame1 = MakeWithFont<QGroupBox>(area, "Frame1", Frame1Rect, {}, InputPoints);
    Frame1->setTitle(QStringLiteral("INPUT"));
    Label1 =
        MakeWithFont<QLabel>(Frame1, "Label1", Label1Rect, QStringLiteral(" l [m]  (<=10)"), InputPoints);
    Text1 = MakeWithFont<InputBox>(Frame1, "Text1", Text1Rect, QStringLiteral("8"), InputPoints);
    Label2 = MakeWithFont<QLabel>(Frame1, "Label2", Label2Rect, QStringLiteral("alpha [°]"), InputPoints);
    Text2 = MakeWithFont<InputBox>(Frame1, "Text2", Text2Rect, QStringLiteral("60"), InputPoints);
    Label3 = MakeWithFont<QLabel>(Frame1, "Label3", Label3Rect, QStringLiteral("mass [kg]"), InputPoints);
    Text3 = MakeWithFont<InputBox>(Frame1, "Text3", Text3Rect, QStringLiteral("1"), InputPoints);
    Label4 = MakeWithFont<QLabel>(Frame1, "Label4", Label4Rect, QStringLiteral("k [N/m]"), InputPoints);
    Text4 = MakeWithFont<InputBox>(Frame1, "Text4", Text4Rect, QStringLiteral("1000000"), InputPoints);

    Label7 = MakeWithFont<QLabel>(area, "Label7", Label7Rect, QStringLiteral("k : elasticity of the rope"),
                                  SmallPoints);
    Image1 = Make<QLabel>(area, "Image1", Image1Rect);
    Image1->setPixmap(QPixmap::fromImage(DrawDiagram()));
    Image1->setScaledContents(true);
    runNote_ = MakeWithFont<NoteLabel>(area, "RunNote", Image1Rect, {}, SmallPoints);
    SetBackground(runNote_, PendulumBackground);

    // The maxima start captioned as the first option button plots them.
    const ValueCaptions initialCaptions = CaptionsFor(PlottedQuantities::Horizontal);
    Label5 = MakeWithFont<QLabel>(area, "Label5", Label5Rect, QStringLiteral("Period [s]"), InputPoints);
    Label6 = MakeWithFont<ValueLabel>(area, "Label6", Label6Rect, {}, InputPoints);
    Label8 = MakeWithFont<QLabel>(area, "Label8", Label8Rect, QString::fromLatin1(initialCaptions.velocity),
                                  InputPoints);
    Label10 = MakeWithFont<ValueLabel>(area, "Label10", Label10Rect, {}, InputPoints);
    Label9 = MakeWithFont<QLabel>(area, "Label9", Label9Rect,
                                  QString::fromLatin1(initialCaptions.acceleration), InputPoints);
    Label11 = MakeWithFont<ValueLabel>(area, "Label11", Label11Rect, {}, InputPoints);
    Command5 = MakeButton(area, "Command5", Command5Rect, QStringLiteral("SAVE"));
    Label12 = MakeWithFont<QLabel>(area, "Label12", Label12Rect, QStringLiteral("V  red      a  blue"),
                                   SmallPoints);
    Label12->setWordWrap(true);
    Label12->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Picture1 = MakeSurface(area, "Picture1", Picture1Rect);
    PreparePendulumView(*Picture1);
    Frame3 = MakeWithFont<QGroupBox>(Picture1, "Frame3", Frame3Rect, {}, SmallPoints);
    SetBackground(Frame3, PendulumBackground);
    Label13 = MakeWithFont<QLabel>(Frame3, "Label13", Label13Rect, QStringLiteral("slower"), SmallPoints);
    SetBackground(Label13, PendulumBackground);
    HScroll2 = MakeScrollBar(
        Frame3, "HScroll2", HScroll2Rect, SpeedRange,
        [](int value) { return SpokenSpeed(value, SpeedRange.maximum); }, *announcer_);
    Label14 = MakeWithFont<QLabel>(Frame3, "Label14", Label14Rect, QStringLiteral("faster"), SmallPoints);
    SetBackground(Label14, PendulumBackground);

    Picture2 = MakeSurface(area, "Picture2", Picture2Rect);
    PrepareGraphView(*Picture2);
    HScroll1 = MakeScrollBar(Picture2, "HScroll1", HScroll1Rect, GraphRange, SpokenGraphRange, *announcer_);

    Frame2 = MakeWithFont<QGroupBox>(area, "Frame2", Frame2Rect, {}, SmallPoints);
    SetBackground(Frame2, Silver);
    Option1 =
        MakeWithFont<QRadioButton>(Frame2, "Option1", Option1Rect, QStringLiteral("Vx ; ax"), SmallPoints);
    Option2 =
        MakeWithFont<QRadioButton>(Frame2, "Option2", Option2Rect, QStringLiteral("Vy ; ay"), SmallPoints);
    Option3 =
        MakeWithFont<QRadioButton>(Frame2, "Option3", Option3Rect, QStringLiteral("V ; a"), SmallPoints);
    Option1->setChecked(true);

    scroller_->setWidget(area);
}

void Form1::arrangeTabOrder()
{
    QWidget* const order[] = {Text1,    Text2,    Text3,   Text4,   Command1, Command3, Command2, Picture1,
                              Picture2, HScroll1, Option1, Option2, Option3,  HScroll2, Command4, Command5};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

// Every control that takes the focus gets a name a screen reader can say, in words; a description where the
// name alone leaves a question.
void Form1::describeControls()
{
    // A buddy also tells assistive technology which caption labels which control.
    const std::pair<QLabel*, QWidget*> captioned[] = {{Label1, Text1},  {Label2, Text2},  {Label3, Text3},
                                                      {Label4, Text4},  {Label5, Label6}, {Label8, Label10},
                                                      {Label9, Label11}};
    for (const auto& [caption, control] : captioned) {
        caption->setBuddy(control);
        caption->setAccessibleName(SpokenCaption(caption->text()));
        control->setAccessibleName(caption->accessibleName());
    }
    for (QLabel* caption : {Label7, Label12}) {
        caption->setAccessibleName(SpokenCaption(caption->text()));
    }
    for (QRadioButton* option : {Option1, Option2, Option3}) {
        option->setAccessibleName(SpokenCaption(option->text()));
    }

    Frame1->setAccessibleDescription(tr("rope length, start angle, mass and stiffness"));
    Command1->setAccessibleDescription(tr("starts a run with the inputs"));
    Command3->setAccessibleDescription(tr("ends the run"));
    Command2->setAccessibleDescription(tr("ends the program"));
    Command4->setAccessibleDescription(tr("clears the views and the values"));
    Command5->setAccessibleDescription(tr("saves the graph as a bitmap file"));
    Image1->setAccessibleName(tr("diagram of the inputs"));
    Image1->setAccessibleDescription(tr(
        "a rope of length l hangs from the ceiling at the angle alpha from the vertical, with the mass m at "
        "its end"));
    MakeSurfaceAccessible(*Picture1, QAccessible::Graphic, tr("pendulum"),
                          [this] { return DescribePendulum(pendulumShown_); });
    Frame3->setAccessibleName(tr("speed setting"));
    Frame3->setAccessibleDescription(tr("slower to the left, faster to the right"));
    HScroll2->setAccessibleName(tr("speed, slower to faster"));
    HScroll1->setAccessibleName(tr("graph range"));
    MakeSurfaceAccessible(*Picture2, QAccessible::Chart, tr("graph of velocity and acceleration"), [this] {
        GraphPicture shown = graphShown_;
        shown.ymax = HScroll1->value();
        return DescribeGraph(shown);
    });
    runNote_->setAccessibleDescription(tr("note on the latest run"));
    Frame2->setAccessibleName(tr("plotted quantities"));
    Frame2->setAccessibleDescription(tr("which velocity and acceleration the graph and the maxima show"));
    // Shown only on a screen too small for the window; they take no focus but are read all the same.
    scroller_->verticalScrollBar()->setAccessibleName(tr("window scroll, up and down"));
    scroller_->horizontalScrollBar()->setAccessibleName(tr("window scroll, left and right"));
}

// Stretches the window over the screen, gives the spare height to the two views and draws the empty graph.
void Form1::Form_Load()
{
    const QRect screenPixels = screen()->geometry();
    const StartupGeometry layout =
        SizeForScreen(PixelsToTwips(screenPixels.width()), PixelsToTwips(screenPixels.height()));
    // Mapped smaller than the screen: xfwm4 maximizes a window mapped as large as the screen and holds it
    // there, title bar and all. fitFrameToScreen fits it once it is framed.
    move(screenPixels.topLeft());
    resize(screenPixels.size() * 3 / 4);

    Picture1->setTwipsGeometry(layout.picture1);
    Picture2->setTwipsGeometry(layout.picture2);
    Frame2->setGeometry(ToPixelRect(layout.frame2));
    Picture1->placeChildTwips(Frame3, layout.frame3);
    Label12->setGeometry(ToPixelRect(layout.label12));
    Command5->setGeometry(ToPixelRect(layout.command5));
    QWidget* const area = scroller_->widget();
    area->setMinimumSize(
        QRect(QPoint(0, 0), ToPixelRect({0, 0, DesignClientWidth, DesignClientHeight}).size())
            .united(area->childrenRect())
            .size());

    SetScalePict2(*Picture2, HScroll1->value());
    clearGraphShown();
}

// Makes the frame cover the screen exactly. The margins are known only once the window manager has framed
// the window; fitting once per set of margins leaves the user's own moves alone and cannot loop.
void Form1::fitFrameToScreen()
{
    const QWindow* const window = windowHandle();
    if (window == nullptr || !window->isExposed() || fittedFrameMargins_ == window->frameMargins()) {
        return;
    }
    fittedFrameMargins_ = window->frameMargins();
    const QMargins& frame = *fittedFrameMargins_;
    const QRect screenPixels = screen()->geometry();
    const double ratio = window->devicePixelRatio();
    resize(InnerLengthOnScreen(screenPixels.width(), frame.left(), frame.right(), ratio),
           InnerLengthOnScreen(screenPixels.height(), frame.top(), frame.bottom(), ratio));
    move(screenPixels.topLeft());
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowHandle()->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        fitFrameToScreen();
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitFrameToScreen();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitFrameToScreen();
}

// Scrolls the whole control into view; QScrollArea::ensureWidgetVisible would settle for a text box's cursor.
void Form1::showFocusedControl(QWidget*, QWidget* now)
{
    QWidget* const area = scroller_->widget();
    if (now == nullptr || !area->isAncestorOf(now)) {
        return;
    }
    const QRect control(now->mapTo(area, QPoint(0, 0)), now->size());
    const QSize room = scroller_->viewport()->size();
    QScrollBar* const across = scroller_->horizontalScrollBar();
    QScrollBar* const down = scroller_->verticalScrollBar();
    across->setValue(ScrolledToShow(across->value(), control.left(), control.width(), room.width()));
    down->setValue(ScrolledToShow(down->value(), control.top(), control.height(), room.height()));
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
    if (phase_ == RunPhase::Running) {
        phase_ = RunPhase::Idle;
    }
}

// Ends the program, also from inside a run: the run leaves its loop at the flag and shows nothing more.
void Form1::Command2_Click()
{
    phase_ = RunPhase::EndingProgram;
    StopFlag = true;
    hide();
    QCoreApplication::exit(0);
}

// With a run on, the news of its end tells what STOP did.
void Form1::Command3_Click()
{
    if (phase_ == RunPhase::Idle) {
        announcer_->announce(StoppedNews(!Command1->isEnabled()));
    }
    StopFlag = true;
    Command1->setEnabled(true);
    Command4->setEnabled(true);
}

void Form1::Command4_Click()
{
    Picture1->clear();
    Picture2->clear();
    pendulumShown_ = {};
    graphShown_ = {.quantities = graphShown_.quantities};
    HScroll2->setValue(SpeedRange.initial);
    // Redraws the axes through HScroll1_Change only when the range actually changes.
    HScroll1->setValue(GraphRange.initial);
    Label6->setValue({});
    Label10->setValue({});
    Label11->setValue({});
    runNote_->setNotes({});
    runRecord_.clear();
    announcer_->announce(ResetNews(HScroll2->value(), HScroll1->value()));
}

void Form1::Command5_Click()
{
    QString error;
    if (!SaveGraph(*Picture2, QString::fromLatin1(GraphFileName), error)) {
        QMessageBox::warning(this, tr("Graph not saved"), error);
        return;
    }
    announcer_->announce(
        SavedNews(QString::fromLatin1(GraphFileName), QDir::toNativeSeparators(QDir::currentPath())));
}

void Form1::HScroll1_Change()
{
    SetScalePict2(*Picture2, HScroll1->value());
    clearGraphShown();
}

// The graph holds no points after SetScalePict2; a run goes on plotting from where it stands.
void Form1::clearGraphShown()
{
    graphShown_ = {.axes = true, .quantities = graphShown_.quantities, .from = lastRun_.t, .to = lastRun_.t};
    if (phase_ == RunPhase::Idle) {
        graphShown_.from = graphShown_.to = 0;
    }
}

void Form1::prepareForRun()
{
    Command1->setEnabled(false);
    Command4->setEnabled(false);
    outOfControlNote_.clear();
    lastRun_ = {};
    SetScalePict2(*Picture2, HScroll1->value());
    clearGraphShown();
    const QString blank(QLatin1Char(' '));
    Label6->setValue(blank);
    Label10->setValue(blank);
    Label11->setValue(blank);
    stepPump_.startRun();
}

InputTexts Form1::inputTexts() const
{
    return {.ropeLength = Text1->text().toStdString(),
            .angle = Text2->text().toStdString(),
            .mass = Text3->text().toStdString(),
            .stiffness = Text4->text().toStdString()};
}

int Form1::speedSetting() const
{
    return HScroll2->value();
}

long Form1::pendulumPivotX() const
{
    return PivotX(Picture1->twipsGeometry().width);
}

std::string Form1::decimalSeparator() const
{
    return QLocale::system().decimalPoint().toStdString();
}

PlottedQuantities Form1::plottedQuantities() const
{
    if (Option1->isChecked()) {
        return PlottedQuantities::Horizontal;
    }
    if (Option2->isChecked()) {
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
    runNote_->setNotes(texts);
    announcer_->announce(RunStartedNews(texts));
}

void Form1::pumpEvents(const RunState& run)
{
    lastRun_ = run;
    stepPump_.pumpAfterStep(StopFlag, run.stepCount == StepsPerRefresh);
}

void Form1::drawTurningMark(double t)
{
    DrawTurningMark(*Picture2, t, HScroll1->value());
    if (t <= GraphSpanSeconds) {
        ++graphShown_.turningMarks;
    }
}

void Form1::refresh(const Refresh& refresh)
{
    DrawPendulumFrame(*Picture1, refresh.pivotX, refresh.x, refresh.y);
    pendulumShown_ = {.drawn = true,
                      .swinging = true,
                      .ropeLength = runRecord_.inputs().ropeLength,
                      .x = refresh.x,
                      .y = refresh.y};
    graphShown_.quantities = plottedQuantities();
    graphShown_.to = refresh.t;
    ShowCaption(*Label8, *Label10, QString::fromLatin1(refresh.captions.velocity));
    ShowCaption(*Label9, *Label11, QString::fromLatin1(refresh.captions.acceleration));
    PlotSamplePoints(*Picture2, refresh.t, refresh.plotted.velocity, refresh.plotted.acceleration);
    Label10->setValue(QString::fromStdString(refresh.velocityText));
    Label11->setValue(QString::fromStdString(refresh.accelerationText));
}

// The box says what the user must do; the note beside the results says why, once the box is gone.
void Form1::showOutOfControlWarning(double t)
{
    QMessageBox warning(QMessageBox::Warning, QStringLiteral("PENDULUM OUT OF CONTROL"),
                        QStringLiteral("Check Input !!!"), QMessageBox::Ok, this);
    warning.exec();
    outOfControlNote_ = OutOfControlNote(t, QLocale::system().decimalPoint());
    runNote_->addNote(outOfControlNote_);
}

void Form1::showResults(const Results& results)
{
    if (phase_ == RunPhase::EndingProgram) {
        return;
    }
    Label6->announceValue(QString::fromStdString(results.period));
    Label10->announceValue(QString::fromStdString(results.largestVelocity));
    Label11->announceValue(QString::fromStdString(results.largestAcceleration));
    pendulumShown_.swinging = false;
    Text1->setFocus();
    // A maximum not reached is named after what the graph plots now.
    const auto spokenPeak = [this](const QString& shown, const RecordedPeak& peak) {
        return SpokenResult{.shown = shown,
                            .found = peak.found,
                            .quantities = peak.found ? peak.quantities : graphShown_.quantities};
    };
    announcer_->announce(RunEndedNews(
        {.end = outOfControlNote_.isEmpty() ? RunEnd::Stopped : RunEnd::OutOfControl,
         .outOfControlNote = outOfControlNote_,
         .period = {.shown = QString::fromStdString(results.period), .found = lastRun_.period != 0},
         .largestVelocity =
             spokenPeak(QString::fromStdString(results.largestVelocity), runRecord_.velocityPeak()),
         .largestAcceleration = spokenPeak(QString::fromStdString(results.largestAcceleration),
                                           runRecord_.accelerationPeak())}));
}
