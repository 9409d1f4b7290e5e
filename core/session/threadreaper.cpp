#include "core/session/threadreaper.h"

#include <QDeadlineTimer>
#include <QThread>

namespace lmc {

ThreadReaper &ThreadReaper::instance()
{
    static ThreadReaper reaperOfTheProcess;
    return reaperOfTheProcess;
}

ThreadReaper::ThreadReaper() = default;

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
    if (!thread->isRunning()) {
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
