#pragma once

#include "wall/msclock.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The queue of cast starts. Each request is started by the starter on a later turn of the event
// loop, at most a fixed number per turn and none once a turn has run for its time budget, so a
// mass start never freezes the window. A cancelled request stays in the list as a stale entry
// (told apart by its generation) and is skipped when reached. GUI thread only.
class CastStartQueue : public QObject
{
public:
    using Starter = std::function<void(const QString &serial)>;

    static constexpr int kDefaultMaxStartsPerTick = 16;
    static constexpr int kDefaultTickBudgetMs = 4;
    // The list is compacted once it holds more than 2 x pending + this many entries.
    static constexpr int kCompactionSlack = 64;

    // An empty clock is a steady clock started now.
    CastStartQueue(Starter starter, QObject *parent, MsClock clock = {},
                   int maxStartsPerTick = kDefaultMaxStartsPerTick,
                   int tickBudgetMs = kDefaultTickBudgetMs);
    ~CastStartQueue() override;

    // Accepts a request; false once stopped, for an empty serial and for a pending one.
    bool enqueue(const QString &serial);
    // One turn: starts the next live requests within the limits. The starter may delete the
    // queue; the turn then ends without touching it.
    void processBatch();
    // Drops the serial's pending request.
    void cancel(const QString &serial);
    // Stops the queue for good: every later request is refused.
    void stop();

    bool isPending(const QString &serial) const { return pending.contains(serial); }
    int pendingCount() const { return pending.size(); }
    // Entries in the list, stale ones included.
    int queuedCount() const { return queue.size(); }
    bool isStopped() const { return stopped; }
    bool tickTimerActive() const { return tickTimer.isActive(); }

private:
    struct Request
    {
        QString serial;
        qint64 generation = 0;
    };

    void clearQueue();

    Starter starter;
    QTimer tickTimer;
    QList<Request> queue; // arrival order, may hold stale entries
    QHash<QString, qint64> pending; // serial -> generation of its live request
    qint64 lastGeneration = 0;
    bool stopped = false;
    bool busy = false;
    MsClock now;
    int maxStartsPerTick;
    int tickBudgetMs;
};
