// The colours the program draws with, as the tests read them back from its pictures and from the screen.
#pragma once

#include <QRgb>

inline constexpr QRgb White = qRgb(255, 255, 255);           // the graph's background
inline constexpr QRgb Black = qRgb(0, 0, 0);                 // the rope, the bob's outline
inline constexpr QRgb Red = qRgb(255, 0, 0);                 // plotted velocities
inline constexpr QRgb Green = qRgb(0, 255, 0);               // turning marks
inline constexpr QRgb Blue = qRgb(0, 0, 255);                // plotted accelerations
inline constexpr QRgb AxisCyan = qRgb(0, 200, 255);          // the graph's dotted axes
inline constexpr QRgb PendulumYellow = qRgb(255, 255, 192);  // the pendulum view's background
inline constexpr QRgb BobCyan = qRgb(0, 192, 192);           // the bob's filling
inline constexpr QRgb PathTeal = qRgb(0, 128, 128);          // the newest step of the bob's path
inline constexpr QRgb KineticGreen = qRgb(0, 160, 0);        // the energy bars: kinetic,
inline constexpr QRgb ElasticPurple = qRgb(170, 0, 170);     // elastic,
inline constexpr QRgb GravityBlue = qRgb(0, 110, 220);       // gravitational
inline constexpr QRgb TotalGrey = qRgb(90, 90, 90);          // and total
