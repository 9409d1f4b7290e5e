#include "fakedevicemanage.h"

#include "fakedevice.h"

FakeDeviceManage::FakeDeviceManage(QObject *parent)
    : lmc::IDeviceManage(parent)
{ }

FakeDeviceManage::~FakeDeviceManage()
{
    uninstall();
    for (const QPointer<lmc::IDevice> &session : qAsConst(sessions)) {
        delete session.data();
    }
}

void FakeDeviceManage::install()
{
    lmc::IDeviceManage::installTestManager(this);
    installed = true;
}

void FakeDeviceManage::uninstall()
{
    if (installed) {
        lmc::IDeviceManage::installTestManager(nullptr);
        installed = false;
    }
}

FakeDevice *FakeDeviceManage::addFake(const QString &serial)
{
    removeFake(serial);
    auto *created = new FakeDevice(serial);
    sessions.insert(serial, created);
    return created;
}

void FakeDeviceManage::removeFake(const QString &serial)
{
    const QPointer<lmc::IDevice> old = sessions.take(serial);
    delete old.data();
}

FakeDevice *FakeDeviceManage::fake(const QString &serial) const
{
    return qobject_cast<FakeDevice *>(sessions.value(serial).data());
}

void FakeDeviceManage::reportConnected(const QString &serial, const QSize &size)
{
    emit deviceConnected(true, serial, QStringLiteral("fake"), size);
}

void FakeDeviceManage::reportDisconnected(const QString &serial)
{
    emit deviceDisconnected(serial);
}

bool FakeDeviceManage::connectDevice(lmc::SessionOptions params)
{
    connects.append(params.serial);
    connectOptions.append(params);
    return !refuseConnects && !params.serial.isEmpty();
}

bool FakeDeviceManage::disconnectDevice(const QString &serial)
{
    disconnects.append(serial);
    return sessions.contains(serial);
}

void FakeDeviceManage::disconnectAllDevices()
{
    disconnects.append(QStringLiteral("*"));
}

void FakeDeviceManage::beginShutdown(int timeoutMs)
{
    Q_UNUSED(timeoutMs)
    ++shutdownRequests;
}

bool FakeDeviceManage::isShutdownFinished()
{
    return shutdownFinished;
}

QPointer<lmc::IDevice> FakeDeviceManage::device(const QString &serial)
{
    return sessions.value(serial);
}

const lmc::IDeviceManage::SessionMap &FakeDeviceManage::devices()
{
    return sessions;
}
