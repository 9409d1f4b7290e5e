#pragma once

#include "core/session/idevice.h"

#include <QList>
#include <QString>
#include <QStringList>

// A session without threads or phone, for driving the session manager: it records the calls
// the manager makes and reports whatever pending stage the test sets.
class FakeSession : public lmc::ManagedDevice
{
    Q_OBJECT
public:
    // Every fake alive, in creation order, and a log of the stop calls of all of them.
    static QList<FakeSession *> &alive()
    {
        static QList<FakeSession *> sessions;
        return sessions;
    }
    static QStringList &stopLog()
    {
        static QStringList log;
        return log;
    }
    static int &created()
    {
        static int count = 0;
        return count;
    }
    // What connectDevice answers for the next fakes.
    static bool &acceptStart()
    {
        static bool accept = true;
        return accept;
    }

    FakeSession()
    {
        ++created();
        alive().append(this);
    }
    ~FakeSession() override
    {
        alive().removeAll(this);
        if (connected && !dispatched)
            emit deviceDisconnected(options.serial);
    }

    static FakeSession *find(const QString &serial)
    {
        for (FakeSession *session : alive()) {
            if (session->options.serial == serial)
                return session;
        }
        return nullptr;
    }

    // Reports the end of the server start, as the real session does.
    void reportStart(bool success)
    {
        connected = success;
        emit deviceConnected(success, options.serial, success ? QStringLiteral("fake") : QString(),
                             success ? QSize(720, 1280) : QSize());
    }
    // The stream ended by itself.
    void reportStreamEnd()
    {
        const bool was = connected;
        connected = false;
        if (was)
            emit deviceDisconnected(options.serial);
    }

    lmc::SessionOptions options;
    QString pending;
    bool connected = false;
    bool began = false;
    bool serverStopped = false;
    bool dispatched = false;
    int beginStopCalls = 0;

    void setParams(lmc::SessionOptions params) override { options = params; }
    bool connectDevice() override { return acceptStart(); }
    void beginStop() override
    {
        ++beginStopCalls;
        if (began)
            return;
        began = true;
        stopLog().append(QStringLiteral("begin:") + options.serial);
    }
    void stopServer() override
    {
        beginStop();
        if (serverStopped)
            return;
        serverStopped = true;
        stopLog().append(QStringLiteral("server:") + options.serial);
    }
    void dispatchStop() override
    {
        stopServer();
        if (dispatched)
            return;
        dispatched = true;
        stopLog().append(QStringLiteral("dispatch:") + options.serial);
    }
    QString pendingStage() override { return pending; }
    bool isLocalPort(quint16 port) override { return port == options.localPort; }
    const QString &serial() override { return options.serial; }
    bool isConnected() override { return connected; }

    // The rest does nothing here.
    QSize frameSize() override { return QSize(); }
    void setUserData(void *) override { }
    void *userData() override { return nullptr; }
    void setAttachment(const QString &, void *) override { }
    void *attachment(const QString &) override { return nullptr; }
    QSize decodedFrameSize() override { return QSize(); }
    void registerObserver(lmc::DeviceObserver *) override { }
    void unregisterObserver(lmc::DeviceObserver *) override { }
    void disconnectDevice() override { }
    void mouseEvent(const QMouseEvent *, const QSize &, const QSize &) override { }
    void wheelEvent(const QWheelEvent *, const QSize &, const QSize &) override { }
    void keyEvent(const QKeyEvent *, const QSize &, const QSize &) override { }
    void sendBackKey() override { }
    void sendHomeKey() override { }
    void sendMenuKey() override { }
    void sendAppSwitchKey() override { }
    void sendPowerKey() override { }
    void sendVolumeUpKey() override { }
    void sendVolumeDownKey() override { }
    void sendCopyKey() override { }
    void sendCutKey() override { }
    void setScreenPowerMode(bool) override { }
    void expandNotificationPanel() override { }
    void collapsePanels() override { }
    void sendBackOrScreenOn(bool) override { }
    void pasteText(const QString &) override { }
    void fetchDeviceClipboard() override { }
    void sendClipboard(bool) override { }
    void pasteClipboard() override { }
    void pushFileRequest(const QString &, const QString &) override { }
    void installApkRequest(const QString &) override { }
    void installApkRequest2(const QString &, const QString &) override { }
    void screenshot() override { }
    void showTouch(bool) override { }
    void setKeyMapScript(const QString &) override { }
    bool isCustomKeymapMode() override { return false; }
    void requestFrameRefresh() override { }
    bool isMainControl() override { return false; }
    void setMainControl(bool) override { }
    void resetFileHandler() override { }
};
