/*
 * Maps the chosen plotted quantities to a sample and to their fixed names. Each switch falls out
 * to the magnitudes, so any value other than Horizontal or Vertical gets those.
 */
#include "Plotted.h"

#include <cmath>

namespace {

// These have static storage, so the references NamesOf returns stay valid for the whole program.
constexpr QuantityNames Horizontal{"Vx max [m/s]",        "ax max [m/s^2]",         "vx", "ax", "vx and ax",
                                   "horizontal velocity", "horizontal acceleration"};
constexpr QuantityNames Vertical{"Vy max [m/s]",      "ay max [m/s^2]",       "vy", "ay", "vy and ay",
                                 "vertical velocity", "vertical acceleration"};
constexpr QuantityNames Magnitudes{
    "V max [m/s]", "a max [m/s^2]", "|v|", "|a|", "|v| and |a|", "speed", "magnitude of the acceleration"};

}  // namespace

Sample ChooseSample(PlottedQuantities quantities, double vx, double vy, double ax, double ay)
{
    switch (quantities) {
        case PlottedQuantities::Horizontal:
            return {vx, ax};
        case PlottedQuantities::Vertical:
            return {vy, ay};
        case PlottedQuantities::Magnitudes:
            break;
    }
    // Speed and the magnitude of the acceleration: vx = 3 and vy = −4 give a velocity of 5.
    return {std::sqrt(vx * vx + vy * vy), std::sqrt(ax * ax + ay * ay)};
}

const QuantityNames& NamesOf(PlottedQuantities quantities)
{
    switch (quantities) {
        case PlottedQuantities::Horizontal:
            return Horizontal;
        case PlottedQuantities::Vertical:
            return Vertical;
        case PlottedQuantities::Magnitudes:
            break;
    }
    return Magnitudes;
}

ValueCaptions CaptionsFor(PlottedQuantities quantities)
{
    const QuantityNames& names = NamesOf(quantities);
    // Only the two captions of the largest values are taken from the names.
    return {names.velocityCaption, names.accelerationCaption};
}
