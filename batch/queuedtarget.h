#pragma once

#include <QMutex>
#include <QObject>

#include <functional>

// Queues calls to an object's thread from any thread, safely after the object is gone. The
// object clears its target in its destructor (under the lock), so a call posted from another
// thread meanwhile either reaches Qt's queue before that, where Qt drops it with the object, or
// finds the target cleared. Held by shared pointer by everything that may post later.
class QueuedTarget
{
public:
    explicit QueuedTarget(QObject *target);

    QueuedTarget(const QueuedTarget &) = delete;
    QueuedTarget &operator=(const QueuedTarget &) = delete;

    // Called by the target's destructor, before anything the calls use is taken apart.
    void clear();

    // Queues the call to the target's thread, also when called there; false, and the call
    // dropped, once the target is cleared. The call runs only while the target lives.
    bool post(std::function<void()> call);

private:
    QMutex m_mutex;
    QObject *m_target;
};
