#include "batch/queuedtarget.h"

#include <QMutexLocker>

QueuedTarget::QueuedTarget(QObject *target)
    : m_target(target)
{ }

void QueuedTarget::clear()
{
    QMutexLocker lock(&m_mutex);
    m_target = nullptr;
}

bool QueuedTarget::post(std::function<void()> call)
{
    QMutexLocker lock(&m_mutex);
    if (!m_target) {
        return false;
    }
    QMetaObject::invokeMethod(m_target, std::move(call), Qt::QueuedConnection);
    return true;
}
