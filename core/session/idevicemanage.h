#pragma once

#include "core/session/idevice.h"
#include "core/session/sessionoptions.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

namespace lmc {

// The process-wide owner of every device session, keyed by serial. GUI thread only. It never
// blocks: sessions are taken apart in small time-budgeted steps, a connect for a serial whose
// old session is still being taken apart waits until that one is gone, and the shutdown reports
// its progress by signals instead of waiting.
class IDeviceManage : public QObject
{
    Q_OBJECT
public:
    using SessionMap = QMap<QString, QPointer<IDevice>>;

    // The manager: one a test installed, else the real one, created on the first call; it lives
    // until the process exits.
    static IDeviceManage *instance();
    // For tests only: makes instance() answer the manager (not owned) until nullptr is installed.
    static void installTestManager(IDeviceManage *manager);

    explicit IDeviceManage(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ~IDeviceManage() override = default;

    // Starts a session for the options' serial, or queues the request while that serial's old
    // session is being taken apart. True when started or queued. Refused during the shutdown,
    // for an empty serial, for a serial with a running session and beyond the session limit.
    virtual bool connectDevice(SessionOptions params) = 0;
    // Asks the serial's session to stop and drops queued connects of it; reports
    // deviceDisconnected. False when there was nothing to stop or drop.
    virtual bool disconnectDevice(const QString &serial) = 0;
    // Stops and deletes every running session at once (blocking; for the end of the program).
    virtual void disconnectAllDevices() = 0;
    // Starts the orderly shutdown once; a deadline below 2 ms counts as 1 ms. The deadline only
    // triggers shutdownTimedOut: nothing is forced, the shutdown goes on until it is finished.
    virtual void beginShutdown(int timeoutMs) = 0;
    // True once shutdownFinished was emitted.
    virtual bool isShutdownFinished() = 0;
    // The serial's running (or starting) session; null for queued, closing or unknown serials.
    virtual QPointer<IDevice> device(const QString &serial) = 0;
    // Every running or starting session, in serial order.
    virtual const SessionMap &devices() = 0;

signals:
    // A session's server start ended, or a queued connect could not be started (then false
    // with an empty name and a null size).
    void deviceConnected(bool success, const QString &serial, const QString &deviceName,
                         const QSize &size);
    // A session was asked to stop or ended by itself.
    void deviceDisconnected(QString serial);
    void shutdownStarted();
    // Sessions still to stop or delete, and the time since the shutdown began; at most every
    // 250 ms, and once with 0 at the end.
    void shutdownProgress(int remaining, qlonglong elapsedMs);
    // Once, when the deadline passed: "serial:stage" for every session still running.
    void shutdownTimedOut(QStringList pendingStages);
    // Every session is stopped and deleted; once per process.
    void shutdownFinished();
};

} // namespace lmc
