#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

// Shared by the scheduler and an operation's body: raised by cancel and by the scheduler's
// destruction; the body polls it from any thread and ends early when it is set.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

// One per-phone operation handed to the scheduler. At least one body must be set; when both
// are, only runAsync runs.
struct DeviceOperationRequest
{
    QString deviceSerial; // the per-phone limit counts by this exact string
    int priority = 1; // larger runs earlier
    // Blocks a pool thread until its work is done.
    std::function<void(const CancelFlag &)> run;
    // Starts the work and returns; calls done (once, from any thread) when the work has ended.
    std::function<void(const CancelFlag &, const std::function<void()> &done)> runAsync;
};

class QueuedTarget;

// Runs the per-phone operations of batch jobs on a thread pool of its own, at most
// maxConcurrent at once in total and at most maxPerDevice at once per phone (6 and 1 unless set).
// A waiting operation starts as soon as both limits allow, highest priority first, then in
// submission order, so a later operation of another phone overtakes one whose phone is busy.
// An operation holds its slots from its start until its completion has been processed on the
// scheduler's thread; an asynchronous body keeps them until it calls its completion.
//
// submit, cancel and setLimits may be called from any thread; completions are processed, and
// operationFinished emitted, on the scheduler's own thread. The destructor raises every cancel
// flag and waits, without a time limit, until every body handed to the pool has returned, so
// bodies must poll their flag.
class DeviceOperationScheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultMaxConcurrent = 6;
    static constexpr int defaultMaxPerDevice = 1;

    explicit DeviceOperationScheduler(QObject *parent = nullptr);
    ~DeviceOperationScheduler() override;

    // Values below 1 become 1. Starts what the new limits allow; stops nothing already running.
    void setLimits(int maxConcurrent, int maxPerDevice);

    // "op-<n>", n counting submissions from 1; "" and nothing queued when the request has no
    // body or the scheduler is being destroyed. The operation may have started, or even
    // finished, before this returns.
    QString submit(const DeviceOperationRequest &request);

    // Raises the operation's flag: a waiting one is dropped silently (no signal, no completion;
    // its producer reports its phone), a running one finishes normally. False for an unknown or
    // finished id.
    bool cancel(const QString &operationId);

signals:
    // Emitted on the thread that caused the start, as the operation is handed to the pool.
    void operationStarted(const QString &operationId, const QString &deviceSerial);
    // Emitted on the scheduler's thread once the completion is processed; cancelled is the flag's
    // value then.
    void operationFinished(const QString &operationId, const QString &deviceSerial, bool cancelled);

private:
    struct CompletionState; // one operation's completion, shared with its async callback
    friend class OperationRunner;

    struct PendingOperation
    {
        QString operationId;
        QString deviceSerial;
        int priority = 1;
        std::function<void(const CancelFlag &)> run;
        std::function<void(const CancelFlag &, const std::function<void()> &)> runAsync;
        quint64 sequence = 0;
        CancelFlag cancelled;
    };

    // Moves what may start now from the queue to the running table; call with the mutex held.
    QVector<PendingOperation> dispatchLocked();
    // Emits operationStarted and hands each to the pool; call without the mutex.
    void start(const QVector<PendingOperation> &operations);
    void onOperationFinished(const QString &operationId, const QString &deviceSerial,
                             const CancelFlag &cancelled);

    QMutex m_mutex; // guards everything below but the pool
    QThreadPool m_pool;
    QVector<PendingOperation> m_waiting; // in submission order
    QHash<QString, PendingOperation> m_running;
    QHash<QString, int> m_runningPerDevice; // no entry for a count of 0
    quint64 m_submissions = 0;
    int m_maxConcurrent = defaultMaxConcurrent;
    int m_maxPerDevice = defaultMaxPerDevice;
    bool m_shuttingDown = false;

    // The completions' weak way back to this object, cleared by the destructor.
    std::shared_ptr<QueuedTarget> m_link;
};
