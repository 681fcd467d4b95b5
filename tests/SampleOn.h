// A refresh fed to a record by hand, as the run would hand it over: with the energies of the bob on the
// record's rope.
#pragma once

#include "BobSample.h"
#include "RunRecord.h"

inline BobSample SampleOn(const RunRecord& record, double t, double x, double y, double vx, double vy,
                          double ax, double ay)
{
    const RecordedInputs& rope = record.inputs();
    return {.t = t,
            .x = x,
            .y = y,
            .vx = vx,
            .vy = vy,
            .ax = ax,
            .ay = ay,
            .energies = Module1::EnergiesOf(rope.stiffness, rope.mass, rope.ropeLength, x, y, vx, vy)};
}
