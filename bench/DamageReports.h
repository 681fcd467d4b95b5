// The X server's damage reports for a window, through a connection of the probe's own: each change to the
// window's pixels then comes as a DamageNotify event, as soon as the server has made it.
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

// Asks for the window's damage reports and returns the code their events come with; none, with a line on
// stderr that starts with who, where the server has no damage extension.
inline std::optional<std::uint8_t> ReportDamage(xcb_connection_t* connection, xcb_window_t window,
                                                const char* who)
{
    const xcb_query_extension_reply_t* damage = xcb_connection_has_error(connection) == 0
                                                    ? xcb_get_extension_data(connection, &xcb_damage_id)
                                                    : nullptr;
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "%s: no X server with the damage extension\n", who);
        return std::nullopt;
    }
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    xcb_damage_create(connection, xcb_generate_id(connection), window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(connection);
    return static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
}
