/*
 * Holds one turning point and one period, a newer note replacing the older, and hands both out
 * once Spacing has passed since the last news.
 */
#include "CommentaryQueue.h"

#include <utility>

void CommentaryQueue::noteTurningPoint(SwingSide side)
{
    waiting_.turningPoint = side;
}

void CommentaryQueue::notePeriod(double period)
{
    waiting_.period = period;
}

void CommentaryQueue::clear()
{
    waiting_ = {};
}

std::optional<CommentaryItems> CommentaryQueue::takeDue(RealTime now)
{
    // With nothing told before, news is due at once.
    if (!hasWaiting() || (lastTold_ && now - *lastTold_ < Spacing)) {
        return std::nullopt;
    }
    lastTold_ = now;
    return std::exchange(waiting_, {});
}
