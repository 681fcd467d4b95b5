// The bob's latest positions, for the pendulum view's fading path: a ring of a fixed number of them, so that
// a run of any length keeps the same memory and a refresh allocates nothing.
#pragma once

#include <array>
#include <cstddef>

class BobPath {
public:
    // Two seconds of a run at speed 10, which refreshes every 10 ms of simulated time.
    static constexpr std::size_t Capacity = 200;

    struct Position {
        double x = 0;  // m, to the right of the pivot
        double y = 0;  // m, upwards from the pivot
    };

    // Keeps the position, forgetting the oldest once the ring is full.
    void add(double x, double y)
    {
        positions_[next_] = {x, y};
        next_ = (next_ + 1) % Capacity;
        size_ = size_ < Capacity ? size_ + 1 : Capacity;
    }

    void clear()
    {
        next_ = 0;
        size_ = 0;
    }

    std::size_t size() const { return size_; }

    // The index-th position kept, the oldest first; index < size().
    const Position& operator[](std::size_t index) const
    {
        return positions_[(next_ + Capacity - size_ + index) % Capacity];
    }

private:
    std::array<Position, Capacity> positions_{};
    std::size_t next_ = 0;
    std::size_t size_ = 0;
};
