// Measures how far the sound lags behind the picture, from the two servers' side: watches the program's
// window through the X server's damage reports and reads the sound server's null sink monitor (raw signed
// 16-bit stereo at 48 kHz, from parec on standard input) at once, timing both on one clock as they arrive. A
// run's first dot on the graph (after a pause of the dots) is the picture of its first refresh; the first
// sound above silence (after a pause of the sound) is that refresh's sound, its time taken back from the end
// of the chunk it came in by the samples after it. Each run started while it watches gives one lag. Usage:
// parec ... | sound_lag_probe WINDOW SECONDS GRAPH_LEFT GRAPH_TOP GRAPH_WIDTH GRAPH_HEIGHT Prints one line
// per run (lag_ms=L) and one summary: runs=N median_ms=M max_ms=X
#include "DamageReports.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Rate = 48000;
constexpr int Channels = 2;
// Quieter than this is silence; a pause of this long between dots, or of silence, ends a run.
constexpr int Heard = 100;
constexpr double PauseSeconds = 0.3;

double SecondsOf(Clock::time_point time)
{
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: parec ... | %s WINDOW SECONDS GRAPH_LEFT GRAPH_TOP GRAPH_WIDTH GRAPH_HEIGHT\n",
                     argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    const int left = std::atoi(argv[3]), top = std::atoi(argv[4]);
    const int width = std::atoi(argv[5]), height = std::atoi(argv[6]);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const std::optional<std::uint8_t> reported = ReportDamage(connection, window, "sound_lag_probe");
    if (!reported) {
        return 1;
    }
    const std::uint8_t damageNotify = *reported;
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);

    std::vector<double> pictures;  // first dot of each run
    std::vector<double> sounds;    // first sound of each run
    double lastDot = -1e9;
    double lastHeard = -1e9;
    std::vector<char> bytes;  // read but not yet a whole frame
    std::array<char, 4096> chunk{};
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    std::array<pollfd, 2> sources{pollfd{xcb_get_file_descriptor(connection), POLLIN, 0},
                                  pollfd{STDIN_FILENO, POLLIN, 0}};
    while (Clock::now() < end && xcb_connection_has_error(connection) == 0) {
        poll(sources.data(), sources.size(), 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == damageNotify) {
                const double now = SecondsOf(Clock::now());
                const xcb_rectangle_t& area = reinterpret_cast<const xcb_damage_notify_event_t*>(event)->area;
                const bool onGraph = area.x >= left && area.x + area.width <= left + width && area.y >= top &&
                                     area.y + area.height <= top + height;
                if (onGraph && area.width == 2 && area.height >= 2 && area.height <= 4) {
                    if (now - lastDot > PauseSeconds) {
                        pictures.push_back(now);
                    }
                    lastDot = now;
                }
            }
            std::free(event);
        }
        for (;;) {
            const ssize_t got = read(STDIN_FILENO, chunk.data(), chunk.size());
            if (got <= 0) {
                break;
            }
            const double arrived = SecondsOf(Clock::now());
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
            const std::size_t frames = bytes.size() / (Channels * sizeof(int16_t));
            for (std::size_t i = 0; i < frames; ++i) {
                std::array<int16_t, Channels> frame{};
                std::memcpy(frame.data(), bytes.data() + i * sizeof frame, sizeof frame);
                if (std::abs(frame[0]) <= Heard && std::abs(frame[1]) <= Heard) {
                    continue;
                }
                // The sample reached the monitor as late before the chunk's arrival as the frames after it
                // last.
                const double at = arrived - static_cast<double>(frames - i) / Rate;
                if (at - lastHeard > PauseSeconds) {
                    sounds.push_back(at);
                }
                lastHeard = at;
            }
            bytes.erase(bytes.begin(),
                        bytes.begin() + static_cast<std::ptrdiff_t>(frames * sizeof(int16_t) * Channels));
        }
    }
    xcb_disconnect(connection);

    std::vector<double> lags;
    for (const double picture : pictures) {
        // The sound of the same run: the first to start near or after its picture.
        const auto sound =
            std::find_if(sounds.begin(), sounds.end(), [&](double s) { return s > picture - 0.2; });
        if (sound != sounds.end() && *sound < picture + 0.2) {
            lags.push_back(1000 * (*sound - picture));
            std::printf("lag_ms=%.2f\n", lags.back());
        }
    }
    if (lags.empty()) {
        std::fprintf(stderr, "sound_lag_probe: %zu runs seen, %zu heard, none paired\n", pictures.size(),
                     sounds.size());
        return 1;
    }
    std::sort(lags.begin(), lags.end());
    std::printf("runs=%zu median_ms=%.2f min_ms=%.2f max_ms=%.2f\n", lags.size(), lags[lags.size() / 2],
                lags.front(), lags.back());
    return 0;
}
