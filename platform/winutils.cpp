#include "platform/winutils.h"

#include <QByteArray>
#include <QX11Info>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

bool reportFailure()
{
    qWarning("%s: Unable to set dark window border.", "WinUtils::setDarkBorderToWindow");
    return false;
}

} // namespace

bool WinUtils::setDarkBorderToWindow(WId handle, bool dark)
{
    if (!QX11Info::isPlatformX11()) {
        return true;
    }
    // Qt's own connection: the window was created on it, so the request cannot overtake the
    // window's creation.
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection || handle == 0) {
        return reportFailure();
    }
    static const xcb_atom_t variantAtom = internAtom(connection, "_GTK_THEME_VARIANT");
    static const xcb_atom_t utf8Atom = internAtom(connection, "UTF8_STRING");
    if (variantAtom == XCB_ATOM_NONE || utf8Atom == XCB_ATOM_NONE) {
        return reportFailure();
    }
    const QByteArray value = dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
    const xcb_void_cookie_t cookie = xcb_change_property_checked(
        connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(handle), variantAtom, utf8Atom,
        8, static_cast<uint32_t>(value.size()), value.constData());
    if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
        std::free(error);
        return reportFailure();
    }
    return true;
}
