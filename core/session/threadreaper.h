#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

class QThread;

namespace lmc {

// Starts threads on a thread of its own, so that the caller never waits for the system to make
// one: making a thread maps its stack, which waits for the address space while the process's
// other threads fault pages in (hundreds of them during a mass start). Starts run one after the
// other, in the order asked. A thread handed over must not be deleted before it has started;
// ThreadReaper::adopt waits for that. One for the process.
class ThreadStarter
{
public:
    static ThreadStarter &instance();

    ThreadStarter();
    // Starts what is still waiting, then ends its own thread.
    ~ThreadStarter();

    // Any thread: starts the thread soon. A thread already waiting is not queued twice.
    void start(QThread *thread, int priority);
    // Whether the thread waits to be started or is being started.
    bool isPending(QThread *thread) const;
    // Blocks until the thread is no longer pending. Not on the GUI thread.
    void waitStarted(QThread *thread) const;

private:
    struct Request
    {
        QThread *thread;
        int priority;
    };

    void run();

    mutable QMutex mutex;
    mutable QWaitCondition changed;
    QList<Request> queue;
    QThread *starting = nullptr;
    bool stopping = false;
    QThread *starter = nullptr;
};

// Joins threads that have been told to end, off the thread that lets them go, and deletes them.
// A session hands its server thread over when it is deleted, so that deleting a session never
// waits on the GUI thread for an adb command its server is still finishing; the session
// manager's shutdown asks it what still runs before it reports finished. One for the process.
class ThreadReaper
{
public:
    // Threads waiting to be joined at most; beyond that the caller joins the thread itself.
    static constexpr int kMaxPendingThreads = 1024;

    // The process-wide reaper, created on first use; it joins what is left when it is destroyed
    // at process exit.
    static ThreadReaper &instance();

    ThreadReaper();
    ~ThreadReaper();

    // Takes over a thread without parent that lives on the calling thread and has been asked to
    // finish (quit, or its last object on its way out). A thread that does not run is deleted at
    // once; a running one, or one the starter has still to start, is joined and deleted on the
    // reaper's own thread. owner names what
    // the thread belonged to (a phone's serial) in pendingOwners.
    void adopt(QThread *thread, const QString &owner);

    // Threads handed over and not yet joined and deleted, and whose they were, oldest first.
    int pendingCount() const;
    QStringList pendingOwners() const;

    // Waits until every thread handed over has been joined and deleted; false when timeoutMs
    // passed first (a negative time-out waits without bound).
    bool waitForAll(int timeoutMs);

private:
    struct Entry
    {
        QThread *thread;
        QString owner;
    };

    void reap();

    mutable QMutex mutex;
    QWaitCondition adopted;
    QWaitCondition joined;
    // Adopted and not yet deleted, oldest first; only the reaper removes entries, from the front.
    QList<Entry> pending;
    bool stopping = false;
    QThread *reaper = nullptr;
};

} // namespace lmc
