#include "core/session/threadreaper.h"

#include <QDeadlineTimer>
#include <QThread>

namespace lmc {

ThreadStarter &ThreadStarter::instance()
{
    static ThreadStarter starterOfTheProcess;
    return starterOfTheProcess;
}

ThreadStarter::ThreadStarter() = default;

ThreadStarter::~ThreadStarter()
{
    {
        QMutexLocker lock(&mutex);
        stopping = true;
        changed.wakeAll();
    }
    if (starter) {
        starter->wait();
        delete starter;
    }
}

void ThreadStarter::start(QThread *thread, int priority)
{
    if (!thread)
        return;
    QMutexLocker lock(&mutex);
    if (starting == thread)
        return;
    for (const Request &request : qAsConst(queue)) {
        if (request.thread == thread)
            return;
    }
    if (stopping) {
        // At process exit there is no starter left to wait for.
        lock.unlock();
        thread->start(QThread::Priority(priority));
        return;
    }
    if (!starter) {
        starter = QThread::create([this] { run(); });
        starter->setObjectName(QStringLiteral("thread starter"));
        starter->start();
    }
    queue.append({thread, priority});
    changed.wakeAll();
}

bool ThreadStarter::isPending(QThread *thread) const
{
    QMutexLocker lock(&mutex);
    if (starting == thread)
        return true;
    for (const Request &request : queue) {
        if (request.thread == thread)
            return true;
    }
    return false;
}

void ThreadStarter::waitStarted(QThread *thread) const
{
    QMutexLocker lock(&mutex);
    for (;;) {
        bool pending = starting == thread;
        for (const Request &request : queue)
            pending = pending || request.thread == thread;
        if (!pending)
            return;
        changed.wait(&mutex);
    }
}

void ThreadStarter::run()
{
    QMutexLocker lock(&mutex);
    for (;;) {
        while (queue.isEmpty() && !stopping)
            changed.wait(&mutex);
        if (queue.isEmpty())
            return;
        const Request request = queue.takeFirst();
        starting = request.thread;
        lock.unlock();
        request.thread->start(QThread::Priority(request.priority));
        lock.relock();
        starting = nullptr;
        changed.wakeAll();
    }
}

ThreadReaper &ThreadReaper::instance()
{
    static ThreadReaper reaperOfTheProcess;
    return reaperOfTheProcess;
}

ThreadReaper::ThreadReaper()
{
    // The starter outlives the reaper, which may wait for it to start a thread it was given.
    ThreadStarter::instance();
}

ThreadReaper::~ThreadReaper()
{
    {
        QMutexLocker lock(&mutex);
        stopping = true;
        adopted.wakeAll();
    }
    // The reaper ends only once everything it was given has been joined.
    if (reaper) {
        reaper->wait();
        delete reaper;
    }
}

void ThreadReaper::adopt(QThread *thread, const QString &owner)
{
    if (!thread)
        return;
    const bool pendingStart = ThreadStarter::instance().isPending(thread);
    if (!pendingStart && !thread->isRunning()) {
        thread->wait();
        delete thread;
        return;
    }
    QMutexLocker lock(&mutex);
    // Only an object of the calling thread can be pushed to the reaper; a full reaper makes the
    // caller wait rather than let the list grow without bound.
    const bool movable = thread->thread() == QThread::currentThread() && !thread->parent();
    if (!movable || pending.size() >= kMaxPendingThreads) {
        lock.unlock();
        ThreadStarter::instance().waitStarted(thread);
        thread->wait();
        if (movable)
            delete thread;
        else
            thread->deleteLater();
        return;
    }
    if (!reaper) {
        reaper = QThread::create([this] { reap(); });
        reaper->setObjectName(QStringLiteral("thread reaper"));
        reaper->start(QThread::LowPriority);
    }
    thread->moveToThread(reaper);
    pending.append({thread, owner});
    adopted.wakeOne();
}

void ThreadReaper::reap()
{
    QMutexLocker lock(&mutex);
    for (;;) {
        while (pending.isEmpty() && !stopping)
            adopted.wait(&mutex);
        if (pending.isEmpty())
            return;
        QThread *thread = pending.first().thread;
        lock.unlock();
        ThreadStarter::instance().waitStarted(thread);
        thread->wait();
        delete thread;
        lock.relock();
        pending.removeFirst();
        joined.wakeAll();
    }
}

int ThreadReaper::pendingCount() const
{
    QMutexLocker lock(&mutex);
    return int(pending.size());
}

QStringList ThreadReaper::pendingOwners() const
{
    QMutexLocker lock(&mutex);
    QStringList owners;
    owners.reserve(pending.size());
    for (const Entry &entry : pending)
        owners.append(entry.owner);
    return owners;
}

bool ThreadReaper::waitForAll(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                : QDeadlineTimer(timeoutMs));
    QMutexLocker lock(&mutex);
    while (!pending.isEmpty()) {
        if (!joined.wait(&mutex, deadline))
            return pending.isEmpty();
    }
    return true;
}

} // namespace lmc
