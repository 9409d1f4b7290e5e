#pragma once

#include "core/session/idevicemanage.h"
#include "core/session/memoryreturn.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QSet>
#include <QTimer>

#include <functional>

namespace lmc {

// The session manager. Sessions move from active to closing (stop asked) to stop dispatched to
// deleted; the dismantling pump and the shutdown tick do that work in ticks that dispatch at
// most 16 stops within their first 2 ms and delete or start sessions only until 4 ms have
// passed, so stopping hundreds of phones never freezes the GUI thread. A session deleted in
// any other way (released after a failed start or a stream end, or by disconnectAllDevices)
// leaves its server thread to the thread reaper; the shutdown finishes only once the reaper has
// joined every such thread too.
class DeviceManage : public IDeviceManage
{
    Q_OBJECT
public:
    // Builds a session without parent; the manager owns and deletes it.
    using SessionFactory = std::function<ManagedDevice *()>;

    static constexpr int kMaxSessions = 1000;
    static constexpr quint16 kFirstLocalPort = 27183;
    static constexpr int kMaxScid = 9999;
    static constexpr int kDefaultShutdownTimeoutMs = 4000;
    static constexpr int kShutdownTickMs = 10;
    static constexpr int kIdleRearmMs = 10;
    static constexpr int kStopsPerTick = 16;
    static constexpr int kDispatchBudgetMs = 2;
    static constexpr int kTickBudgetMs = 4;
    static constexpr int kProgressIntervalMs = 250;

    // Without a factory the manager builds real sessions (Device).
    explicit DeviceManage(SessionFactory factory = SessionFactory(), QObject *parent = nullptr);
    // Deletes what is left and joins every session thread (blocking); normally the shutdown has
    // emptied everything before.
    ~DeviceManage() override;

    bool connectDevice(SessionOptions params) override;
    bool disconnectDevice(const QString &serial) override;
    void disconnectAllDevices() override;
    void beginShutdown(int timeoutMs) override;
    bool isShutdownFinished() override;
    QPointer<IDevice> device(const QString &serial) override;
    const SessionMap &devices() override;

    // Sessions asked to stop and not yet deleted, for diagnostics and tests.
    int closingCount() const { return int(closingSessions.size()); }
    int queuedConnectCount() const { return int(queuedConnects.size()); }
    // Told of every session deleted or released, so that the memory they leave is given back.
    MemoryReturn &freedMemory() { return memoryReturn; }

public slots:
    void onDeviceConnected(bool success, const QString &serial, const QString &deviceName,
                           const QSize &size);
    void onDeviceDisconnected(QString serial);

private:
    void pumpSessions();
    void shutdownTick();
    void releaseDevice(const QString &serial);
    // Stops the server of every live session, then deletes them one by one (each waits for its
    // demuxer thread; the server threads go to the thread reaper).
    static void stopAndDeleteNow(const QList<QPointer<IDevice>> &sessions);
    SessionOptions takeQueuedParams(const QString &serial);
    void armPump(int intervalMs);
    // The next local port of the counter, skipping 0 and the ports of live sessions.
    quint16 allocateLocalPort(bool *wrapped);
    bool portInUse(quint16 port) const;
    int drawScid();
    static ManagedDevice *managed(const QPointer<IDevice> &session);

    SessionFactory factory;
    SessionMap activeSessions;
    SessionMap closingSessions;
    QStringList stopQueue;
    QSet<QString> dispatchedSerials;
    QMap<QString, SessionOptions> queuedConnects;
    QTimer pumpTimer;
    bool pumping = false;
    QList<QPointer<IDevice>> shutdownDispatched;
    QList<QPointer<IDevice>> shutdownToDispatch;
    QTimer shutdownTimer;
    QElapsedTimer shutdownClock;
    int shutdownTimeoutMs = kDefaultShutdownTimeoutMs;
    qint64 lastProgressMs = -kProgressIntervalMs;
    bool shuttingDown = false;
    bool shutdownDone = false;
    bool timeoutReported = false;
    // The last port handed out; there is one manager per process.
    quint16 nextLocalPort = 0;
    int lastScid = 0;
    MemoryReturn memoryReturn;
};

} // namespace lmc
