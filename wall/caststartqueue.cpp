#include "wall/caststartqueue.h"

#include <QPointer>

#include <utility>

CastStartQueue::CastStartQueue(Starter starter, QObject *parent, MsClock clock,
                               int maxStartsPerTick, int tickBudgetMs)
    : QObject(parent)
    , starter(std::move(starter))
    , now(clockOrSteady(std::move(clock)))
    , maxStartsPerTick(maxStartsPerTick)
    , tickBudgetMs(tickBudgetMs)
{
    tickTimer.setSingleShot(true);
    connect(&tickTimer, &QTimer::timeout, this, [this] { processBatch(); });
}

CastStartQueue::~CastStartQueue() = default;

bool CastStartQueue::enqueue(const QString &serial)
{
    if (stopped || serial.isEmpty() || pending.contains(serial))
        return false;
    const qint64 generation = ++lastGeneration;
    pending.insert(serial, generation);
    queue.append({serial, generation});
    if (queue.size() > 2 * pending.size() + kCompactionSlack) {
        QList<Request> live;
        live.reserve(pending.size());
        for (const Request &request : qAsConst(queue)) {
            if (pending.value(request.serial, -1) == request.generation)
                live.append(request);
        }
        queue = live;
    }
    if (!tickTimer.isActive() && !busy)
        tickTimer.start(0);
    return true;
}

void CastStartQueue::processBatch()
{
    if (stopped || busy)
        return;
    busy = true;
    const qint64 tickStart = now();
    const QPointer<CastStartQueue> alive(this);
    int taken = 0;
    while (!stopped && taken < maxStartsPerTick && now() - tickStart < tickBudgetMs
           && !queue.isEmpty()) {
        const Request request = queue.takeFirst();
        ++taken;
        const auto live = pending.constFind(request.serial);
        if (live == pending.constEnd() || live.value() != request.generation)
            continue; // stale
        pending.erase(live);
        if (starter)
            starter(request.serial);
        if (!alive)
            return;
    }
    busy = false;
    if (stopped || pending.isEmpty()) {
        clearQueue();
        return;
    }
    tickTimer.start(0);
}

void CastStartQueue::cancel(const QString &serial)
{
    pending.remove(serial);
    if (pending.isEmpty())
        clearQueue();
}

void CastStartQueue::stop()
{
    stopped = true;
    pending.clear();
    clearQueue();
}

void CastStartQueue::clearQueue()
{
    queue.clear();
    tickTimer.stop();
}
