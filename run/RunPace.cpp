#include "RunPace.h"

RealTime NextStepDue(RealTime stepDue, RealTime now)
{
    const RealTime onSchedule = stepDue + PacedStepInterval;
    return now - onSchedule > CatchUpLimit ? now : onSchedule;
}
