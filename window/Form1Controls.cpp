#include "Form1Controls.h"

#include "Diagram.h"
#include "DrawingSurface.h"
#include "GraphView.h"
#include "InputBox.h"
#include "Layout.h"
#include "NoteLabel.h"
#include "PendulumView.h"
#include "ScrollBar.h"
#include "Spoken.h"
#include "TwipsGeometry.h"
#include "ValueLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <iterator>
#include <utility>

namespace {

constexpr double ButtonPoints = 18;
constexpr double InputPoints = 12;
constexpr double SmallPoints = 9.75;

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
Widget* Make(QWidget* container, const char* name, const TwipRect& rect)
{
    auto* widget = new Widget(container);
    widget->setObjectName(QLatin1String(name));
    if (auto* surface = qobject_cast<DrawingSurface*>(container)) {
        surface->placeChildTwips(widget, rect);
    } else {
        widget->setGeometry(ToPixelRect(rect));
    }
    return widget;
}

template <typename Widget>
Widget* MakeWithFont(QWidget* container, const char* name, const TwipRect& rect, double points)
{
    Widget* widget = Make<Widget>(container, name, rect);
    widget->setFont(SansBold(points));
    return widget;
}

// Return and Enter press a focused button as Space does; Qt gives buttons that only inside dialogs.
QPushButton* MakeButton(QWidget* container, const char* name, const TwipRect& rect)
{
    auto* button = Make<QPushButton>(container, name, rect);
    button->setAutoDefault(true);
    return button;
}

// A text box for a number, showing its value at start.
QLineEdit* MakeInput(QWidget* container, const char* name, const TwipRect& rect, const char* value)
{
    QLineEdit* box = MakeWithFont<InputBox>(container, name, rect, InputPoints);
    box->setText(QLatin1String(value));
    return box;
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

DrawingSurface* MakeSurface(QWidget* container, const char* name, const TwipRect& rect)
{
    auto* surface = new DrawingSurface(container);
    surface->setObjectName(QLatin1String(name));
    surface->setTwipsGeometry(rect);
    // Reached with Tab like the other controls, though it takes no keys.
    surface->setFocusPolicy(Qt::StrongFocus);
    return surface;
}

}  // namespace

// The controls sit on a design area at their fixed places. On a screen too small for it the area scrolls
// inside the window; otherwise it fills the window and no scroll bar shows.
void Form1Controls::setupControls(QWidget& window, Announcer& announcer)
{
    window.setFont(SansBold(ButtonPoints));
    scroller = new QScrollArea(&window);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    auto* windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(scroller);
    designArea = new QWidget;
    designArea->setObjectName(QStringLiteral("DesignArea"));

    makeButtons();
    makeInputs();
    makeResults();
    makeViews(announcer);
    makeOptions();
    arrangeTabOrder();
    scroller->setWidget(designArea);
}

void Form1Controls::makeButtons()
{
    Command1 = MakeButton(designArea, "Command1", Command1Rect);
    Command3 = MakeButton(designArea, "Command3", Command3Rect);
    Command2 = MakeButton(designArea, "Command2", Command2Rect);
    Command4 = MakeButton(designArea, "Command4", Command4Rect);
}

void Form1Controls::makeInputs()
{
    Frame1 = MakeWithFont<QGroupBox>(designArea, "Frame1", Frame1Rect, InputPoints);
    Label1 = MakeWithFont<QLabel>(Frame1, "Label1", Label1Rect, InputPoints);
    Text1 = MakeInput(Frame1, "Text1", Text1Rect, "8");
    Label2 = MakeWithFont<QLabel>(Frame1, "Label2", Label2Rect, InputPoints);
    Text2 = MakeInput(Frame1, "Text2", Text2Rect, "60");
    Label3 = MakeWithFont<QLabel>(Frame1, "Label3", Label3Rect, InputPoints);
    Text3 = MakeInput(Frame1, "Text3", Text3Rect, "1");
    Label4 = MakeWithFont<QLabel>(Frame1, "Label4", Label4Rect, InputPoints);
    Text4 = MakeInput(Frame1, "Text4", Text4Rect, "1000000");

    Label7 = MakeWithFont<QLabel>(designArea, "Label7", Label7Rect, SmallPoints);
    Image1 = Make<QLabel>(designArea, "Image1", Image1Rect);
    Image1->setPixmap(QPixmap::fromImage(DrawDiagram()));
    Image1->setScaledContents(true);
    RunNote = MakeWithFont<NoteLabel>(designArea, "RunNote", Image1Rect, SmallPoints);
    SetBackground(RunNote, PendulumBackground);
}

void Form1Controls::makeResults()
{
    Label5 = MakeWithFont<QLabel>(designArea, "Label5", Label5Rect, InputPoints);
    Label6 = MakeWithFont<ValueLabel>(designArea, "Label6", Label6Rect, InputPoints);
    Label8 = MakeWithFont<QLabel>(designArea, "Label8", Label8Rect, InputPoints);
    Label10 = MakeWithFont<ValueLabel>(designArea, "Label10", Label10Rect, InputPoints);
    Label9 = MakeWithFont<QLabel>(designArea, "Label9", Label9Rect, InputPoints);
    Label11 = MakeWithFont<ValueLabel>(designArea, "Label11", Label11Rect, InputPoints);
    Command5 = MakeButton(designArea, "Command5", Command5Rect);
    Label12 = MakeWithFont<QLabel>(designArea, "Label12", Label12Rect, SmallPoints);
    Label12->setWordWrap(true);
    Label12->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Form1Controls::makeViews(Announcer& announcer)
{
    Picture1 = MakeSurface(designArea, "Picture1", Picture1Rect);
    PreparePendulumView(*Picture1);
    Frame3 = MakeWithFont<QGroupBox>(Picture1, "Frame3", Frame3Rect, SmallPoints);
    SetBackground(Frame3, PendulumBackground);
    Label13 = MakeWithFont<QLabel>(Frame3, "Label13", Label13Rect, SmallPoints);
    SetBackground(Label13, PendulumBackground);
    HScroll2 = MakeScrollBar(
        Frame3, "HScroll2", HScroll2Rect, SpeedRange,
        [](int value) { return SpokenSpeed(value, SpeedRange.maximum); }, announcer);
    Label14 = MakeWithFont<QLabel>(Frame3, "Label14", Label14Rect, SmallPoints);
    SetBackground(Label14, PendulumBackground);

    Picture2 = MakeSurface(designArea, "Picture2", Picture2Rect);
    PrepareGraphView(*Picture2);
    HScroll1 = MakeScrollBar(Picture2, "HScroll1", HScroll1Rect, GraphRange, SpokenGraphRange, announcer);
}

void Form1Controls::makeOptions()
{
    Frame2 = MakeWithFont<QGroupBox>(designArea, "Frame2", Frame2Rect, SmallPoints);
    SetBackground(Frame2, Silver);
    Option1 = MakeWithFont<QRadioButton>(Frame2, "Option1", Option1Rect, SmallPoints);
    Option2 = MakeWithFont<QRadioButton>(Frame2, "Option2", Option2Rect, SmallPoints);
    Option3 = MakeWithFont<QRadioButton>(Frame2, "Option3", Option3Rect, SmallPoints);
    Option1->setChecked(true);
}

void Form1Controls::arrangeTabOrder()
{
    QWidget* const order[] = {Text1,    Text2,    Text3,   Text4,   Command1, Command3, Command2, Picture1,
                              Picture2, HScroll1, Option1, Option2, Option3,  HScroll2, Command4, Command5};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}
