#include "batch/scriptrunner.h"

#include "batch/batchlog.h"
#include "batch/taskcenter.h"
#include "core/adb/adbpath.h"
#include "wall/groupcontroller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QVector>

namespace {

const char *const translationContext = "mainwin";
const QString defaultPushFolder = QStringLiteral("/sdcard/");
// How much of an adb run's output is kept for the log.
constexpr int maxKeptOutputBytes = 64 * 1024;

QString text(const char *source)
{
    return QCoreApplication::translate(translationContext, source);
}

// What one phone's operation carries: copies only, so that it never needs the runner.
struct ScriptOperation
{
    TaskCenter *tasks = nullptr;
    QString taskId;
    QString serial;
    QString key;
    QString path;
    QString pushFolder;
    QString adbProgram;
    ScriptRunner::Limits limits;
    QString startedText;
    QString failedText;
    QString unsupportedPathText;
};

void appendCapped(QByteArray *kept, const QByteArray &more)
{
    const int room = maxKeptOutputBytes - kept->size();
    if (room > 0) {
        kept->append(more.left(room));
    }
}

void endProcess(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(ScriptRunner::terminateWaitMs)) {
        process.kill();
        process.waitForFinished(ScriptRunner::killWaitMs);
    }
}

// Pushes and starts the script on one phone; false with the row's failure text otherwise.
bool runJs(const ScriptOperation &op, const std::function<bool()> &cancelled, QString *failure)
{
    *failure = op.failedText;
    const QFileInfo local(op.path);
    if (!local.exists() || !local.isFile()) {
        qCDebug(lcBatch) << "file not exist" << op.path;
        return false;
    }
    const QString remote = ScriptRunner::remotePath(op.pushFolder, local.fileName());
    if (!ScriptRunner::isSupportedRemotePath(remote)) {
        qCDebug(lcBatch) << "script path refused" << remote;
        *failure = op.unsupportedPathText;
        return false;
    }
    const QStringList push = {QStringLiteral("-s"), op.serial, QStringLiteral("push"),
                              local.absoluteFilePath(), remote};
    if (!runAdbWithTimeout(op.adbProgram, push, cancelled, op.limits.pushMs,
                           op.limits.processStartMs, nullptr)) {
        return false;
    }
    const QStringList start = {QStringLiteral("-s"),
                               op.serial,
                               QStringLiteral("shell"),
                               QStringLiteral("am"),
                               QStringLiteral("start"),
                               QStringLiteral("-n"),
                               ScriptRunner::runActivity,
                               QStringLiteral("-d"),
                               ScriptRunner::shellQuoted(remote)};
    QByteArray output;
    const bool ok = runAdbWithTimeout(op.adbProgram, start, cancelled, op.limits.startMs,
                                      op.limits.processStartMs, &output);
    qCDebug(lcBatch).noquote() << "RunJs 执行返回," << op.key << "," << op.serial << ":"
                               << QString::fromLocal8Bit(output) << start;
    return ok;
}

void scriptOperation(const ScriptOperation &op, const CancelFlag &flag)
{
    TaskCenter *const tasks = op.tasks;
    const QString taskId = op.taskId;
    const auto cancelled = [flag, tasks, taskId] {
        return flag->load() || tasks->isCancelled(taskId);
    };
    if (cancelled()) {
        return;
    }
    QString failure;
    const bool ok = runJs(op, cancelled, &failure);
    if (cancelled()) {
        return;
    }
    if (ok) {
        tasks->updateDevice(taskId, op.serial, TaskState::Succeeded, 100, op.startedText, 0);
    } else {
        tasks->updateDevice(taskId, op.serial, TaskState::Failed, 100, failure, 0);
    }
}

} // namespace

bool runAdbWithTimeout(const QString &program, const QStringList &arguments,
                       const std::function<bool()> &cancelled, int limitMs, int startLimitMs,
                       QByteArray *output)
{
    if (cancelled && cancelled()) {
        return false;
    }
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(startLimitMs)) {
        qCDebug(lcBatch) << "adb did not start" << program << process.errorString();
        if (process.state() != QProcess::NotRunning) {
            endProcess(process);
        }
        return false;
    }
    process.closeWriteChannel();
    QByteArray out;
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning
           && !process.waitForFinished(ScriptRunner::pollIntervalMs)) {
        appendCapped(&out, process.readAllStandardOutput());
        appendCapped(&err, process.readAllStandardError());
        if (process.state() == QProcess::NotRunning) {
            break;
        }
        if ((cancelled && cancelled()) || clock.elapsed() >= limitMs) {
            qCDebug(lcBatch) << "adb ended early" << arguments.value(2) << clock.elapsed() << "ms";
            endProcess(process);
            return false;
        }
    }
    appendCapped(&out, process.readAllStandardOutput());
    appendCapped(&err, process.readAllStandardError());
    if (output) {
        *output = out;
    }
    const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok) {
        qCDebug(lcBatch).noquote()
            << "adb failed" << process.exitCode() << QString::fromLocal8Bit(err);
    }
    return ok;
}

ScriptRunner::ScriptRunner(TaskCenter *tasks, DeviceOperationScheduler *scheduler, QObject *parent)
    : QObject(parent)
    , m_tasks(tasks)
    , m_scheduler(scheduler)
    , m_adbProgram(lmc::adbProgram())
{
    connect(m_tasks, &TaskCenter::cancelRequested, this, &ScriptRunner::cancelTaskOperations);
    connect(m_tasks, &TaskCenter::retryRequested, this, &ScriptRunner::onRetryRequested);
}

void ScriptRunner::setTickedSerialsSource(std::function<QStringList()> source)
{
    m_tickedSerials = std::move(source);
}

void ScriptRunner::setPushFolderSource(std::function<QString()> source)
{
    m_pushFolder = std::move(source);
}

void ScriptRunner::setAdbProgram(const QString &program)
{
    m_adbProgram = program;
}

void ScriptRunner::setLimits(const Limits &limits)
{
    m_limits = limits;
}

QString ScriptRunner::remotePath(const QString &folder, const QString &fileName)
{
    return folder + fileName;
}

bool ScriptRunner::isSupportedRemotePath(const QString &remote)
{
    static const QString allowed = QStringLiteral(" /._-+,=@:");
    if (remote.isEmpty()) {
        return false;
    }
    const QVector<uint> codePoints = remote.toUcs4();
    for (const uint c : codePoints) {
        const bool plain = c < 0x80 && allowed.contains(QChar(c));
        if (!plain && !QChar::isLetterOrNumber(c)) {
            return false;
        }
    }
    return true;
}

QString ScriptRunner::shellQuoted(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ScriptRunner::runScript(const QString &key, const QString &path)
{
    const QStringList serials =
        m_tickedSerials ? m_tickedSerials() : GroupController::instance()->memberSerials();
    if (serials.isEmpty()) {
        emit selectionMissing();
        return QString();
    }
    const QString taskId = m_tasks->createTask(
        QStringLiteral("script"), text(QT_TRANSLATE_NOOP("mainwin", "运行脚本：%1")).arg(key),
        serials, QFileInfo(path).fileName());
    executeScriptTask(taskId, serials, key, path);
    return taskId;
}

void ScriptRunner::executeScriptTask(const QString &taskId, const QStringList &serials,
                                     const QString &key, const QString &path)
{
    m_scripts.insert(taskId, {key, path});
    m_tasks->setRetryable(taskId, true);
    m_tasks->setTaskState(taskId, TaskState::Running,
                          text(QT_TRANSLATE_NOOP("mainwin", "正在分发并启动脚本")));
    m_operationIds.remove(taskId);
    if (!m_scheduler) {
        return;
    }

    ScriptOperation op;
    op.tasks = m_tasks;
    op.taskId = taskId;
    op.key = key;
    op.path = path;
    op.pushFolder = m_pushFolder ? m_pushFolder() : QString();
    if (op.pushFolder.isEmpty()) {
        op.pushFolder = defaultPushFolder;
    }
    op.adbProgram = m_adbProgram;
    op.limits = m_limits;
    op.startedText = text(QT_TRANSLATE_NOOP("mainwin", "脚本已启动"));
    op.failedText = text(QT_TRANSLATE_NOOP("mainwin", "上传或启动失败"));
    op.unsupportedPathText = text(QT_TRANSLATE_NOOP("mainwin", "脚本路径含有不支持的字符"));
    const QString uploading = text(QT_TRANSLATE_NOOP("mainwin", "正在上传脚本"));

    QStringList ids;
    for (const QString &serial : serials) {
        if (m_tasks->isCancelled(taskId)) {
            break;
        }
        m_tasks->updateDevice(taskId, serial, TaskState::Running, queuedProgress, uploading, 0);
        op.serial = serial;
        DeviceOperationRequest request;
        request.deviceSerial = serial;
        request.priority = operationPriority;
        request.run = [op](const CancelFlag &flag) { scriptOperation(op, flag); };
        const QString id = m_scheduler->submit(request);
        if (!id.isEmpty()) {
            ids.append(id);
        }
    }
    m_operationIds.insert(taskId, ids);
    // A cancel that came in while submitting found no ids yet.
    if (m_tasks->isCancelled(taskId)) {
        cancelTaskOperations(taskId);
    }
}

void ScriptRunner::cancelTaskOperations(const QString &taskId)
{
    const QStringList ids = m_operationIds.take(taskId);
    if (!m_scheduler) {
        return;
    }
    for (const QString &id : ids) {
        m_scheduler->cancel(id);
    }
}

void ScriptRunner::onRetryRequested(const QString &taskId, const QStringList &serials)
{
    const auto found = m_scripts.constFind(taskId);
    if (found == m_scripts.constEnd()) {
        return;
    }
    const ScriptInfo info = found.value();
    executeScriptTask(taskId, serials, info.key, info.path);
}
