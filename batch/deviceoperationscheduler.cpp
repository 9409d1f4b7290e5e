#include "batch/deviceoperationscheduler.h"

#include "batch/queuedtarget.h"

#include <QMutexLocker>
#include <QRunnable>

// What a completion needs; shared by the runner and the callback given to an asynchronous body.
// Only the first completion of an operation counts.
struct DeviceOperationScheduler::CompletionState
{
    DeviceOperationScheduler *scheduler; // only used on its own thread, while it lives
    std::shared_ptr<QueuedTarget> link;
    QString operationId;
    QString deviceSerial;
    CancelFlag cancelled;
    std::shared_ptr<std::atomic<bool>> completed;

    void complete() const
    {
        if (completed->exchange(true)) {
            return;
        }
        // Queued even on the scheduler's own thread.
        link->post([scheduler = scheduler, operationId = operationId, deviceSerial = deviceSerial,
                    cancelled = cancelled] {
            scheduler->onOperationFinished(operationId, deviceSerial, cancelled);
        });
    }
};

// Runs one operation's body on a pool thread.
class OperationRunner : public QRunnable
{
public:
    OperationRunner(DeviceOperationScheduler *scheduler, std::shared_ptr<QueuedTarget> link,
                    const QString &operationId, const QString &deviceSerial,
                    std::function<void(const CancelFlag &)> run,
                    std::function<void(const CancelFlag &, const std::function<void()> &)> runAsync,
                    CancelFlag cancelled)
        : m_scheduler(scheduler)
        , m_link(std::move(link))
        , m_operationId(operationId)
        , m_deviceSerial(deviceSerial)
        , m_run(std::move(run))
        , m_runAsync(std::move(runAsync))
        , m_cancelled(std::move(cancelled))
    {
        setAutoDelete(true);
    }
    ~OperationRunner() override = default;

    void run() override
    {
        const DeviceOperationScheduler::CompletionState state {
            m_scheduler,    m_link,      m_operationId,
            m_deviceSerial, m_cancelled, std::make_shared<std::atomic<bool>>(false)};
        if (m_cancelled->load()) {
            state.complete();
            return;
        }
        if (m_runAsync) {
            m_runAsync(m_cancelled, [state] { state.complete(); });
            return;
        }
        if (m_run) {
            m_run(m_cancelled);
        }
        state.complete();
    }

private:
    DeviceOperationScheduler *m_scheduler;
    std::shared_ptr<QueuedTarget> m_link;
    QString m_operationId;
    QString m_deviceSerial;
    std::function<void(const CancelFlag &)> m_run;
    std::function<void(const CancelFlag &, const std::function<void()> &)> m_runAsync;
    CancelFlag m_cancelled;
};

DeviceOperationScheduler::DeviceOperationScheduler(QObject *parent)
    : QObject(parent)
    , m_link(std::make_shared<QueuedTarget>(this))
{
    m_pool.setMaxThreadCount(m_maxConcurrent);
}

DeviceOperationScheduler::~DeviceOperationScheduler()
{
    {
        QMutexLocker lock(&m_mutex);
        // From here on nothing new is accepted, so no body submitted by a running one can start
        // while the pool drains.
        m_shuttingDown = true;
        for (const PendingOperation &operation : qAsConst(m_waiting)) {
            operation.cancelled->store(true);
        }
        for (const PendingOperation &operation : qAsConst(m_running)) {
            operation.cancelled->store(true);
        }
        m_waiting.clear();
    }
    // Runners still queued in the pool start, see their flag and complete at once.
    m_pool.waitForDone();
    {
        QMutexLocker lock(&m_mutex);
        m_waiting.clear();
        m_running.clear();
        m_runningPerDevice.clear();
    }
    m_link->clear();
}

void DeviceOperationScheduler::setLimits(int maxConcurrent, int maxPerDevice)
{
    QVector<PendingOperation> started;
    {
        QMutexLocker lock(&m_mutex);
        m_maxConcurrent = qMax(1, maxConcurrent);
        m_maxPerDevice = qMax(1, maxPerDevice);
        m_pool.setMaxThreadCount(m_maxConcurrent);
        started = dispatchLocked();
    }
    start(started);
}

QString DeviceOperationScheduler::submit(const DeviceOperationRequest &request)
{
    if (!request.run && !request.runAsync) {
        return QString();
    }
    QString operationId;
    QVector<PendingOperation> started;
    {
        QMutexLocker lock(&m_mutex);
        if (m_shuttingDown) {
            return QString();
        }
        ++m_submissions;
        operationId = QStringLiteral("op-%1").arg(m_submissions);
        PendingOperation operation;
        operation.operationId = operationId;
        operation.deviceSerial = request.deviceSerial;
        operation.priority = request.priority;
        operation.run = request.run;
        operation.runAsync = request.runAsync;
        operation.sequence = m_submissions;
        operation.cancelled = std::make_shared<std::atomic<bool>>(false);
        m_waiting.append(operation);
        started = dispatchLocked();
    }
    start(started);
    return operationId;
}

bool DeviceOperationScheduler::cancel(const QString &operationId)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).operationId == operationId) {
            m_waiting.at(i).cancelled->store(true);
            m_waiting.removeAt(i);
            return true;
        }
    }
    const auto running = m_running.constFind(operationId);
    if (running != m_running.constEnd()) {
        running->cancelled->store(true);
        return true;
    }
    return false;
}

QVector<DeviceOperationScheduler::PendingOperation> DeviceOperationScheduler::dispatchLocked()
{
    QVector<PendingOperation> started;
    while (m_running.size() < m_maxConcurrent) {
        int best = -1;
        for (int i = 0; i < m_waiting.size(); ++i) {
            const PendingOperation &candidate = m_waiting.at(i);
            if (m_runningPerDevice.value(candidate.deviceSerial) >= m_maxPerDevice) {
                continue;
            }
            // The queue is in submission order, so the first of equal priority is the earliest.
            if (best < 0 || candidate.priority > m_waiting.at(best).priority) {
                best = i;
            }
        }
        if (best < 0) {
            break;
        }
        PendingOperation operation = m_waiting.takeAt(best);
        ++m_runningPerDevice[operation.deviceSerial];
        m_running.insert(operation.operationId, operation);
        started.append(operation);
    }
    return started;
}

void DeviceOperationScheduler::start(const QVector<PendingOperation> &operations)
{
    for (const PendingOperation &operation : operations) {
        emit operationStarted(operation.operationId, operation.deviceSerial);
        m_pool.start(new OperationRunner(this, m_link, operation.operationId,
                                         operation.deviceSerial, operation.run, operation.runAsync,
                                         operation.cancelled),
                     operation.priority);
    }
}

void DeviceOperationScheduler::onOperationFinished(const QString &operationId,
                                                   const QString &deviceSerial,
                                                   const CancelFlag &cancelled)
{
    QVector<PendingOperation> started;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_running.remove(operationId)) {
            return;
        }
        auto count = m_runningPerDevice.find(deviceSerial);
        if (count != m_runningPerDevice.end()) {
            if (*count <= 1) {
                m_runningPerDevice.erase(count);
            } else {
                --*count;
            }
        }
        started = dispatchLocked();
    }
    emit operationFinished(operationId, deviceSerial, cancelled->load());
    start(started);
}
