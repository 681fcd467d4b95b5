// Which of a run's turning marks a screen reader is told of as turning points. The graph marks every step at
// which the horizontal velocity changes sign or touches 0, and so also the bob at rest: at its release (it
// starts at rest, so the first step always draws a mark) and all along while it hangs still (start angle 0,
// or no mass), when the velocity sits at 0 or flickers about it. Neither is a turn. A mark is told only when
// the bob has gone across by at least a thousandth of the rope's length since the previous mark: a swing
// that spans less (under 0.03° either side of the vertical) is below a pixel of the pendulum view, which
// spans 20 m in about 590 pixels, while a bob at rest does not move across at all.
#pragma once

#include <optional>

// The least horizontal distance, m, between a turning mark and the previous one for it to be a turn.
double LeastToldSwing(double ropeLength);

class ToldTurns {
public:
    void startRun();
    // A turning mark drawn with the bob x m right of the pivot on a rope of ropeLength m: whether it is told.
    bool noteMark(double x, double ropeLength);

private:
    // Where the bob was at the previous mark; none before the release's.
    std::optional<double> previousX_;
};
