#pragma once

// Fakes of group control's tests: sessions that also keep the clipboard drop switch, a manager
// of them, a device window and an observer that writes down which session acted when.

#include "core/session/deviceobserver.h"
#include "core/session/idevicemanage.h"
#include "fakedevice.h"

#include <QObject>
#include <QStringList>

#include <memory>

// A recording session that also keeps the clipboard drop switch and its changes.
class GroupFakeDevice : public FakeDevice
{
    Q_OBJECT
public:
    using FakeDevice::FakeDevice;

    void setDeviceClipboardIgnored(bool ignored) override
    {
        clipboardIgnored = ignored;
        ++clipboardSwitches;
    }
    bool isDeviceClipboardIgnored() override { return clipboardIgnored; }

    bool clipboardIgnored = false;
    int clipboardSwitches = 0;
};

// A session manager of those sessions, keyed by serial. Sessions are deleted with it.
class GroupFakeManage : public lmc::IDeviceManage
{
    Q_OBJECT
public:
    ~GroupFakeManage() override
    {
        for (const QPointer<lmc::IDevice> &session : qAsConst(map))
            delete session.data();
    }

    GroupFakeDevice *add(const QString &serial, const QSize &frame = QSize())
    {
        auto *fake = new GroupFakeDevice(serial);
        fake->currentFrameSize = frame;
        return adopt(fake);
    }
    // Takes a session of any kind, replacing one of its serial.
    template<class Session> Session *adopt(Session *session)
    {
        delete map.value(session->serial()).data();
        map.insert(session->serial(), session);
        return session;
    }
    void remove(const QString &serial) { delete map.take(serial).data(); }
    GroupFakeDevice *fake(const QString &serial) const
    {
        return qobject_cast<GroupFakeDevice *>(map.value(serial).data());
    }
    // The sessions that have the observer registered.
    QStringList observing(lmc::DeviceObserver *observer) const
    {
        QStringList serials;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (auto *f = qobject_cast<GroupFakeDevice *>(it.value().data());
                f && f->hasObserver(observer))
                serials.append(it.key());
        }
        return serials;
    }

    bool connectDevice(lmc::SessionOptions) override { return false; }
    bool disconnectDevice(const QString &) override { return false; }
    void disconnectAllDevices() override { }
    void beginShutdown(int) override { }
    bool isShutdownFinished() override { return false; }
    QPointer<lmc::IDevice> device(const QString &serial) override { return map.value(serial); }
    const SessionMap &devices() override { return map; }

private:
    SessionMap map;
};

// The device window's part that group control touches.
class FakeWindow : public QObject
{
    Q_OBJECT
public:
    QString serial() const { return shown; }
    void setMainControl(bool on)
    {
        mainControl = on;
        marks.append(on);
    }

    QString shown;
    bool mainControl = false;
    QList<bool> marks;
};

// Writes "serial" into a shared list for every mirrored action its session repeats to it.
class OrderObserver : public lmc::DeviceObserver
{
public:
    OrderObserver(QString serial, QStringList *log)
        : serial(std::move(serial))
        , log(log)
    { }

    void mouseEvent(const QMouseEvent *, const QSize &, const QSize &) override { note(); }
    void wheelEvent(const QWheelEvent *, const QSize &, const QSize &) override { note(); }
    void keyEvent(const QKeyEvent *, const QSize &, const QSize &) override { note(); }
    void sendBackKey() override { note(); }
    void sendHomeKey() override { note(); }
    void sendMenuKey() override { note(); }
    void sendAppSwitchKey() override { note(); }
    void sendPowerKey() override { note(); }
    void sendVolumeUpKey() override { note(); }
    void sendVolumeDownKey() override { note(); }
    void sendCopyKey() override { note(); }
    void sendCutKey() override { note(); }
    void setScreenPowerMode(bool) override { note(); }
    void expandNotificationPanel() override { note(); }
    void collapsePanels() override { note(); }
    void sendBackOrScreenOn(bool) override { note(); }
    void pasteText(const QString &) override { note(); }
    void fetchDeviceClipboard() override { note(); }
    void sendClipboard(bool) override { note(); }
    void pasteClipboard() override { note(); }

private:
    void note() { log->append(serial); }

    QString serial;
    QStringList *log;
};
