#include "core/adb/backgroundadb.h"

#include "core/adb/adbclient.h"
#include "core/adb/adbpath.h"
#include "core/adb/adbprocess.h"
#include "core/adb/adbprocessimpl.h"

#include <QCoreApplication>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <QThreadPool>
#include <QtDebug>

#include <atomic>

namespace lmc {

namespace {

struct Host
{
    QMutex mutex;
    QThread *thread = nullptr;
    // Lives on the thread; every running process is its child.
    QObject *owner = nullptr;
    // The application whose end stopped the thread; it is not started again for it.
    QCoreApplication *endedWith = nullptr;
    // Commands handed over and not ended: child processes, and tunnel requests spoken here.
    std::atomic<int> processes {0};
    std::atomic<int> tunnels {0};
    int pending() const { return processes.load() + tunnels.load(); }
};

// Never destroyed: sessions torn down at process exit may still hand over commands.
Host &host()
{
    static Host *const instance = new Host;
    return *instance;
}

// The threads that speak tunnel commands to the ADB server themselves. Never destroyed: a
// request still running at process exit ends with its own time-outs.
QThreadPool &tunnelPool()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(BackgroundAdb::kTunnelThreads);
        return p;
    }();
    return *pool;
}

void runTunnel(const QString &serial, const QStringList &args)
{
    tunnelPool().start([serial, args] {
        AdbClient client(serial, AdbClient::defaultPort);
        if (!client.runTunnelCommand(args))
            qDebug() << serial << "background tunnel command failed:" << args << client.lastError();
        host().tunnels.fetch_sub(1);
    });
}

// Called by the application object's destructor, on its thread.
void stopHost()
{
    Host &h = host();
    QThread *thread = nullptr;
    QObject *owner = nullptr;
    {
        QMutexLocker lock(&h.mutex);
        std::swap(thread, h.thread);
        std::swap(owner, h.owner);
        h.endedWith = QCoreApplication::instance();
    }
    if (!thread)
        return;
    // The processes go with their owner; a process deleted while it runs is killed.
    QMetaObject::invokeMethod(
        owner, [owner] { delete owner; }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete thread;
    h.processes.store(0);
}

// The thread's owner, started when needed; null when there is no application to end it with.
QObject *ownerLocked(Host &h)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app == h.endedWith)
        return nullptr;
    if (!h.owner) {
        h.endedWith = nullptr;
        h.thread = new QThread;
        h.thread->setObjectName(QStringLiteral("background adb"));
        h.thread->moveToThread(app->thread());
        h.owner = new QObject;
        h.owner->moveToThread(h.thread);
        h.thread->start();
        qAddPostRoutine(stopHost);
    }
    return h.owner;
}

void startOn(QObject *owner, const QString &serial, const QStringList &args)
{
    auto *process = new AdbProcess(owner);
    QObject::connect(process, &AdbProcess::adbProcessResult, process,
                     [process](AdbProcess::ADB_EXEC_RESULT result) {
                         if (result == AdbProcess::ADB_STARTED)
                             return;
                         // A crash or kill reports twice; the command ends once.
                         QObject::disconnect(process, &AdbProcess::adbProcessResult, nullptr,
                                             nullptr);
                         host().processes.fetch_sub(1);
                         process->deleteLater();
                     });
    process->execute(serial, args);
}

} // namespace

bool BackgroundAdb::run(const QString &serial, const QStringList &args)
{
    Host &h = host();
    if (AdbClient::isTunnelCommand(args)) {
        // No child process: spoken to the ADB server directly, a few at a time.
        if (h.tunnels.fetch_add(1) + h.processes.load() >= kMaxCommands) {
            h.tunnels.fetch_sub(1);
            qWarning() << serial << "too many background adb commands, refused:" << args;
            return false;
        }
        runTunnel(serial, args);
        return true;
    }
    {
        QMutexLocker lock(&h.mutex);
        if (QObject *owner = ownerLocked(h)) {
            if (h.pending() >= kMaxCommands) {
                qWarning() << serial << "too many background adb commands, refused:" << args;
                return false;
            }
            h.processes.fetch_add(1);
            QMetaObject::invokeMethod(
                owner, [owner, serial, args] { startOn(owner, serial, args); },
                Qt::QueuedConnection);
            return true;
        }
    }
    // Nothing would watch a process any more; it runs on its own.
    return QProcess::startDetached(adbProgram(), AdbProcessImpl::adbArguments(serial, args));
}

int BackgroundAdb::pendingCount()
{
    return host().pending();
}

} // namespace lmc
