#pragma once

#include "core/session/idevice.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <set>

struct YuvTestFrame;

// A session without phone or threads that keeps the real session's observer rules: a null
// observer is ignored, a second registration only repeats the cursor state, unregistering tells
// setRenderActive(false), every registration change runs a pacing pass, and a frame reaches
// every observer that accepts it at that moment, in address order.
//
// Every call is written down in calls as "name(arguments)"; events field by field with both
// sizes. User actions are then repeated on the observers, as a session does.
class FakeDevice : public lmc::IDevice
{
    Q_OBJECT
public:
    explicit FakeDevice(const QString &serial, QObject *parent = nullptr);
    ~FakeDevice() override;

    // What the fake answers; tests set them.
    bool mainControl = false;
    bool customKeymap = false;
    bool hasController = true; // false: actions reach neither phone nor observers
    QSize currentFrameSize;

    QStringList calls;
    int frameRefreshRequests = 0;
    int framesDelivered = 0;
    // The result of the last pacing pass: the interval and whether anybody accepted.
    int pacedIntervalMs = kIdleIntervalMs;
    bool framesWanted = false;
    bool cursorGrabbed = false;

    static constexpr int kIdleIntervalMs = 1000;

    // Asks every observer, as the session's 200 ms pass does.
    void runPacingPass();
    // Hands the frame to every observer that accepts it now; returns how many got it.
    int deliverFrame(const YuvTestFrame &frame);
    int deliverFrame(int width, int height, const uchar *y, const uchar *u, const uchar *v,
                     int linesizeY, int linesizeU, int linesizeV);
    // The session's input converter asks its views to capture (true) or release the cursor.
    void requestCursorGrab(bool grab);
    // Reports the end of the stream, as a session whose phone went away.
    void reportDisconnected();

    int observerCount() const { return int(observers.size()); }
    bool hasObserver(lmc::DeviceObserver *observer) const { return observers.count(observer); }
    QList<lmc::DeviceObserver *> observerList() const;
    // calls filtered by a name prefix.
    QStringList callsOf(const QString &name) const;

    void setParams(lmc::SessionOptions params) override;
    QSize frameSize() override;
    void setUserData(void *data) override;
    void *userData() override;
    void setAttachment(const QString &key, void *value) override;
    void *attachment(const QString &key) override;
    QSize decodedFrameSize() override;
    void registerObserver(lmc::DeviceObserver *observer) override;
    void unregisterObserver(lmc::DeviceObserver *observer) override;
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
    bool isConnected() override { return connected; }
    void setKeyMapScript(const QString &script) override;
    bool isCustomKeymapMode() override;
    void requestFrameRefresh() override;
    bool isMainControl() override;
    void setMainControl(bool on) override;
    void resetFileHandler() override;

    // The texts the fake writes for events, shared with tests that build expectations.
    static QString describe(const QMouseEvent *event);
    static QString describe(const QWheelEvent *event);
    static QString describe(const QKeyEvent *event);
    static QString sizeText(const QSize &size);

private:
    void record(const QString &call);
    void act(const QString &call, const std::function<void(lmc::DeviceObserver *)> &onObserver);
    void forEachObserver(const std::function<void(lmc::DeviceObserver *)> &call);

    QString serialText;
    lmc::SessionOptions options;
    std::set<lmc::DeviceObserver *> observers;
    void *userDataPtr = nullptr;
    QMap<QString, void *> attachments;
    bool connected = false;
};
