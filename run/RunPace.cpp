/*
 * Schedules each refresh one interval after the last, restarting from now when too far behind.
 */
#include "RunPace.h"

RealTime NextRefreshDue(RealTime refreshDue, RealTime now)
{
    const RealTime onSchedule = refreshDue + RefreshInterval;
    // Due at 0 ms, now 25 ms: 15 ms behind exceeds 10, so 25 ms.
    return now - onSchedule > CatchUpLimit ? now : onSchedule;
}
