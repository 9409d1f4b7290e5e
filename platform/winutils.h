#pragma once

#include <QWindow>

// Native window decoration.
class WinUtils
{
public:
    // Asks the window manager to draw the title bar of the native window in its dark or light
    // variant (the _GTK_THEME_VARIANT property of the X11 window). On platforms without native
    // title bars (offscreen, for one) there is nothing to do and the result is true. Returns false
    // and logs "WinUtils::setDarkBorderToWindow: Unable to set dark window border." when the window
    // system refuses it.
    static bool setDarkBorderToWindow(WId handle, bool dark);
};
