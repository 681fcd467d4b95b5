// Starts a program and times its first window as the X server sees it: from the start of the program to the
// window's MapNotify, and to the first damage on the window, which is the program's first frame reaching the
// screen. Polling from outside would compete with the starting program; this waits on the server's events.
// Usage: startup_probe PROGRAM [ARGUMENTS...]
// Prints one line: mapped_ms=M first_frame_ms=F first_frame_pixels=WxH window=WxH
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int GiveUpAfterMs = 10'000;

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename Reply>
using Owned = std::unique_ptr<Reply, FreeDeleter>;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The events of every window made on the root window, and damage reports of the ones that are mapped.
class WindowWatch {
public:
    explicit WindowWatch(xcb_connection_t* connection) : connection_(connection) {}

    bool start()
    {
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            std::fprintf(stderr, "startup_probe: the X server has no damage extension\n");
            return false;
        }
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        Owned<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
            connection_,
            xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        Owned<xcb_generic_error_t> error(xcb_request_check(
            connection_, xcb_change_window_attributes_checked(connection_, root, XCB_CW_EVENT_MASK, &mask)));
        return version != nullptr && error == nullptr;
    }

    // Returns true once the first frame of the first mapped window has arrived.
    bool handle(const xcb_generic_event_t& event, double atMs)
    {
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            if (created.override_redirect == 0) {
                // Reports each change as a rectangle, from before the window can first be drawn on.
                const xcb_damage_damage_t damage = xcb_generate_id(connection_);
                xcb_damage_create(connection_, damage, created.window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(connection_);
                sizes_[created.window] = {created.width, created.height};
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto& mapped = reinterpret_cast<const xcb_map_notify_event_t&>(event);
            if (mappedWindow_ == XCB_NONE && mapped.override_redirect == 0 &&
                sizes_.count(mapped.window) != 0) {
                mappedWindow_ = mapped.window;
                mappedMs = atMs;
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto& configured = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
            if (sizes_.count(configured.window) != 0) {
                sizes_[configured.window] = {configured.width, configured.height};
            }
        } else if (type == damageNotify_) {
            const auto& damaged = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
            if (damaged.drawable == mappedWindow_) {
                firstFrameMs = atMs;
                firstFrame = {damaged.area.width, damaged.area.height};
                window = sizes_[mappedWindow_];
                return true;
            }
        }
        return false;
    }

    struct Size {
        int width = 0, height = 0;
    };
    double mappedMs = -1;
    double firstFrameMs = -1;
    Size firstFrame;
    Size window;

private:
    xcb_connection_t* connection_;
    uint8_t damageNotify_ = 0;
    xcb_window_t mappedWindow_ = XCB_NONE;
    std::map<xcb_window_t, Size> sizes_;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "startup_probe: cannot connect to the X server\n");
        return 1;
    }
    WindowWatch watch(connection);
    if (!watch.start()) {
        return 1;
    }

    const Clock::time_point started = Clock::now();
    const pid_t program = fork();
    if (program == 0) {
        execvp(argv[1], argv + 1);
        std::perror("startup_probe: cannot start the program");
        _exit(127);
    }

    bool seen = false;
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!seen && MillisecondsSince(started) < GiveUpAfterMs && xcb_connection_has_error(connection) == 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            seen = seen || watch.handle(*event, MillisecondsSince(started));
            std::free(event);
        }
        if (!seen) {
            poll(&server, 1, 100);
        }
    }
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    xcb_disconnect(connection);
    if (!seen) {
        std::fprintf(stderr, "startup_probe: no frame of %s within %d ms\n", argv[1], GiveUpAfterMs);
        return 1;
    }
    std::printf("mapped_ms=%.1f first_frame_ms=%.1f first_frame_pixels=%dx%d window=%dx%d\n", watch.mappedMs,
                watch.firstFrameMs, watch.firstFrame.width, watch.firstFrame.height, watch.window.width,
                watch.window.height);
    return 0;
}
