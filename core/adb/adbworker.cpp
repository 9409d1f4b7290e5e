#include "core/adb/adbworker.h"

#include "core/adb/adbclient.h"
#include "core/adb/adblog.h"
#include "core/adb/adbprocessimpl.h"

#include <QThread>
#include <QTimer>
#include <QtDebug>

namespace lmc {

namespace {
constexpr int pushFileMode = 0644;
}

AdbWorker::AdbWorker(bool autoDelete, QObject *parent)
    : QObject(parent)
    , autoDelete(autoDelete)
    , thread(new QThread)
{
    Q_ASSERT_X(!parent, "AdbWorker", "a worker with a parent cannot move to its thread");
    moveToThread(thread);
    connect(this, &AdbWorker::finishSelfProcess, this, &AdbWorker::onFinishSelfProcess,
            Qt::DirectConnection);
    if (autoDelete)
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(this, &AdbWorker::doCommandSignal, this, &AdbWorker::doWork);
    thread->start(QThread::InheritPriority);
}

AdbWorker::~AdbWorker()
{
    const auto release = [this] {
        if (killTimer)
            killTimer->stop();
        if (process) {
            process->disconnect(this);
            if (process->state() != QProcess::NotRunning)
                process->kill();
            delete process;
            process = nullptr;
        }
    };
    if (thread->isRunning() && QThread::currentThread() != thread) {
        QMetaObject::invokeMethod(this, release, Qt::BlockingQueuedConnection);
        thread->quit();
        thread->wait();
        delete thread;
        return;
    }
    release();
    if (autoDelete)
        return; // the thread deletes itself once it has finished
    if (QThread::currentThread() == thread) {
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->quit();
    } else {
        delete thread;
    }
}

bool AdbWorker::waitIdle(int timeoutMs)
{
    if (!running.load())
        return true;
    return idleSemaphore.tryAcquire(1, timeoutMs < 0 ? -1 : timeoutMs);
}

void AdbWorker::doCommand(const QString &serial, const QStringList &arguments)
{
    if (verbose)
        qCDebug(lcAdb) << serial << "doCommand thread ID:" << QThread::currentThreadId()
                       << "  cmd:" << arguments;
    Q_EMIT doCommandSignal(serial, arguments);
}

void AdbWorker::push(const QString &serial, const QString &local, const QString &remote)
{
    doCommand(serial, {QStringLiteral("push"), local, remote});
}

void AdbWorker::reverse(const QString &serial, const QString &deviceSocketName, ushort localPort)
{
    doCommand(serial,
              {QStringLiteral("reverse"), QStringLiteral("localabstract:") + deviceSocketName,
               QStringLiteral("tcp:%1").arg(localPort)});
}

void AdbWorker::forward(const QString &serial, ushort localPort, const QString &deviceSocketName)
{
    doCommand(serial,
              {QStringLiteral("forward"), QStringLiteral("tcp:%1").arg(localPort),
               QStringLiteral("localabstract:") + deviceSocketName});
}

void AdbWorker::execute(const QString &serial, const QStringList &args)
{
    doCommand(serial, args);
}

bool AdbWorker::kill()
{
    if (process)
        process->kill();
    return true;
}

void AdbWorker::doWork(const QString &serial, const QStringList &arguments)
{
    if (!running.load()) {
        runNow({serial, arguments});
        return;
    }
    if (pending.size() >= maxPendingCommands) {
        const QString text = QStringLiteral("too many adb commands waiting");
        qWarning() << serial << text << arguments;
        Q_EMIT workFinished2(false, text);
        Q_EMIT workFinishRealTotal(false);
        return;
    }
    pending.enqueue({serial, arguments});
}

void AdbWorker::runNow(const Command &command)
{
    // Empty the semaphore before the command counts as running: a waitIdle caller that sees it
    // running must wait for this command's end, not take the permit left by the previous one.
    idleSemaphore.tryAcquire(idleSemaphore.available());
    running.store(true);
    reported = false;
    result.clear();
    exitCode = -1;
    if (!command.arguments.isEmpty()
        && command.arguments.first().toLower() == QLatin1String("push"))
        runPush(command);
    else if (nativeTunnels && AdbClient::isTunnelCommand(command.arguments))
        runTunnel(command);
    else
        runAdb(command);
}

void AdbWorker::runTunnel(const Command &command)
{
    AdbClient client(command.serial, AdbClient::defaultPort);
    const bool ok = client.runTunnelCommand(command.arguments);
    deliver(ok, ok ? QString() : client.lastError(), true);
}

void AdbWorker::runPush(const Command &command)
{
    if (command.arguments.size() < 3) {
        deliver(false, QStringLiteral("push needs a local and a remote path"), false);
        return;
    }
    AdbClient client(command.serial, AdbClient::defaultPort);
    const bool ok = client.pushFile(command.arguments.at(1), command.arguments.at(2), pushFileMode);
    deliver(ok, ok ? QString() : client.lastError(), false);
}

void AdbWorker::runAdb(const Command &command)
{
    if (killTimeoutMs > 0) {
        if (!killTimer) {
            killTimer = new QTimer(this);
            killTimer->setSingleShot(true);
            connect(killTimer, &QTimer::timeout, this, &AdbWorker::kill);
        }
        killTimer->start(killTimeoutMs);
    }
    if (!process) {
        process = new AdbProcessImpl;
        connect(process, &AdbProcessImpl::adbProcessImplResult, this, &AdbWorker::onProcessResult);
    }
    process->execute(command.serial, command.arguments);
}

void AdbWorker::onProcessResult(AdbProcess::ADB_EXEC_RESULT processResult)
{
    if (processResult == AdbProcess::ADB_STARTED || reported)
        return;
    const bool ended =
        processResult == AdbProcess::ADB_FINISHED || processResult == AdbProcess::ADB_EXEC_FAILED;
    exitCode = ended && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    if (processResult == AdbProcess::ADB_FINISHED)
        deliver(true, process->standardOutputText(), true);
    else
        deliver(false, process->standardErrorText(), true);
}

void AdbWorker::deliver(bool ok, const QString &text, bool fromAdb)
{
    reported = true;
    result = text;
    succeeded = ok;
    if (killTimer && killTimer->isActive())
        killTimer->stop();
    if (verbose) {
        if (!ok)
            qCDebug(lcAdb).noquote() << "执行出错: " + text;
        else if (text.trimmed().isEmpty())
            qCDebug(lcAdb).noquote() << "执行成功";
        else
            qCDebug(lcAdb).noquote() << "执行成功" + QStringLiteral(": ") + text;
    }
    // A push reports through workFinished2 as well, so a runAsync caller always hears back.
    Q_EMIT workFinished2(ok, text);
    if (ok && fromAdb)
        Q_EMIT workFinished(text);
    Q_EMIT workFinishRealTotal(ok);
    idleSemaphore.release(1);
    running.store(false);
    Q_EMIT finishSelfProcess();
}

void AdbWorker::onFinishSelfProcess()
{
    if (!pending.isEmpty()) {
        // Started from the event loop, so the process that just reported has fully ended.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!running.load() && !pending.isEmpty())
                    runNow(pending.dequeue());
            },
            Qt::QueuedConnection);
        return;
    }
    if (autoDelete) {
        deleteLater();
        thread->quit();
    }
}

AdbWorker *AdbWorker::runAsync(const QString &serial, const QStringList &args,
                               std::function<void(bool ok, const QString &output)> callback,
                               int timeoutMs)
{
    auto *worker = new AdbWorker(true);
    worker->setVerbose(false);
    if (callback)
        connect(
            worker, &AdbWorker::workFinished2, worker,
            [callback = std::move(callback)](bool ok, const QString &output) {
                callback(ok, output);
            },
            Qt::DirectConnection);
    if (timeoutMs > 0)
        worker->setKillTimeoutMs(timeoutMs);
    worker->doCommand(serial, args);
    return worker;
}

AdbWorker *AdbWorker::runAsyncWithExitCode(
    const QString &serial, const QStringList &args,
    std::function<void(bool ok, const QString &output, int exitCode)> callback, int timeoutMs)
{
    auto *worker = new AdbWorker(true);
    worker->setVerbose(false);
    if (callback)
        connect(
            worker, &AdbWorker::workFinished2, worker,
            [worker, callback = std::move(callback)](bool ok, const QString &output) {
                callback(ok, output, worker->lastExitCode());
            },
            Qt::DirectConnection);
    if (timeoutMs > 0)
        worker->setKillTimeoutMs(timeoutMs);
    worker->doCommand(serial, args);
    return worker;
}

void AdbWorker::runAsyncQueued(QObject *context, const QString &serial, const QStringList &args,
                               std::function<void(const QString &output)> callback)
{
    std::function<void(bool, const QString &)> withOutcome;
    if (callback)
        withOutcome = [callback = std::move(callback)](bool, const QString &output) {
            callback(output);
        };
    runAsyncQueued(context, serial, args, std::move(withOutcome), 0);
}

void AdbWorker::runAsyncQueued(QObject *context, const QString &serial, const QStringList &args,
                               std::function<void(bool ok, const QString &output)> callback,
                               int timeoutMs)
{
    auto *worker = new AdbWorker(true);
    worker->setVerbose(false);
    if (timeoutMs > 0)
        worker->setKillTimeoutMs(timeoutMs);
    if (context && callback)
        connect(worker, &AdbWorker::workFinished2, context, std::move(callback),
                Qt::QueuedConnection);
    worker->doCommand(serial, args);
}

} // namespace lmc
