// What the commentary has to tell and when, by the real clock: at most one piece of news a second. What comes
// within the second after a piece of news waits and goes out with the first look at the clock after it; a
// turning point that waits is replaced by a newer one, since the older one is past, while the period waits
// until it is told. News that comes together (the period is found at a turning point) is told together.
#pragma once

#include "RunPace.h"
#include "SpokenCommentary.h"

#include <optional>

struct CommentaryItems {
    std::optional<SwingSide> turningPoint;
    std::optional<double> period;  // s

    friend bool operator==(const CommentaryItems&, const CommentaryItems&) = default;
};

class CommentaryQueue {
public:
    // At least this long from one piece of news to the next.
    static constexpr RealTime Spacing = std::chrono::seconds(1);

    void noteTurningPoint(SwingSide side);
    void notePeriod(double period);
    bool hasWaiting() const { return waiting_ != CommentaryItems{}; }
    // Forgets what waits, as a new run starts; the time of the last news stays.
    void clear();
    // What is due to be told at now, taken off the queue; nothing while the second since the last news lasts
    // or nothing waits.
    std::optional<CommentaryItems> takeDue(RealTime now);

private:
    CommentaryItems waiting_;
    std::optional<RealTime> lastTold_;
};
