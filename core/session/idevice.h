#pragma once

#include "core/session/sessionoptions.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantMap>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace lmc {

class DeviceObserver;

// One phone's mirroring session as the rest of the program sees it. Sessions belong to the
// session manager; callers look one up by serial each time they act, or keep a QPointer that
// empties when the session is deleted. Every operation runs on the GUI thread.
class IDevice : public QObject
{
    Q_OBJECT
public:
    explicit IDevice(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ~IDevice() override = default;

    // Copies the options into the session; used before connectDevice().
    virtual void setParams(SessionOptions params) = 0;
    // The size of the last picture handed to the observers; invalid before the first one.
    virtual QSize frameSize() = 0;
    // One opaque pointer kept for the GUI (the main window keeps the device window here).
    virtual void setUserData(void *data) = 0;
    virtual void *userData() = 0;
    // Pointers kept under a key; "view" holds the wall card bound to the session.
    virtual void setAttachment(const QString &key, void *value) = 0;
    // Null for a key that holds nothing.
    virtual void *attachment(const QString &key) = 0;
    // The size of the decoder's current picture.
    virtual QSize decodedFrameSize() = 0;

    // Observers: a null pointer is ignored, a second registration changes nothing but repeats
    // the cursor state. Unregister an observer before it is destroyed.
    virtual void registerObserver(DeviceObserver *observer) = 0;
    virtual void unregisterObserver(DeviceObserver *observer) = 0;

    // Starts the device-side server; false when closing, already connected or unable to start.
    virtual bool connectDevice() = 0;
    // Stops the streams; a connected session reports deviceDisconnected once.
    virtual void disconnectDevice() = 0;
    // True from a successful server start (the device header read, the control channel up)
    // until the streams stop or the session begins closing; false while still starting.
    virtual bool isConnected() = 0;

    // User actions: each reaches the phone through the control channel and is then repeated on
    // every observer with the same arguments. Without a control channel nothing happens.
    // Mouse, wheel and key events carry the frame size and the size the video is shown at.
    virtual void mouseEvent(const QMouseEvent *event, const QSize &frameSize,
                            const QSize &showSize) = 0;
    virtual void wheelEvent(const QWheelEvent *event, const QSize &frameSize,
                            const QSize &showSize) = 0;
    virtual void keyEvent(const QKeyEvent *event, const QSize &frameSize,
                          const QSize &showSize) = 0;
    virtual void sendBackKey() = 0;
    virtual void sendHomeKey() = 0;
    virtual void sendMenuKey() = 0;
    virtual void sendAppSwitchKey() = 0;
    virtual void sendPowerKey() = 0;
    virtual void sendVolumeUpKey() = 0;
    virtual void sendVolumeDownKey() = 0;
    virtual void sendCopyKey() = 0;
    virtual void sendCutKey() = 0;
    // Screen on (true) or off (false), the video keeps running.
    virtual void setScreenPowerMode(bool on) = 0;
    virtual void expandNotificationPanel() = 0;
    virtual void collapsePanels() = 0;
    virtual void sendBackOrScreenOn(bool down) = 0;
    // Puts the text on the PC clipboard, sends it as the phone's clipboard, presses Ctrl+V.
    virtual void pasteText(const QString &text) = 0;
    // Asks the phone for its clipboard; the answer lands on the PC clipboard.
    virtual void fetchDeviceClipboard() = 0;
    // Sends the PC clipboard as the phone's clipboard, then presses Ctrl+V.
    virtual void sendClipboard(bool paste) = 0;
    virtual void pasteClipboard() = 0;

    // File requests of this phone only; observers are not told.
    virtual void pushFileRequest(const QString &file, const QString &devicePath) = 0;
    virtual void installApkRequest(const QString &apkFile) = 0;
    virtual void installApkRequest2(const QString &file, const QString &devicePath) = 0;

    // Saves the next picture as a PNG into the options' record folder; observers are not told.
    virtual void screenshot() = 0;
    // Switches the phone's touch markers on or off; observers are not told.
    virtual void showTouch(bool show) = 0;
    // Whether the port is the PC port of the session's current tunnel.
    virtual bool isLocalPort(quint16 port) = 0;
    virtual const QString &serial() = 0;

    // Replaces the input conversion: key-map for a non-empty script, plain otherwise.
    virtual void setKeyMapScript(const QString &script) = 0;
    virtual bool isCustomKeymapMode() = 0;
    // Delivers the current picture again (at once when unpaced, else at the next pacing tick).
    virtual void requestFrameRefresh() = 0;

    // The group-control master flag; only stored here.
    virtual bool isMainControl() = 0;
    virtual void setMainControl(bool on) = 0;

    // While on, the phone's clipboard messages are read and dropped instead of reaching the PC
    // clipboard; group control sets it on the phones that repeat another phone's input. Off by
    // default; a session that applies no device messages has nothing to drop.
    virtual void setDeviceClipboardIgnored(bool ignored) { Q_UNUSED(ignored) }
    virtual bool isDeviceClipboardIgnored() { return false; }

    // Replaces the file handler, abandoning its pending requests.
    virtual void resetFileHandler() = 0;

signals:
    void deviceConnected(bool success, const QString &serial, const QString &deviceName,
                         const QSize &size);
    void deviceDisconnected(QString serial);
    // Declared for callers that listen to it; no session emits it.
    void reportResult(const QVariantMap &map);
};

// What the session manager needs of a session beyond IDevice: the once-only stop stages. The
// manager deletes a session only once pendingStage() is empty, so deleting never waits for a
// thread.
class ManagedDevice : public IDevice
{
    Q_OBJECT
public:
    explicit ManagedDevice(QObject *parent = nullptr)
        : IDevice(parent)
    { }

    // Marks the session closing and asks every part of it to stop; returns at once.
    virtual void beginStop() = 0;
    // beginStop(), then tells the server thread to close the sockets and remove the tunnel.
    virtual void stopServer() = 0;
    // stopServer(), then lets the server object and its thread end.
    virtual void dispatchStop() = 0;
    // What still runs: "demux", "recorder", "server_or_adb", "codec_release", or empty.
    virtual QString pendingStage() = 0;
};

} // namespace lmc
