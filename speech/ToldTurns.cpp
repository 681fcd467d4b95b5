/*
 * Tells a turning mark only when the bob has moved at least LeastToldSwing across since the
 * previous mark.
 */
#include "ToldTurns.h"

#include <cmath>

double LeastToldSwing(double ropeLength)
{
    return ropeLength / 1000;
}

void ToldTurns::startRun()
{
    previousX_.reset();
}

bool ToldTurns::noteMark(double x, double ropeLength)
{
    const bool turned = previousX_ && std::abs(x - *previousX_) >= LeastToldSwing(ropeLength);
    previousX_ = x;
    return turned;
}
