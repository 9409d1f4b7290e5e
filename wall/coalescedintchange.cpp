#include "wall/coalescedintchange.h"

#include <utility>

CoalescedIntChange::CoalescedIntChange(int initial, Function apply, Function commit,
                                       QObject *parent, int applyMs, int debounceMs, int maxWaitMs)
    : QObject(parent)
    , pendingValue(initial)
    , appliedValue(initial)
    , committedValue(initial)
    , apply(std::move(apply))
    , commit(std::move(commit))
{
    const auto setUp = [](QTimer &timer, int intervalMs) {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(intervalMs);
    };
    setUp(applyTimer, applyMs);
    setUp(debounceTimer, debounceMs);
    setUp(maxWaitTimer, maxWaitMs);
    connect(&applyTimer, &QTimer::timeout, this, [this] { applyPending(); });
    connect(&debounceTimer, &QTimer::timeout, this, [this] { commitPending(); });
    connect(&maxWaitTimer, &QTimer::timeout, this, [this] { commitPending(); });
}

CoalescedIntChange::~CoalescedIntChange() = default;

void CoalescedIntChange::setValue(int value)
{
    if (closed || value == pendingValue)
        return;
    pendingValue = value;
    if (!applyTimer.isActive())
        applyTimer.start();
    debounceTimer.start();
    if (!maxWaitTimer.isActive())
        maxWaitTimer.start();
}

void CoalescedIntChange::applyPending()
{
    if (pendingValue == appliedValue)
        return;
    appliedValue = pendingValue;
    if (apply)
        apply(appliedValue);
}

void CoalescedIntChange::commitPending()
{
    debounceTimer.stop();
    maxWaitTimer.stop();
    if (pendingValue == committedValue)
        return;
    committedValue = pendingValue;
    if (commit)
        commit(committedValue);
}

void CoalescedIntChange::flush()
{
    if (closed)
        return;
    closed = true;
    applyTimer.stop();
    debounceTimer.stop();
    maxWaitTimer.stop();
    if (pendingValue == committedValue)
        return;
    committedValue = pendingValue;
    if (commit)
        commit(committedValue);
}
