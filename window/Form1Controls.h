// The window's controls as designed: each made, placed in twips, given its font, colours and range, and put
// in the Tab order, in the manner of the classes Qt generates from a form. The window owns one and wires it;
// what the controls say to a screen reader is given in ControlNames.
#pragma once

#include "Plotted.h"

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
class QWidget;
class ValueLabel;

// The range of a scroll bar and the value it starts at and returns to on RESET.
struct ScrollRange {
    int minimum;
    int maximum;
    int initial;
};
// Steps of 0.1 ms of simulated time per unit, starting at real time.
inline constexpr ScrollRange SpeedRange{.minimum = 2, .maximum = 20, .initial = RealTimeSpeed};
// The graph's half height in m/s and m/s².
inline constexpr ScrollRange GraphRange{.minimum = 1, .maximum = 20, .initial = 10};

struct Form1Controls {
    // Fills window with a design area of fixed size, which scrolls inside it on a screen too small for it,
    // and makes every control on it. The scroll bars tell their changes through announcer.
    void setupControls(QWidget& window, Announcer& announcer);

    QScrollArea* scroller;
    QWidget* designArea;

    QPushButton* Command1;  // RUN
    QPushButton* Command2;  // QUIT
    QPushButton* Command3;  // STOP
    QPushButton* Command4;  // RESET
    QPushButton* Command5;  // SAVE
    QGroupBox* Frame1;      // INPUT
    QGroupBox* Frame2;      // plotted quantities
    QGroupBox* Frame3;      // speed
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    ValueLabel* Label6;  // period
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    ValueLabel* Label10;  // largest velocity
    ValueLabel* Label11;  // largest acceleration
    QLabel* Label12;      // legend
    QLabel* Label13;
    QLabel* Label14;
    QLineEdit* Text1;  // rope length
    QLineEdit* Text2;  // start angle
    QLineEdit* Text3;  // mass
    QLineEdit* Text4;  // stiffness
    QLabel* Image1;    // diagram
    // Over the diagram while the latest run's inputs or its end need a word.
    NoteLabel* RunNote;
    DrawingSurface* Picture1;  // pendulum
    DrawingSurface* Picture2;  // graph
    QScrollBar* HScroll1;      // graph range
    QScrollBar* HScroll2;      // speed
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;

private:
    void makeButtons();
    void makeInputs();
    void makeResults();
    void makeViews(Announcer& announcer);
    void makeOptions();
    void arrangeTabOrder();
};
