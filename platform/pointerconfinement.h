#pragma once

#include <QRect>

// Keeps the mouse pointer inside a rectangle of the desktop (global device pixels).
//
// On X11 the rectangle is fenced by four XFixes pointer barriers on x = left, x = right(),
// y = top and y = bottom(), so the pointer stays within left..right() - 1 and
// top..bottom() - 1, the area the Windows cursor clip of the same rectangle allows. A pointer
// outside that area is first warped to its nearest point inside. Barriers hold the motion of
// relative pointing devices; absolute devices (tablets, touch screens) and warps by other
// programs are not held. Without an X11 display (offscreen) there is nothing to confine and
// every call succeeds. GUI thread only.
class PointerConfinement
{
public:
    // Replaces any previous confinement by one to the rectangle. An empty rectangle changes
    // nothing and answers true. False when the window system refused; no barrier is left then.
    static bool confine(const QRect &rect);
    // Removes the confinement; the pointer is free again. True when nothing is left.
    static bool release();
    // Whether barriers are up now (always false without X11).
    static bool isConfined();
};
