// The main window as designed, before start-up sizing stretches it over the screen and enlarges the views.
// Every rectangle is {left, top, width, height} in twips, relative to the inner area of the control's
// container, which is named in each group's heading.
#pragma once

#include "Twips.h"

inline constexpr double DesignClientWidth = 11880;
inline constexpr double DesignClientHeight = 8490;

// In the window: the push buttons.
inline constexpr TwipRect Command1Rect{240, 120, 1095, 495};   // RUN
inline constexpr TwipRect Command3Rect{1320, 120, 1455, 495};  // STOP
inline constexpr TwipRect Command2Rect{240, 600, 1095, 495};   // QUIT
inline constexpr TwipRect Command4Rect{1320, 600, 1455, 495};  // RESET

// In the window: the INPUT frame.
inline constexpr TwipRect Frame1Rect{0, 1200, 2775, 2415};

// In Frame1: the inputs and their names.
inline constexpr TwipRect Label1Rect{120, 360, 1695, 350};
inline constexpr TwipRect Text1Rect{2040, 360, 615, 420};  // rope length l
inline constexpr TwipRect Label2Rect{120, 840, 1455, 350};
inline constexpr TwipRect Text2Rect{2040, 840, 615, 435};  // start angle alpha
inline constexpr TwipRect Label3Rect{120, 1320, 1455, 350};
inline constexpr TwipRect Text3Rect{2040, 1320, 615, 420};  // mass m
inline constexpr TwipRect Label4Rect{120, 1800, 975, 375};
inline constexpr TwipRect Text4Rect{1320, 1800, 1335, 420};  // stiffness k

// In the window: the diagram, the results and SAVE.
inline constexpr TwipRect Label7Rect{120, 3720, 2655, 375};
inline constexpr TwipRect Image1Rect{120, 4200, 2535, 2370};
inline constexpr TwipRect Label5Rect{120, 6720, 1215, 350};
inline constexpr TwipRect Label6Rect{2040, 6720, 735, 345};  // period
inline constexpr TwipRect Label8Rect{0, 7080, 1815, 345};
inline constexpr TwipRect Label10Rect{2040, 7080, 735, 345};  // velocity
inline constexpr TwipRect Label9Rect{0, 7440, 1815, 345};
inline constexpr TwipRect Label11Rect{2040, 7440, 735, 345};   // acceleration
inline constexpr TwipRect Command5Rect{120, 7920, 1215, 435};  // SAVE
inline constexpr TwipRect Label12Rect{1800, 7920, 975, 495};   // legend

// In the window: the pendulum view.
inline constexpr TwipRect Picture1Rect{2880, 0, 8800, 5000};

// In Picture1: the speed bar's frame.
inline constexpr TwipRect Frame3Rect{120, 4320, 4335, 615};

// In Frame3: the speed bar and its ends' names.
inline constexpr TwipRect Label13Rect{120, 240, 735, 255};  // "slower"
inline constexpr TwipRect HScroll2Rect{960, 240, 2415, 255};
inline constexpr TwipRect Label14Rect{3480, 240, 615, 255};  // "faster"

// In the window: the graph view.
inline constexpr TwipRect Picture2Rect{2880, 5040, 7485, 3400};

// In Picture2: the graph's range bar.
inline constexpr TwipRect HScroll1Rect{0, 3160, 3600, 160};

// In the window: the frame of the option buttons.
inline constexpr TwipRect Frame2Rect{10440, 5040, 1335, 2055};

// In Frame2: the choice of plotted quantities.
inline constexpr TwipRect Option1Rect{120, 240, 1080, 360};   // horizontal components
inline constexpr TwipRect Option2Rect{120, 840, 1080, 360};   // vertical components
inline constexpr TwipRect Option3Rect{120, 1440, 1080, 360};  // magnitudes
