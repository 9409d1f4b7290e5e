#include "views/mousetap.h"

#include "platform/pointerconfinement.h"

CursorCaptureOwner::CursorCaptureOwner(ClipFunction clipFunction)
    : clip(std::move(clipFunction))
{ }

CursorCaptureOwner::~CursorCaptureOwner()
{
    disconnect(ownerDestroyed);
}

bool CursorCaptureOwner::capture(QWidget *widget, const QRect &rect)
{
    if (!widget || rect.isEmpty()) {
        return false;
    }
    if (active && ownerWidget && ownerWidget == widget && rect == clipRect) {
        return false;
    }
    disconnect(ownerDestroyed);
    ownerWidget = widget;
    clipRect = rect;
    active = true;
    ownerDestroyed = connect(widget, &QObject::destroyed, this, [this] { release(); });
    if (clip) {
        clip(rect, true);
    }
    return true;
}

void CursorCaptureOwner::release()
{
    if (!active) {
        return;
    }
    disconnect(ownerDestroyed);
    ownerDestroyed = QMetaObject::Connection();
    ownerWidget.clear();
    clipRect = QRect();
    active = false;
    if (clip) {
        clip(QRect(), false);
    }
}

void CursorCaptureOwner::releaseFor(QWidget *widget)
{
    if (widget && active && ownerWidget && ownerWidget == widget) {
        release();
    }
}

MouseTap::MouseTap()
    : owner([this](const QRect &rect, bool enable) { return setCursorClip(rect, enable); })
{ }

MouseTap::~MouseTap() = default;

namespace {

MouseTap *&installedTap()
{
    static MouseTap *tap = nullptr;
    return tap;
}

} // namespace

MouseTap *WinMouseTap::instance()
{
    if (MouseTap *tap = installedTap()) {
        return tap;
    }
    static WinMouseTap *const desktopTap = new WinMouseTap;
    return desktopTap;
}

void WinMouseTap::installTestTap(MouseTap *tap)
{
    installedTap() = tap;
}

void WinMouseTap::start() { }

void WinMouseTap::stop() { }

bool WinMouseTap::setCursorClip(const QRect &rect, bool enable)
{
    if (!enable) {
        return PointerConfinement::release();
    }
    if (rect.isEmpty()) {
        return true;
    }
    return PointerConfinement::confine(rect);
}

WinMouseTap::~WinMouseTap() = default;
