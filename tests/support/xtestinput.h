#pragma once

// A user's mouse and keyboard on the test's X server (Xvfb), faked through XTEST. Each call
// ends with a round trip, so the server has handled it when the call returns. GUI thread of a
// test running on the xcb platform.

#include <QPoint>
#include <QX11Info>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace xtest {

inline xcb_connection_t *connection()
{
    return QX11Info::connection();
}

inline xcb_window_t root()
{
    return xcb_window_t(QX11Info::appRootWindow());
}

// A round trip: every request before it has been handled by the server.
inline void sync()
{
    std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
}

// The keycode the server maps the keysym to (for instance 0xffe3, Control_L); 0 for none.
inline xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(connection());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
        connection(), xcb_get_keyboard_mapping(connection(), setup->min_keycode, uint8_t(count)),
        nullptr);
    if (!reply)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
    xcb_keycode_t found = 0;
    for (int i = 0; i < count * reply->keysyms_per_keycode && !found; ++i) {
        if (syms[i] == keysym)
            found = xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
    }
    std::free(reply);
    return found;
}

inline void key(xcb_keycode_t code, bool down)
{
    xcb_test_fake_input(connection(), down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code,
                        XCB_CURRENT_TIME, root(), 0, 0, 0);
    sync();
}

// The pointer moves to a point of the screen.
inline void moveTo(const QPoint &at)
{
    xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(),
                        int16_t(at.x()), int16_t(at.y()), 0);
    sync();
}

inline void leftButton(bool down)
{
    xcb_test_fake_input(connection(), down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                        XCB_CURRENT_TIME, root(), 0, 0, 0);
    sync();
}

} // namespace xtest
