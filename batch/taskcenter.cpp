#include "batch/taskcenter.h"

#include "batch/taskhistoryfile.h"
#include "batch/taskhistorywriter.h"
#include "core/session/settingsstore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutexLocker>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace {

const QString historyFileName = QStringLiteral("task-history.json");
constexpr int minProgress = 0;
constexpr int maxProgress = 100;

bool isOpenState(int state)
{
    return state == TaskState::Waiting || state == TaskState::Running;
}

bool isFailedState(int state)
{
    return state == TaskState::PartiallyFailed || state == TaskState::Failed;
}

QString instanceHistoryPath()
{
    const lmc::SettingsStore *store = lmc::settingsStore();
    const QString folder = store ? store->dataFolderPath() : QString();
    if (folder.isEmpty()) {
        qWarning() << "No data folder for the task history; tasks are kept in memory only";
        return QString();
    }
    return QDir(folder).filePath(historyFileName);
}

} // namespace

TaskCenter *TaskCenter::instance()
{
    static TaskCenter center(instanceHistoryPath());
    return &center;
}

TaskCenter::TaskCenter(const QString &historyPath, QObject *parent)
    : QObject(parent)
    , m_historyPath(historyPath)
{
    if (!m_historyPath.isEmpty()) {
        m_writer = std::make_unique<TaskHistoryWriter>(m_historyPath);
    }
    // Coarse timers may fire 5 % early; the windows are meant to be at least their length.
    m_notifyTimer.setTimerType(Qt::PreciseTimer);
    m_saveTimer.setTimerType(Qt::PreciseTimer);
    m_notifyTimer.setSingleShot(true);
    m_notifyTimer.setInterval(notifyDelayMs);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_notifyTimer, &QTimer::timeout, this, &TaskCenter::flushNotifications);
    connect(&m_saveTimer, &QTimer::timeout, this, &TaskCenter::save);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &TaskCenter::flushPendingSave);
    }
    load();
}

TaskCenter::~TaskCenter()
{
    m_notifyTimer.stop();
    m_saveTimer.stop();
    save();
    m_writer.reset(); // waits for the write
}

QString TaskCenter::createTask(const QString &kind, const QString &title,
                               const QStringList &serials, const QString &detail)
{
    TaskRecord record;
    record.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.type = kind;
    record.title = title;
    record.detail = detail;
    record.state = TaskState::Waiting;
    record.createdAt = QDateTime::currentDateTime();
    record.updatedAt = record.createdAt;
    QSet<QString> taken;
    for (const QString &serial : serials) {
        if (serial.isEmpty() || taken.contains(serial)) {
            continue;
        }
        taken.insert(serial);
        TaskDeviceResult device;
        device.serial = serial;
        device.displayName = serial;
        record.devices.append(device);
    }
    record.reindex();

    {
        QMutexLocker lock(&m_mutex);
        m_tasks.prepend(record);
        while (m_tasks.size() > maxTasks) {
            m_retryable.remove(m_tasks.constLast().id);
            m_tasks.removeLast();
        }
        rebuildIndexLocked();
    }
    save();
    emit taskChanged(record.id);
    emit changed();
    return record.id;
}

void TaskCenter::setTaskState(const QString &taskId, int state, const QString &detail)
{
    {
        QMutexLocker lock(&m_mutex);
        TaskRecord *task = findLocked(taskId);
        if (!task || (task->state == TaskState::Cancelled && state != TaskState::Cancelled)) {
            return;
        }
        task->state = state;
        task->updatedAt = QDateTime::currentDateTime();
        if (!detail.isEmpty()) {
            task->detail = detail;
        }
    }
    markChanged(taskId, isFinalTaskState(state));
}

void TaskCenter::updateDevice(const QString &taskId, const QString &serial, int state, int progress,
                              const QString &message, qint64 elapsedMs)
{
    int derived = TaskState::Waiting;
    {
        QMutexLocker lock(&m_mutex);
        TaskRecord *task = findLocked(taskId);
        if (!task || task->state == TaskState::Cancelled) {
            return;
        }
        const auto row = task->deviceIndex.constFind(serial);
        if (row != task->deviceIndex.constEnd()) {
            task->setRowState(*row, state);
            TaskDeviceResult &device = task->devices[*row];
            device.progress = std::clamp(progress, minProgress, maxProgress);
            device.message = message;
            device.elapsedMs = elapsedMs;
        }
        task->updatedAt = QDateTime::currentDateTime();
        const int before = task->state;
        task->state = task->derivedState();
        derived = task->state;
        // The running status line ("正在执行：…") no longer holds once every row has ended.
        if (isFinalTaskState(derived) && derived != before) {
            task->detail = endDetail(*task);
        }
    }
    markChanged(taskId, isFinalTaskState(derived));
}

void TaskCenter::cancelTask(const QString &taskId)
{
    {
        QMutexLocker lock(&m_mutex);
        TaskRecord *task = findLocked(taskId);
        if (!task) {
            return;
        }
        const QString cancelledText = tr("用户取消");
        task->state = TaskState::Cancelled;
        task->detail = cancelledText;
        task->updatedAt = QDateTime::currentDateTime();
        for (int row = 0; row < task->devices.size(); ++row) {
            if (isOpenState(task->devices.at(row).state)) {
                task->setRowState(row, TaskState::Cancelled);
                task->devices[row].message = cancelledText;
            }
        }
    }
    markChanged(taskId, true);
    emit cancelRequested(taskId);
}

void TaskCenter::retryFailed(const QString &taskId)
{
    QStringList serials;
    {
        QMutexLocker lock(&m_mutex);
        TaskRecord *task = findLocked(taskId);
        if (!task || !m_retryable.contains(taskId)) {
            return;
        }
        for (int row = 0; row < task->devices.size(); ++row) {
            if (!isFailedState(task->devices.at(row).state)) {
                continue;
            }
            task->setRowState(row, TaskState::Waiting);
            TaskDeviceResult &device = task->devices[row];
            device.progress = 0;
            device.message.clear();
            device.elapsedMs = 0;
            serials.append(device.serial);
        }
        if (serials.isEmpty()) {
            return;
        }
        task->state = TaskState::Waiting;
        task->detail = tr("等待重试失败设备");
        task->updatedAt = QDateTime::currentDateTime();
    }
    markChanged(taskId, true);
    emit retryRequested(taskId, serials);
}

void TaskCenter::setRetryable(const QString &taskId, bool retryable)
{
    QMutexLocker lock(&m_mutex);
    if (!retryable) {
        m_retryable.remove(taskId);
    } else if (findLocked(taskId)) {
        m_retryable.insert(taskId);
    }
}

bool TaskCenter::isRetryable(const QString &taskId) const
{
    QMutexLocker lock(&m_mutex);
    return m_retryable.contains(taskId);
}

TaskRecord TaskCenter::task(const QString &taskId) const
{
    QMutexLocker lock(&m_mutex);
    const TaskRecord *task = findLocked(taskId);
    return task ? *task : TaskRecord();
}

QVector<TaskRecord> TaskCenter::tasks() const
{
    QMutexLocker lock(&m_mutex);
    return m_tasks;
}

int TaskCenter::activeTaskCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(std::count_if(m_tasks.cbegin(), m_tasks.cend(),
                             [](const TaskRecord &task) { return isOpenState(task.state); }));
}

bool TaskCenter::isCancelled(const QString &taskId) const
{
    QMutexLocker lock(&m_mutex);
    const TaskRecord *task = findLocked(taskId);
    return task && task->state == TaskState::Cancelled;
}

QString TaskCenter::shortId(const QString &taskId)
{
    return taskId.left(shortIdLength).toUpper();
}

QString TaskCenter::endDetail(const TaskRecord &task)
{
    switch (task.state) {
    case TaskState::Succeeded:
        return tr("已完成：%1 台全部成功").arg(task.succeeded);
    case TaskState::Cancelled:
        return tr("已结束：%1 台全部取消").arg(task.cancelled);
    case TaskState::Failed:
    case TaskState::PartiallyFailed: {
        if (task.failed == task.devices.size()) {
            return tr("已结束：%1 台全部失败").arg(task.failed);
        }
        QStringList parts;
        if (task.succeeded > 0) {
            parts.append(tr("成功 %1 台").arg(task.succeeded));
        }
        if (task.failed > 0) {
            parts.append(tr("失败 %1 台").arg(task.failed));
        }
        if (task.cancelled > 0) {
            parts.append(tr("取消 %1 台").arg(task.cancelled));
        }
        return tr("已结束：%1").arg(parts.join(QStringLiteral(" · ")));
    }
    default:
        return task.detail;
    }
}

QString TaskCenter::stateName(int state)
{
    switch (state) {
    case TaskState::Waiting:
        return tr("等待中");
    case TaskState::Running:
        return tr("执行中");
    case TaskState::Succeeded:
        return tr("成功");
    case TaskState::PartiallyFailed:
        return tr("部分失败");
    case TaskState::Failed:
        return tr("失败");
    case TaskState::Cancelled:
        return tr("已取消");
    default:
        return tr("未知");
    }
}

void TaskCenter::load()
{
    if (m_historyPath.isEmpty()) {
        return;
    }
    // Tasks of an earlier run cannot be retried: their producers keep no record of them.
    const QString interruptedDetail = tr("上次客户端退出时任务尚未完成");
    const QString interruptedMessage = tr("客户端退出导致任务中断");
    m_tasks = TaskHistoryFile::read(m_historyPath);
    for (TaskRecord &task : m_tasks) {
        if (!isOpenState(task.state)) {
            continue;
        }
        task.state = TaskState::Failed;
        task.detail = interruptedDetail;
        task.updatedAt = QDateTime::currentDateTime();
        for (TaskDeviceResult &device : task.devices) {
            if (isOpenState(device.state)) {
                device.state = TaskState::Failed;
                device.message = interruptedMessage;
            }
        }
        task.reindex();
    }
    rebuildIndexLocked();
}

void TaskCenter::markChanged(const QString &taskId, bool immediate)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, taskId, immediate] { markChanged(taskId, immediate); },
            Qt::QueuedConnection);
        return;
    }
    m_changedIds.insert(taskId);
    if (immediate) {
        m_notifyTimer.stop();
        m_saveTimer.stop();
        flushNotifications();
        save();
        return;
    }
    if (!m_notifyTimer.isActive()) {
        m_notifyTimer.start();
    }
    if (!m_saveTimer.isActive()) {
        m_saveTimer.start();
    }
}

void TaskCenter::flushNotifications()
{
    if (m_changedIds.isEmpty()) {
        return;
    }
    QSet<QString> ids;
    ids.swap(m_changedIds);
    for (const QString &id : qAsConst(ids)) {
        emit taskChanged(id);
    }
    emit changed();
}

void TaskCenter::save()
{
    if (!m_writer) {
        return;
    }
    QVector<TaskRecord> snapshot;
    quint64 sequence = 0;
    {
        QMutexLocker lock(&m_mutex);
        snapshot = m_tasks; // shares the data; the list copies itself on its next change
        sequence = ++m_saveSequence;
    }
    m_writer->submit(sequence, snapshot);
}

void TaskCenter::flushPendingSave()
{
    if (m_saveTimer.isActive()) {
        m_saveTimer.stop();
        save();
    }
    if (m_writer) {
        m_writer->waitForWrites();
    }
}

TaskRecord *TaskCenter::findLocked(const QString &taskId)
{
    const auto position = m_index.constFind(taskId);
    if (position == m_index.constEnd() || *position >= m_tasks.size()
        || m_tasks.at(*position).id != taskId) {
        return nullptr;
    }
    return &m_tasks[*position];
}

const TaskRecord *TaskCenter::findLocked(const QString &taskId) const
{
    return const_cast<TaskCenter *>(this)->findLocked(taskId);
}

void TaskCenter::rebuildIndexLocked()
{
    m_index.clear();
    for (int position = 0; position < m_tasks.size(); ++position) {
        m_index.insert(m_tasks.at(position).id, position);
    }
}
