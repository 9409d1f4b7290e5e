#include "platform/pointerconfinement.h"

#include <QX11Info>
#include <QtGlobal>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Pointer barriers came with version 5 of the XFixes extension.
constexpr uint32_t barrierMajorVersion = 5;
constexpr uint32_t barrierMinorVersion = 0;
constexpr int barrierCount = 4;

struct BarrierState
{
    std::array<xcb_xfixes_barrier_t, barrierCount> ids {};
    int count = 0;
};

BarrierState &barriers()
{
    static BarrierState state;
    return state;
}

bool xfixesHasBarriers(xcb_connection_t *connection)
{
    // The version must be announced once before any other request of the extension.
    static const bool supported = [connection] {
        const xcb_query_extension_reply_t *extension =
            xcb_get_extension_data(connection, &xcb_xfixes_id);
        if (!extension || !extension->present) {
            return false;
        }
        xcb_xfixes_query_version_reply_t *reply = xcb_xfixes_query_version_reply(
            connection,
            xcb_xfixes_query_version(connection, barrierMajorVersion, barrierMinorVersion),
            nullptr);
        if (!reply) {
            return false;
        }
        const bool ok = reply->major_version >= barrierMajorVersion;
        std::free(reply);
        return ok;
    }();
    return supported;
}

void removeBarriers(xcb_connection_t *connection)
{
    BarrierState &state = barriers();
    for (int i = 0; i < state.count; ++i) {
        xcb_xfixes_delete_pointer_barrier(connection, state.ids[i]);
    }
    state.count = 0;
    xcb_flush(connection);
}

// Moves the pointer to the nearest point of the allowed area when it is outside it.
void warpInside(xcb_connection_t *connection, xcb_window_t root, const QRect &rect)
{
    xcb_query_pointer_reply_t *pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (!pointer) {
        return;
    }
    const int x = pointer->root_x;
    const int y = pointer->root_y;
    std::free(pointer);
    const int lastX = std::max(rect.left(), rect.right() - 1);
    const int lastY = std::max(rect.top(), rect.bottom() - 1);
    const int insideX = std::clamp(x, rect.left(), lastX);
    const int insideY = std::clamp(y, rect.top(), lastY);
    if (insideX != x || insideY != y) {
        xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, static_cast<int16_t>(insideX),
                         static_cast<int16_t>(insideY));
    }
}

} // namespace

bool PointerConfinement::confine(const QRect &rect)
{
    if (rect.isEmpty() || !QX11Info::isPlatformX11()) {
        return true;
    }
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection || !xfixesHasBarriers(connection)) {
        return false;
    }
    removeBarriers(connection);
    const xcb_window_t root = static_cast<xcb_window_t>(QX11Info::appRootWindow());
    warpInside(connection, root, rect);

    const auto left = static_cast<uint16_t>(rect.left());
    const auto top = static_cast<uint16_t>(rect.top());
    const auto right = static_cast<uint16_t>(rect.right());
    const auto bottom = static_cast<uint16_t>(rect.bottom());
    // Each barrier lets the pointer pass only inwards, so a pointer inside cannot leave.
    struct Line
    {
        uint16_t x1, y1, x2, y2;
        uint32_t allowed;
    };
    const std::array<Line, barrierCount> lines {{
        {left, top, left, bottom, XCB_XFIXES_BARRIER_DIRECTIONS_POSITIVE_X},
        {right, top, right, bottom, XCB_XFIXES_BARRIER_DIRECTIONS_NEGATIVE_X},
        {left, top, right, top, XCB_XFIXES_BARRIER_DIRECTIONS_POSITIVE_Y},
        {left, bottom, right, bottom, XCB_XFIXES_BARRIER_DIRECTIONS_NEGATIVE_Y},
    }};
    BarrierState &state = barriers();
    bool ok = true;
    for (const Line &line : lines) {
        const xcb_xfixes_barrier_t id = xcb_generate_id(connection);
        const xcb_void_cookie_t cookie = xcb_xfixes_create_pointer_barrier_checked(
            connection, id, root, line.x1, line.y1, line.x2, line.y2, line.allowed, 0, nullptr);
        if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
            std::free(error);
            ok = false;
            break;
        }
        state.ids[state.count++] = id;
    }
    if (!ok) {
        removeBarriers(connection);
        return false;
    }
    xcb_flush(connection);
    return true;
}

bool PointerConfinement::release()
{
    if (!QX11Info::isPlatformX11()) {
        return true;
    }
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection) {
        return false;
    }
    removeBarriers(connection);
    return true;
}

bool PointerConfinement::isConfined()
{
    return barriers().count > 0;
}
