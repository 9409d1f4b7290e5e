#pragma once

#include "batch/deviceoperationscheduler.h"
#include "batch/faultdiagnosis.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QueuedTarget;
class TaskCenter;

// The work of the fault diagnostics window without its widgets: one task of kind "diagnostic"
// per check, one scheduler operation per phone (6 at once, 1 per phone), each running the
// diagnostic command through adb, classifying the answer and recording it in the task center.
// It answers the task center's cancel (queued phones are dropped, answers still arriving are
// ignored) and retry (of checks it still knows: they are marked retryable at start and unmarked
// at cancel). The window shows what the signals tell.
//
// Lives on the GUI thread; its destructor waits for bodies under way, which only complete.
class FaultDiagnosticRunner : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxConcurrent = 6;
    static constexpr int maxPerDevice = 1;

    // Runs "adb -s serial args..." and calls back once, from any thread, with ok (finished with
    // exit code 0) and the standard output, else the standard error.
    using AdbRun = std::function<void(const QString &serial, const QStringList &args,
                                      std::function<void(bool ok, const QString &output)> callback,
                                      int timeoutMs)>;

    // The adb run defaults to lmc::AdbWorker::runAsync.
    explicit FaultDiagnosticRunner(TaskCenter *center, AdbRun adbRun = AdbRun(),
                                   QObject *parent = nullptr);
    ~FaultDiagnosticRunner() override;

    // Starts a check of the phones ("设备故障检测"); the task id, or "" and nothing started when
    // there is no serial.
    QString start(const QStringList &serials);

    // True while a check has phones that have not answered.
    bool isChecking() const { return !m_remaining.isEmpty(); }

    // For every task the task center cancels: drops its queued phones and forgets the check.
    void cancelTaskOperations(const QString &taskId);

signals:
    void checkingChanged(bool checking);
    void summaryChanged(const QString &text);
    // One phone's answer; the window shows it in the first row of that serial.
    void resultApplied(const QString &taskId, const QString &serial,
                       const DiagnosticVerdict &verdict);
    void checkFinished(const QString &taskId); // every phone has answered
    void checkCancelled(const QString &taskId);

private:
    void runDiagnostics(const QString &taskId, const QStringList &serials);
    void submitDiagnostic(const QString &taskId, const QString &serial);
    void startDeviceCheck(const QString &taskId, const QString &serial, const CancelFlag &cancelled,
                          const std::function<void()> &done);
    void finishDeviceCheck(const QString &taskId, const QString &serial,
                           const CancelFlag &cancelled, const std::function<void()> &done, bool ok,
                           const QString &output);
    void applyResult(const QString &taskId, const QString &serial, bool ok, const QString &output);
    void onRetryRequested(const QString &taskId, const QStringList &serials);

    TaskCenter *const m_center;
    const AdbRun m_adbRun;
    QHash<QString, int> m_remaining; // phones of a running check not yet answered
    QHash<QString, QStringList> m_taskSerials; // every check started and not cancelled
    QHash<QString, QStringList> m_operationIds;
    std::shared_ptr<QueuedTarget> m_target; // the way back from other threads
    DeviceOperationScheduler m_scheduler; // last: destroyed first, waiting for its bodies
};
