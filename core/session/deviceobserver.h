#pragma once

#include <QString>
#include <cstdint>

class QKeyEvent;
class QMouseEvent;
class QSize;
class QWheelEvent;

namespace lmc {

// What a session tells the objects that show or repeat it. Every operation has a default body,
// so an implementer overrides only what it needs. All calls come on the GUI thread. The session
// keeps raw pointers: unregister an observer before destroying it, and never register or
// unregister observers of the same session from inside one of these calls.
class DeviceObserver
{
public:
    static constexpr int kDefaultFrameIntervalMs = 33;

    virtual ~DeviceObserver() = default;

    // Whether the observer wants frames now.
    virtual bool acceptsFrames() const { return false; }
    // The smallest interval between frames it wants.
    virtual int frameIntervalMs() const { return kDefaultFrameIntervalMs; }
    // Whether frames will be delivered to it from now on.
    virtual void setRenderActive(bool active) { Q_UNUSED(active) }
    // One decoded YUV 4:2:0 picture; the planes are valid only during the call.
    virtual void frameArrived(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                              int linesizeY, int linesizeU, int linesizeV)
    {
        Q_UNUSED(width)
        Q_UNUSED(height)
        Q_UNUSED(dataY)
        Q_UNUSED(dataU)
        Q_UNUSED(dataV)
        Q_UNUSED(linesizeY)
        Q_UNUSED(linesizeU)
        Q_UNUSED(linesizeV)
    }
    // Frames per second; no session calls it.
    virtual void updateFps(uint fps) { Q_UNUSED(fps) }
    // Capture (true) or release (false) the mouse cursor for the phone.
    virtual void grabCursor(bool grab) { Q_UNUSED(grab) }

    // Mirrors of the session's user actions, called after the action reached the phone.
    virtual void mouseEvent(const QMouseEvent *event, const QSize &frameSize, const QSize &showSize)
    {
        Q_UNUSED(event)
        Q_UNUSED(frameSize)
        Q_UNUSED(showSize)
    }
    virtual void wheelEvent(const QWheelEvent *event, const QSize &frameSize, const QSize &showSize)
    {
        Q_UNUSED(event)
        Q_UNUSED(frameSize)
        Q_UNUSED(showSize)
    }
    virtual void keyEvent(const QKeyEvent *event, const QSize &frameSize, const QSize &showSize)
    {
        Q_UNUSED(event)
        Q_UNUSED(frameSize)
        Q_UNUSED(showSize)
    }
    virtual void sendBackKey() { }
    virtual void sendHomeKey() { }
    virtual void sendMenuKey() { }
    virtual void sendAppSwitchKey() { }
    virtual void sendPowerKey() { }
    virtual void sendVolumeUpKey() { }
    virtual void sendVolumeDownKey() { }
    virtual void sendCopyKey() { }
    virtual void sendCutKey() { }
    virtual void setScreenPowerMode(bool on) { Q_UNUSED(on) }
    virtual void expandNotificationPanel() { }
    virtual void collapsePanels() { }
    virtual void sendBackOrScreenOn(bool down) { Q_UNUSED(down) }
    virtual void pasteText(const QString &text) { Q_UNUSED(text) }
    virtual void fetchDeviceClipboard() { }
    virtual void sendClipboard(bool paste) { Q_UNUSED(paste) }
    virtual void pasteClipboard() { }
    // Mirrors that no session calls.
    virtual void pushFileRequest(QString file, QString devicePath)
    {
        Q_UNUSED(file)
        Q_UNUSED(devicePath)
    }
    virtual void installApkRequest(QString apkFile) { Q_UNUSED(apkFile) }
    virtual void screenshot() { }
    virtual void showTouch(bool show) { Q_UNUSED(show) }
};

} // namespace lmc
