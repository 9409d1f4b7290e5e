#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Turns a burst of values (a slider drag) into a few previews and one commit: the latest value
// is applied at most every apply interval, and committed once it has rested for the debounce
// interval, or at the latest the maximum wait after the burst began. GUI thread only.
class CoalescedIntChange : public QObject
{
public:
    using Function = std::function<void(int)>;

    static constexpr int kDefaultApplyMs = 32;
    static constexpr int kDefaultDebounceMs = 250;
    static constexpr int kDefaultMaxWaitMs = 1000;

    CoalescedIntChange(int initial, Function apply, Function commit, QObject *parent,
                       int applyMs = kDefaultApplyMs, int debounceMs = kDefaultDebounceMs,
                       int maxWaitMs = kDefaultMaxWaitMs);
    // Commits nothing: the owner flushes first.
    ~CoalescedIntChange() override;

    // Takes a new value; nothing once flushed or when it equals the pending one.
    void setValue(int value);
    // Apply timer: hands a pending value that was not applied yet to the apply function.
    void applyPending();
    // Debounce and maximum-wait timers: commits a pending value that was not committed yet.
    void commitPending();
    // Closes the object for good and commits a value not yet committed, without applying it.
    void flush();

    int pending() const { return pendingValue; }
    int applied() const { return appliedValue; }
    int committed() const { return committedValue; }
    bool isClosed() const { return closed; }

private:
    int pendingValue;
    int appliedValue;
    int committedValue;
    bool closed = false;
    Function apply;
    Function commit;
    QTimer applyTimer;
    QTimer debounceTimer;
    QTimer maxWaitTimer;
};
