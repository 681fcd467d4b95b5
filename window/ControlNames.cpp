/*
 * Sets each control's caption, accessible name and description from one table, translated in the
 * window's context. Each row lists a control and up to three texts, and a null text leaves that
 * property as it was. A row that names a captioned control makes the caption that control's buddy
 * and copies the caption's spoken name to it, so a text box is read as its label is. The window's
 * two scroll bars are named after the table, apart from it.
 */
#include "ControlNames.h"

#include "Form1Controls.h"
#include "NoteLabel.h"
#include "ValueLabel.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// One row of the table. control must not be null, since the loop dereferences it without a check.
struct ControlName {
    QWidget* control;
    const char* caption;           // as the window shows it; none for a control without one
    const char* spoken;            // the name in words; none where the caption is words already
    const char* description;       // none where the name says it all
    QWidget* captioned = nullptr;  // the control the caption names, beside it
};

// Translated in the window's context, as the rest of its texts.
QString Words(const char* text)
{
    // The table's texts are only marked with QT_TRANSLATE_NOOP in the same Form1 context, so this
    // call is where they are looked up; a text with no translation comes back unchanged.
    return QCoreApplication::translate("Form1", text);
}

// A control that is neither a label, a button nor a group box keeps its text, and the caption
// given for it is dropped without notice.
void SetCaption(QWidget& control, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&control)) {
        frame->setTitle(caption);
    }
}

}  // namespace

void NameControls(const Form1Controls& controls)
{
    // The maxima's captions follow the plotted quantities; the window gives them.
    const ControlName names[] = {
        {controls.Command1, QT_TRANSLATE_NOOP("Form1", "RUN"), nullptr,
         QT_TRANSLATE_NOOP("Form1", "starts a run with the inputs")},
        {controls.Command3, QT_TRANSLATE_NOOP("Form1", "STOP"), nullptr,
         QT_TRANSLATE_NOOP("Form1", "ends the run")},
        {controls.Command2, QT_TRANSLATE_NOOP("Form1", "QUIT"), nullptr,
         QT_TRANSLATE_NOOP("Form1", "ends the program")},
        {controls.Command4, QT_TRANSLATE_NOOP("Form1", "RESET"), nullptr,
         QT_TRANSLATE_NOOP("Form1", "clears the views and the values")},
        {controls.Frame1, QT_TRANSLATE_NOOP("Form1", "INPUT"), nullptr,
         QT_TRANSLATE_NOOP("Form1", "rope length, start angle, mass and stiffness")},
        {controls.Label1, QT_TRANSLATE_NOOP("Form1", " l [m]  (<=10)"),
         QT_TRANSLATE_NOOP("Form1", "rope length l in metres, at most 10"), nullptr, controls.Text1},
        {controls.Label2, QT_TRANSLATE_NOOP("Form1", "alpha [°]"),
         QT_TRANSLATE_NOOP("Form1", "start angle alpha in degrees"), nullptr, controls.Text2},
        {controls.Label3, QT_TRANSLATE_NOOP("Form1", "mass [kg]"),
         QT_TRANSLATE_NOOP("Form1", "mass m in kilograms"), nullptr, controls.Text3},
        {controls.Label4, QT_TRANSLATE_NOOP("Form1", "k [N/m]"),
         QT_TRANSLATE_NOOP("Form1", "stiffness k in newtons per metre"), nullptr, controls.Text4},
        {controls.Label7, QT_TRANSLATE_NOOP("Form1", "k : elasticity of the rope"),
         QT_TRANSLATE_NOOP("Form1", "k is the stiffness of the rope"), nullptr},
        {controls.Image1, nullptr, QT_TRANSLATE_NOOP("Form1", "diagram of the inputs"),
         QT_TRANSLATE_NOOP(
             "Form1",
             "a rope of length l hangs from the ceiling at the angle alpha from the vertical, with "
             "the mass m at its end")},
        {controls.RunNote, nullptr, nullptr, QT_TRANSLATE_NOOP("Form1", "note on the latest run")},
        {controls.Label5, QT_TRANSLATE_NOOP("Form1", "Period [s]"),
         QT_TRANSLATE_NOOP("Form1", "period in seconds"), nullptr, controls.Label6},
        {controls.Command5, QT_TRANSLATE_NOOP("Form1", "SAVE"), nullptr,
         QT_TRANSLATE_NOOP("Form1", "saves the graph as a bitmap file")},
        {controls.Label12, QT_TRANSLATE_NOOP("Form1", "V  red      a  blue"),
         QT_TRANSLATE_NOOP("Form1", "velocity in red, acceleration in blue"), nullptr},
        {controls.Frame3, nullptr, QT_TRANSLATE_NOOP("Form1", "speed setting"),
         QT_TRANSLATE_NOOP("Form1", "slower to the left, faster to the right")},
        {controls.Label13, QT_TRANSLATE_NOOP("Form1", "slower"), nullptr, nullptr},
        {controls.HScroll2, nullptr, QT_TRANSLATE_NOOP("Form1", "speed, slower to faster"), nullptr},
        {controls.Label14, QT_TRANSLATE_NOOP("Form1", "faster"), nullptr, nullptr},
        {controls.HScroll1, nullptr, QT_TRANSLATE_NOOP("Form1", "graph range"), nullptr},
        {controls.Frame2, nullptr, QT_TRANSLATE_NOOP("Form1", "plotted quantities"),
         QT_TRANSLATE_NOOP("Form1", "which velocity and acceleration the graph and the maxima show")},
        {controls.Option1, QT_TRANSLATE_NOOP("Form1", "Vx ; ax"),
         QT_TRANSLATE_NOOP("Form1", "horizontal velocity and acceleration"), nullptr},
        {controls.Option2, QT_TRANSLATE_NOOP("Form1", "Vy ; ay"),
         QT_TRANSLATE_NOOP("Form1", "vertical velocity and acceleration"), nullptr},
        {controls.Option3, QT_TRANSLATE_NOOP("Form1", "V ; a"),
         QT_TRANSLATE_NOOP("Form1", "speed and magnitude of the acceleration"), nullptr},
    };
    for (const ControlName& name : names) {
        QWidget& control = *name.control;
        if (name.caption != nullptr) {
            // Only a row with a caption sets one, so Image1, RunNote, Frame3, the scroll bars and
            // Frame2 keep whatever text they already show.
            SetCaption(control, Words(name.caption));
        }
        if (name.spoken != nullptr) {
            // With no spoken name the accessible name is left alone, so for a button such as RUN
            // Qt's own name, taken from its text, is what is read.
            control.setAccessibleName(Words(name.spoken));
        }
        if (name.description != nullptr) {
            control.setAccessibleDescription(Words(name.description));
        }
        if (name.captioned != nullptr) {
            // The cast is unchecked, so every row with a captioned control must have a QLabel as
            // its control.
            static_cast<QLabel&>(control).setBuddy(name.captioned);
            // Copies the name just set above, so Text1 is read as "rope length l in metres, at
            // most 10" and Label6 as "period in seconds"; this step must come after the name is
            // set.
            name.captioned->setAccessibleName(control.accessibleName());
        }
    }
    // Shown only on a screen too small for the window; they take no focus but are read all the same.
    controls.scroller->verticalScrollBar()->setAccessibleName(
        Words(QT_TRANSLATE_NOOP("Form1", "window scroll, up and down")));
    controls.scroller->horizontalScrollBar()->setAccessibleName(
        Words(QT_TRANSLATE_NOOP("Form1", "window scroll, left and right")));
}
