// Measures a run's pace from outside the program: watches the program's window through the X server's damage
// reports for a while, keeps the small squares that appear on its graph (the plotted dots, 2 × 2 pixels, or
// two of them touching) with the server's time of each, and fits a straight line to their horizontal
// positions against that time. Its slope over the graph's scale (seconds of simulated time across its width)
// is the simulated time the run covers per real second.
// Usage: pace_probe WINDOW SECONDS GRAPH_LEFT GRAPH_TOP GRAPH_WIDTH GRAPH_HEIGHT GRAPH_SECONDS
//        (the graph's inner area in pixels of the window)
// Prints one line: dots=N simulated_s_per_s=P
#include "DamageReports.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Dot {
    double seconds;  // server time
    double x;        // pixels from the graph's left edge
};

// Least-squares slope of x against time.
double Slope(const std::vector<Dot>& dots)
{
    double meanT = 0, meanX = 0;
    for (const Dot& dot : dots) {
        meanT += dot.seconds;
        meanX += dot.x;
    }
    meanT /= static_cast<double>(dots.size());
    meanX /= static_cast<double>(dots.size());
    double covariance = 0, variance = 0;
    for (const Dot& dot : dots) {
        covariance += (dot.seconds - meanT) * (dot.x - meanX);
        variance += (dot.seconds - meanT) * (dot.seconds - meanT);
    }
    return variance > 0 ? covariance / variance : 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: %s WINDOW SECONDS GRAPH_LEFT GRAPH_TOP GRAPH_WIDTH GRAPH_HEIGHT GRAPH_SECONDS\n",
                     argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    const int left = std::atoi(argv[3]), top = std::atoi(argv[4]);
    const int width = std::atoi(argv[5]), height = std::atoi(argv[6]);
    const double graphSeconds = std::atof(argv[7]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const std::optional<std::uint8_t> reported = ReportDamage(connection, window, "pace_probe");
    if (!reported) {
        return 1;
    }
    const std::uint8_t damageNotify = *reported;

    std::vector<Dot> dots;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < end && xcb_connection_has_error(connection) == 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == damageNotify) {
                const auto& damaged = *reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                const xcb_rectangle_t& area = damaged.area;
                const bool onGraph = area.x >= left && area.x + area.width <= left + width && area.y >= top &&
                                     area.y + area.height <= top + height;
                if (onGraph && area.width == 2 && area.height >= 2 && area.height <= 4) {
                    dots.push_back({damaged.timestamp / 1000.0, static_cast<double>(area.x - left)});
                }
            }
            std::free(event);
        }
        poll(&server, 1, 50);
    }
    xcb_disconnect(connection);
    if (dots.size() < 2) {
        std::fprintf(stderr, "pace_probe: %zu dots seen on the graph\n", dots.size());
        return 1;
    }
    std::printf("dots=%zu simulated_s_per_s=%.5f\n", dots.size(), Slope(dots) * graphSeconds / width);
    return 0;
}
