#include "core/session/devicemanage.h"

#include "core/session/device.h"
#include "core/session/sessionlog.h"
#include "core/session/threadreaper.h"
#include "core/stream/demuxer.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QThread>

namespace lmc {

namespace {

IDeviceManage *&testManager()
{
    static IDeviceManage *manager = nullptr;
    return manager;
}

} // namespace

IDeviceManage *IDeviceManage::instance()
{
    if (IDeviceManage *installed = testManager())
        return installed;
    // Thread-safe first use; destroyed at process exit.
    static DeviceManage manager;
    return &manager;
}

void IDeviceManage::installTestManager(IDeviceManage *manager)
{
    testManager() = manager;
}

DeviceManage::DeviceManage(SessionFactory sessionFactory, QObject *parent)
    : IDeviceManage(parent)
    , factory(std::move(sessionFactory))
{
    // Made before the manager, so that it outlives every session and is destroyed after it.
    ThreadReaper::instance();
    MemoryReturn::keepLargeBlocksMapped();
    // Its failure only means FFmpeg's network protocols are missing, which nothing here uses.
    Demuxer::initNetwork();
    if (!factory)
        factory = [] { return new Device(); };

    pumpTimer.setSingleShot(false);
    shutdownTimer.setSingleShot(false);
    shutdownTimer.setInterval(kShutdownTickMs);
    connect(&pumpTimer, &QTimer::timeout, this, &DeviceManage::pumpSessions);
    connect(&shutdownTimer, &QTimer::timeout, this, &DeviceManage::shutdownTick);
}

DeviceManage::~DeviceManage()
{
    pumpTimer.stop();
    shutdownTimer.stop();
    // Normally the shutdown emptied everything. Whatever is left is taken down here, blocking,
    // so that no session thread outlives its owner.
    shuttingDown = true;
    QList<QPointer<IDevice>> left = activeSessions.values() + closingSessions.values()
        + shutdownToDispatch + shutdownDispatched;
    activeSessions.clear();
    closingSessions.clear();
    shutdownToDispatch.clear();
    shutdownDispatched.clear();
    stopAndDeleteNow(left);
    ThreadReaper::instance().waitForAll(-1);
    Demuxer::deinitNetwork();
}

ManagedDevice *DeviceManage::managed(const QPointer<IDevice> &session)
{
    // Every session in the maps was built by the factory, which returns ManagedDevice.
    return static_cast<ManagedDevice *>(session.data());
}

bool DeviceManage::connectDevice(SessionOptions params)
{
    if (shuttingDown || params.serial.trimmed().isEmpty())
        return false;

    const QString serial = params.serial;
    if (activeSessions.contains(serial)) {
        if (activeSessions.value(serial))
            return false;
        // Deleted behind the manager's back: the entry means nothing any more.
        activeSessions.remove(serial);
    }
    if (closingSessions.contains(serial) || queuedConnects.contains(serial)) {
        queuedConnects.insert(serial, params);
        return true;
    }
    if (activeSessions.size() + closingSessions.size() >= kMaxSessions) {
        qInfo("over the maximum number of connections");
        return false;
    }

    // Every session gets a PC port of its own, in forward mode too: two forward tunnels on one
    // port would rebind each other, and one session could read another phone's stream.
    bool wrapped = false;
    quint16 port = allocateLocalPort(&wrapped);
    if (wrapped && params.reverseConnect) {
        qCInfo(lcSession, "no port available, automatically switch to forward");
        params.reverseConnect = false;
    }
    params.localPort = port;
    qCInfo(lcSession, "_____________________________________________________free port %d",
           int(port));

    // The phone-side socket is named after the session id, and a start without one would name
    // it after -1 while passing no id to the phone.
    if (params.scid < 0)
        params.scid = drawScid();

    qCDebug(lcSession) << "_________________________________________________________UI thread:"
                       << QThread::currentThread();

    ManagedDevice *session = factory();
    if (!session)
        return false;
    connect(session, &IDevice::deviceConnected, this, &DeviceManage::onDeviceConnected);
    connect(session, &IDevice::deviceDisconnected, this, &DeviceManage::onDeviceDisconnected);
    session->setParams(params);
    if (!session->connectDevice()) {
        delete session;
        return false;
    }
    activeSessions.insert(serial, QPointer<IDevice>(session));
    return true;
}

quint16 DeviceManage::allocateLocalPort(bool *wrapped)
{
    *wrapped = false;
    // Bounded: there are never more live sessions than ports.
    for (int attempt = 0; attempt < 65536; ++attempt) {
        if (nextLocalPort < kFirstLocalPort)
            nextLocalPort = kFirstLocalPort;
        nextLocalPort = quint16(nextLocalPort + 1);
        if (nextLocalPort == 0) {
            *wrapped = true;
            continue;
        }
        if (!portInUse(nextLocalPort))
            return nextLocalPort;
    }
    return kFirstLocalPort;
}

bool DeviceManage::portInUse(quint16 port) const
{
    for (const SessionMap *map : {&activeSessions, &closingSessions}) {
        for (const QPointer<IDevice> &session : *map) {
            if (session && session->isLocalPort(port))
                return true;
        }
    }
    return false;
}

int DeviceManage::drawScid()
{
    // Consecutive sessions get different ids, so a phone never sees its previous session's
    // socket name reused by the next one.
    if (lastScid <= 0)
        lastScid = QRandomGenerator::global()->bounded(1, kMaxScid + 1);
    else
        lastScid = lastScid % kMaxScid + 1;
    return lastScid;
}

bool DeviceManage::disconnectDevice(const QString &serial)
{
    if (serial.isEmpty() || shuttingDown)
        return false;

    const bool droppedQueued = queuedConnects.remove(serial) > 0;
    if (closingSessions.contains(serial)) {
        if (droppedQueued)
            emit deviceDisconnected(serial);
        return true;
    }

    const QPointer<IDevice> session = activeSessions.take(serial);
    if (ManagedDevice *device = managed(session)) {
        closingSessions.insert(serial, session);
        stopQueue.append(serial);
        device->beginStop();
        emit deviceDisconnected(serial);
        if (!pumpTimer.isActive() && !shuttingDown)
            pumpTimer.start(0);
        return true;
    }

    if (droppedQueued)
        emit deviceDisconnected(serial);
    return droppedQueued;
}

void DeviceManage::disconnectAllDevices()
{
    if (shuttingDown)
        return;
    queuedConnects.clear();
    const QList<QPointer<IDevice>> sessions = activeSessions.values();
    activeSessions.clear();
    // A connected session reports its end from its destructor, and onDeviceDisconnected passes
    // it on.
    stopAndDeleteNow(sessions);
    if (!sessions.isEmpty())
        memoryReturn.noteRelease();
}

void DeviceManage::stopAndDeleteNow(const QList<QPointer<IDevice>> &sessions)
{
    // Every server is told to stop first, so that they wind down side by side while the
    // destructors, one after the other, stop the streams; their server threads go to the
    // reaper.
    for (const QPointer<IDevice> &session : sessions) {
        if (ManagedDevice *device = managed(session))
            device->stopServer();
    }
    for (const QPointer<IDevice> &session : sessions)
        delete session.data();
}

void DeviceManage::armPump(int intervalMs)
{
    pumpTimer.start(intervalMs);
}

void DeviceManage::pumpSessions()
{
    if (shuttingDown || pumping)
        return;
    pumping = true;
    QElapsedTimer stopwatch;
    stopwatch.start();

    int dispatched = 0;
    while (!stopQueue.isEmpty() && dispatched < kStopsPerTick
           && stopwatch.elapsed() < kDispatchBudgetMs) {
        const QString serial = stopQueue.takeLast();
        if (ManagedDevice *device = managed(closingSessions.value(serial)))
            device->dispatchStop();
        dispatchedSerials.insert(serial);
        ++dispatched;
    }

    int deleted = 0;
    const QStringList closing = closingSessions.keys();
    for (const QString &serial : closing) {
        if (stopwatch.elapsed() >= kTickBudgetMs || shuttingDown)
            break;
        if (!dispatchedSerials.contains(serial))
            continue;
        ManagedDevice *device = managed(closingSessions.value(serial));
        if (device && !device->pendingStage().isEmpty())
            continue;
        closingSessions.remove(serial);
        dispatchedSerials.remove(serial);
        delete device;
        ++deleted;
    }
    if (deleted > 0)
        memoryReturn.noteRelease();

    const QStringList queued = queuedConnects.keys();
    for (const QString &serial : queued) {
        if (stopwatch.elapsed() >= kTickBudgetMs)
            break;
        if (shuttingDown) {
            pumping = false;
            return;
        }
        if (closingSessions.contains(serial))
            continue;
        const SessionOptions params = takeQueuedParams(serial);
        if (!connectDevice(params))
            emit deviceConnected(false, serial, QString(), QSize());
    }

    pumping = false;
    if (shuttingDown)
        return;
    if (closingSessions.isEmpty() && queuedConnects.isEmpty())
        pumpTimer.stop();
    else
        armPump(!stopQueue.isEmpty() || deleted > 0 ? 0 : kIdleRearmMs);
}

SessionOptions DeviceManage::takeQueuedParams(const QString &serial)
{
    return queuedConnects.take(serial);
}

void DeviceManage::beginShutdown(int timeoutMs)
{
    if (shuttingDown)
        return;
    shuttingDown = true;
    pumpTimer.stop();
    queuedConnects.clear();

    shutdownTimeoutMs = timeoutMs > 1 ? timeoutMs : 1;
    shutdownClock.start();
    emit shutdownStarted();

    shutdownToDispatch = activeSessions.values();
    activeSessions.clear();
    for (auto it = closingSessions.cbegin(); it != closingSessions.cend(); ++it) {
        if (stopQueue.contains(it.key()))
            shutdownToDispatch.append(it.value());
        else
            shutdownDispatched.append(it.value());
    }
    closingSessions.clear();
    stopQueue.clear();
    dispatchedSerials.clear();

    for (const QPointer<IDevice> &session : shutdownToDispatch) {
        if (ManagedDevice *device = managed(session))
            device->beginStop();
    }
    shutdownTimer.start(0);
}

void DeviceManage::shutdownTick()
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    const ThreadReaper &reaper = ThreadReaper::instance();

    int dispatched = 0;
    while (!shutdownToDispatch.isEmpty() && dispatched < kStopsPerTick
           && stopwatch.elapsed() < kDispatchBudgetMs) {
        const QPointer<IDevice> session = shutdownToDispatch.takeLast();
        if (ManagedDevice *device = managed(session)) {
            device->dispatchStop();
            shutdownDispatched.append(session);
        }
        ++dispatched;
    }

    int deleted = 0;
    for (int i = shutdownDispatched.size() - 1; i >= 0 && stopwatch.elapsed() < kTickBudgetMs;
         --i) {
        ManagedDevice *device = managed(shutdownDispatched.at(i));
        if (device && !device->pendingStage().isEmpty())
            continue;
        shutdownDispatched.removeAt(i);
        delete device;
        ++deleted;
    }

    const qint64 elapsedMs = shutdownClock.elapsed();
    if (!timeoutReported && elapsedMs >= shutdownTimeoutMs) {
        timeoutReported = true;
        QStringList pending;
        for (const QPointer<IDevice> &session : qAsConst(shutdownToDispatch)) {
            if (session)
                pending.append(session->serial() + QStringLiteral(":stop_dispatch"));
        }
        for (const QPointer<IDevice> &session : qAsConst(shutdownDispatched)) {
            if (ManagedDevice *device = managed(session))
                pending.append(device->serial() + QLatin1Char(':') + device->pendingStage());
        }
        // Server threads of sessions deleted earlier, still finishing on the reaper.
        for (const QString &serial : reaper.pendingOwners())
            pending.append(serial + QStringLiteral(":server_or_adb"));
        emit shutdownTimedOut(pending);
    }

    const int reaping = reaper.pendingCount();
    if (shutdownToDispatch.isEmpty() && shutdownDispatched.isEmpty() && reaping == 0) {
        shutdownTimer.stop();
        shutdownDone = true;
        emit shutdownProgress(0, elapsedMs);
        emit shutdownFinished();
        return;
    }

    shutdownTimer.start(!shutdownToDispatch.isEmpty() || deleted > 0 ? 0 : kShutdownTickMs);
    if (elapsedMs - lastProgressMs >= kProgressIntervalMs) {
        lastProgressMs = elapsedMs;
        emit shutdownProgress(int(shutdownDispatched.size() + shutdownToDispatch.size()) + reaping,
                              elapsedMs);
    }
}

bool DeviceManage::isShutdownFinished()
{
    return shutdownDone;
}

QPointer<IDevice> DeviceManage::device(const QString &serial)
{
    return activeSessions.value(serial);
}

const IDeviceManage::SessionMap &DeviceManage::devices()
{
    return activeSessions;
}

void DeviceManage::releaseDevice(const QString &serial)
{
    const QPointer<IDevice> session = activeSessions.take(serial);
    if (session) {
        session->deleteLater();
        memoryReturn.noteRelease();
    }
}

void DeviceManage::onDeviceConnected(bool success, const QString &serial, const QString &deviceName,
                                     const QSize &size)
{
    QObject *from = sender();
    if (shuttingDown || !from)
        return;
    const QPointer<IDevice> current = activeSessions.value(serial);
    if (!current || current.data() != from)
        return;
    if (!success)
        releaseDevice(serial);
    emit deviceConnected(success, serial, deviceName, size);
}

void DeviceManage::onDeviceDisconnected(QString serial)
{
    QObject *from = sender();
    if (shuttingDown || !from || closingSessions.contains(serial))
        return;
    if (activeSessions.contains(serial) && activeSessions.value(serial).data() != from)
        return;
    releaseDevice(serial);
    emit deviceDisconnected(serial);
}

} // namespace lmc
