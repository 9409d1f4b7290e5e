#pragma once

#include "core/session/idevice.h"
#include "core/session/sessionoptions.h"
#include "core/stream/decoder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>

class QThread;

namespace lmc {

class Controller;
class Decoder;
class Demuxer;
class FileHandler;
class Server;

// One phone's mirroring session: the device-side server start on a thread of its own, the
// demuxer thread, the decoder with its frame pacing, the controller that turns actions into
// control messages, and the file handler.
//
// Lifecycle: created -> starting (connectDevice) -> connected or failed -> closing (beginStop)
// -> streams stopped or stop dispatched -> idle (pendingStage() empty) -> deleted. The stop
// stages each act once; the manager's pump deletes the session only when nothing of it runs.
// A session deleted earlier (released after a failed start or a stream end) still never waits
// for its server thread: the destructor hands it to the thread reaper.
//
// Everything here runs on the GUI thread. The server object lives on the server thread and is
// reached only by queued calls and its atomic stop flag; the control socket stays with it, and
// control bytes are queued to that thread.
class Device : public ManagedDevice
{
    Q_OBJECT
public:
    // How often every session asks its observers what they want.
    static constexpr int kPacingUpdateMs = 200;
    // The pacing interval when nobody wants frames, and the slowest one ever used.
    static constexpr int kIdleFrameIntervalMs = 1000;
    // Screen power modes of the set-screen-power-mode message.
    static constexpr int kScreenPowerOff = 0;
    static constexpr int kScreenPowerNormal = 2;

    explicit Device(QObject *parent = nullptr);
    ~Device() override;

    void setParams(SessionOptions params) override;
    QSize frameSize() override;
    void setUserData(void *data) override;
    void *userData() override;
    void setAttachment(const QString &key, void *value) override;
    void *attachment(const QString &key) override;
    QSize decodedFrameSize() override;

    void registerObserver(DeviceObserver *observer) override;
    void unregisterObserver(DeviceObserver *observer) override;

    bool connectDevice() override;
    void disconnectDevice() override;

    void mouseEvent(const QMouseEvent *event, const QSize &frameSize,
                    const QSize &showSize) override;
    void wheelEvent(const QWheelEvent *event, const QSize &frameSize,
                    const QSize &showSize) override;
    void keyEvent(const QKeyEvent *event, const QSize &frameSize, const QSize &showSize) override;
    void sendBackKey() override;
    void sendHomeKey() override;
    void sendMenuKey() override;
    void sendAppSwitchKey() override;
    void sendPowerKey() override;
    void sendVolumeUpKey() override;
    void sendVolumeDownKey() override;
    void sendCopyKey() override;
    void sendCutKey() override;
    void setScreenPowerMode(bool on) override;
    void expandNotificationPanel() override;
    void collapsePanels() override;
    void sendBackOrScreenOn(bool down) override;
    void pasteText(const QString &text) override;
    void fetchDeviceClipboard() override;
    void sendClipboard(bool paste) override;
    void pasteClipboard() override;

    void pushFileRequest(const QString &file, const QString &devicePath) override;
    void installApkRequest(const QString &apkFile) override;
    void installApkRequest2(const QString &file, const QString &devicePath) override;

    void screenshot() override;
    void showTouch(bool show) override;
    bool isLocalPort(quint16 port) override;
    const QString &serial() override;

    void setKeyMapScript(const QString &script) override;
    bool isCustomKeymapMode() override;
    void requestFrameRefresh() override;

    bool isMainControl() override;
    void setMainControl(bool on) override;
    void setDeviceClipboardIgnored(bool ignored) override;
    bool isDeviceClipboardIgnored() override;
    void resetFileHandler() override;

    void beginStop() override;
    void stopServer() override;
    void dispatchStop() override;
    QString pendingStage() override;

    // Stops the server, ends the demuxer thread (blocking) and closes the decoder; a connected
    // session whose stop was not dispatched reports deviceDisconnected.
    void stopStreams();

    // Asks every observer what it wants and paces the decoder to the most demanding one.
    void updateFramePacing();

    // Writes a screenshot (32-bit RGB pixels, lines of width * 4 bytes) as a PNG into the
    // record folder; false without pixels, without folder or when writing fails.
    bool saveScreenshot(int width, int height, uchar *rgb32);

    // The screenshot file name of a serial at a time: the serial with every character outside
    // [A-Za-z0-9._-] replaced by '_', then "_yyyyMMdd_hhmmss_zzz.png", so that a network serial
    // or a hostile one always names a file inside the record folder.
    static QString screenshotFileName(const QString &serial, const QDateTime &time);

    // What the session keeps of its start, for tests and diagnostics.
    const SessionOptions &sessionOptions() const { return options; }
    bool isConnected() override { return connected && !closing; }
    bool isClosing() const { return closing; }
    const Decoder *frameDecoder() const { return decoder.data(); }

private:
    void createComponents();
    void onServerStarted(bool success, const QString &deviceName, QSize size);
    void onFrame(int width, int height, uint8_t *dataY, uint8_t *dataU, uint8_t *dataV,
                 int linesizeY, int linesizeU, int linesizeV);
    qint64 sendControl(const QByteArray &bytes);
    void onCursorGrab(bool grab);
    // Calls the function on every observer still registered, in address order. It walks a copy,
    // so an observer may unregister itself or others from inside the call.
    void forEachObserver(const std::function<void(DeviceObserver *)> &call);
    // Runs the controller part of an action, then repeats it on the observers; nothing at all
    // without a controller.
    void act(const std::function<void(Controller *)> &onPhone,
             const std::function<void(DeviceObserver *)> &onObserver);

    QPointer<Server> server;
    bool connected = false;
    QPointer<Decoder> decoder;
    QPointer<Controller> controller;
    QPointer<FileHandler> fileHandler;
    QPointer<Demuxer> demuxer;
    QElapsedTimer startTimer;
    SessionOptions options;
    std::set<DeviceObserver *> observers;
    void *userDataPtr = nullptr;
    QMap<QString, void *> attachments;
    bool mainControl = false;
    bool deviceClipboardIgnored = false;
    bool cursorGrabbed = false;
    QThread *serverThread = nullptr;
    QSize lastFrameSize;
    // The tunnel port once the server object is on its way out.
    quint16 dispatchedLocalPort = 0;
    bool startRequested = false;
    bool closing = false;
    bool serverStopSent = false;
    bool streamsStopped = false;
    bool stopDispatched = false;
};

} // namespace lmc
