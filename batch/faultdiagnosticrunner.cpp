#include "batch/faultdiagnosticrunner.h"

#include "batch/queuedtarget.h"
#include "batch/taskcenter.h"
#include "core/adb/adbworker.h"

#include <QCoreApplication>

namespace {

const char *const translationContext = "FaultDiagnosticDialog";

QString text(const char *source)
{
    return QCoreApplication::translate(translationContext, source);
}

void runWithAdbWorker(const QString &serial, const QStringList &args,
                      std::function<void(bool, const QString &)> callback, int timeoutMs)
{
    lmc::AdbWorker::runAsync(serial, args, std::move(callback), timeoutMs);
}

} // namespace

FaultDiagnosticRunner::FaultDiagnosticRunner(TaskCenter *center, AdbRun adbRun, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_adbRun(adbRun ? std::move(adbRun) : AdbRun(runWithAdbWorker))
    , m_target(std::make_shared<QueuedTarget>(this))
{
    qRegisterMetaType<DiagnosticVerdict>();
    m_scheduler.setLimits(maxConcurrent, maxPerDevice);
    connect(m_center, &TaskCenter::retryRequested, this, &FaultDiagnosticRunner::onRetryRequested);
    connect(m_center, &TaskCenter::cancelRequested, this,
            &FaultDiagnosticRunner::cancelTaskOperations);
}

FaultDiagnosticRunner::~FaultDiagnosticRunner()
{
    // Bodies and adb answers from now on only complete; the scheduler then waits for its bodies.
    m_target->clear();
}

QString FaultDiagnosticRunner::start(const QStringList &serials)
{
    if (serials.isEmpty()) {
        return QString();
    }
    const QString taskId = m_center->createTask(
        QStringLiteral("diagnostic"),
        text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "设备故障检测")), serials,
        text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "ADB、系统、存储与电池状态检查")));
    m_taskSerials.insert(taskId, serials);
    m_center->setRetryable(taskId, true);
    runDiagnostics(taskId, serials);
    return taskId;
}

void FaultDiagnosticRunner::runDiagnostics(const QString &taskId, const QStringList &serials)
{
    if (serials.isEmpty()) {
        return;
    }
    m_remaining.insert(taskId, serials.size());
    emit checkingChanged(true);
    emit summaryChanged(QCoreApplication::translate("FaultDiagnosticDialog", "正在检测 %n 台设备…",
                                                    nullptr, int(serials.size())));
    m_center->setTaskState(
        taskId, TaskState::Running,
        text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "正在读取设备诊断信息")));
    const QString checking = text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "正在检查"));
    for (const QString &serial : serials) {
        m_center->updateDevice(taskId, serial, TaskState::Running, 10, checking, 0);
        submitDiagnostic(taskId, serial);
    }
}

void FaultDiagnosticRunner::submitDiagnostic(const QString &taskId, const QString &serial)
{
    DeviceOperationRequest request;
    request.deviceSerial = serial;
    request.priority = 1;
    const std::shared_ptr<QueuedTarget> target = m_target;
    request.runAsync = [this, target, taskId, serial](const CancelFlag &cancelled,
                                                      const std::function<void()> &done) {
        // On a pool thread: the adb run starts on the GUI thread.
        if (!target->post([=] { startDeviceCheck(taskId, serial, cancelled, done); })) {
            done();
        }
    };
    const QString operationId = m_scheduler.submit(request);
    if (!operationId.isEmpty()) {
        m_operationIds[taskId].append(operationId);
    }
}

void FaultDiagnosticRunner::startDeviceCheck(const QString &taskId, const QString &serial,
                                             const CancelFlag &cancelled,
                                             const std::function<void()> &done)
{
    if (cancelled->load() || !m_taskSerials.contains(taskId)) {
        done();
        return;
    }
    const std::shared_ptr<QueuedTarget> target = m_target;
    m_adbRun(
        serial, FaultDiagnosis::adbArguments(),
        [this, target, taskId, serial, cancelled, done](bool ok, const QString &output) {
            // On the adb worker's thread.
            if (!target->post(
                    [=] { finishDeviceCheck(taskId, serial, cancelled, done, ok, output); })) {
                done();
            }
        },
        FaultDiagnosis::adbTimeoutMs);
}

void FaultDiagnosticRunner::finishDeviceCheck(const QString &taskId, const QString &serial,
                                              const CancelFlag &cancelled,
                                              const std::function<void()> &done, bool ok,
                                              const QString &output)
{
    if (!cancelled->load() && m_taskSerials.contains(taskId)) {
        applyResult(taskId, serial, ok, output);
    }
    done();
}

void FaultDiagnosticRunner::applyResult(const QString &taskId, const QString &serial, bool ok,
                                        const QString &output)
{
    const DiagnosticVerdict verdict = FaultDiagnosis::classify(ok, output);
    emit resultApplied(taskId, serial, verdict);
    m_center->updateDevice(taskId, serial,
                           verdict.passed ? TaskState::Succeeded : TaskState::Failed, 100,
                           verdict.summary, 0);
    const int remaining = m_remaining.value(taskId, 1) - 1;
    if (remaining > 0) {
        m_remaining.insert(taskId, remaining);
        emit summaryChanged(QCoreApplication::translate(
            "FaultDiagnosticDialog", "正在检测，剩余 %n 台设备…", nullptr, remaining));
        return;
    }
    m_remaining.remove(taskId);
    m_operationIds.remove(taskId);
    const TaskRecord task = m_center->task(taskId);
    int passed = 0;
    for (const TaskDeviceResult &device : task.devices) {
        passed += device.state == TaskState::Succeeded ? 1 : 0;
    }
    emit summaryChanged(
        text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog",
                               "检测完成：%1 台通过，%2 台异常。异常设备可在任务中心重试。"))
            .arg(passed)
            .arg(task.devices.size() - passed));
    emit checkFinished(taskId);
    emit checkingChanged(isChecking());
}

void FaultDiagnosticRunner::cancelTaskOperations(const QString &taskId)
{
    const QStringList operationIds = m_operationIds.take(taskId);
    for (const QString &operationId : operationIds) {
        m_scheduler.cancel(operationId);
    }
    if (!m_taskSerials.remove(taskId)) {
        return;
    }
    m_remaining.remove(taskId);
    m_center->setRetryable(taskId, false);
    emit summaryChanged(
        text(QT_TRANSLATE_NOOP("FaultDiagnosticDialog", "检测已取消，未开始的设备不会继续派发。")));
    emit checkCancelled(taskId);
    emit checkingChanged(isChecking());
}

void FaultDiagnosticRunner::onRetryRequested(const QString &taskId, const QStringList &serials)
{
    if (m_taskSerials.contains(taskId)) {
        runDiagnostics(taskId, serials);
    }
}
