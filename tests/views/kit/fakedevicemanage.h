#pragma once

#include "core/session/idevicemanage.h"

#include <QList>
#include <QStringList>

class FakeDevice;

// A session manager of fakes, keyed by serial. While installed, lmc::IDeviceManage::instance()
// answers it, so code under test reaches the fakes through the program's own call. It records
// the connects and disconnects it is asked for and emits the manager's signals on demand.
class FakeDeviceManage : public lmc::IDeviceManage
{
    Q_OBJECT
public:
    explicit FakeDeviceManage(QObject *parent = nullptr);
    // Uninstalls itself when installed; deletes its fakes.
    ~FakeDeviceManage() override;

    void install();
    void uninstall();

    // A new fake for the serial (replacing and deleting an old one of that serial).
    FakeDevice *addFake(const QString &serial);
    // Deletes the serial's fake; guarded pointers to it empty.
    void removeFake(const QString &serial);
    FakeDevice *fake(const QString &serial) const;

    // Emits deviceConnected(true, serial, name, size) or deviceDisconnected(serial).
    void reportConnected(const QString &serial, const QSize &size = QSize(720, 1280));
    void reportDisconnected(const QString &serial);

    QStringList connects;
    // The options of every connect asked for, and whether connects are refused.
    QList<lmc::SessionOptions> connectOptions;
    bool refuseConnects = false;
    QStringList disconnects;
    bool shutdownFinished = false;
    int shutdownRequests = 0;

    bool connectDevice(lmc::SessionOptions params) override;
    bool disconnectDevice(const QString &serial) override;
    void disconnectAllDevices() override;
    void beginShutdown(int timeoutMs) override;
    bool isShutdownFinished() override;
    QPointer<lmc::IDevice> device(const QString &serial) override;
    const SessionMap &devices() override;

private:
    SessionMap sessions;
    bool installed = false;
};
