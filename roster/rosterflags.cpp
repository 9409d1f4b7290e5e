#include "roster/rosterflags.h"

void RosterFlags::requestReload()
{
    {
        QMutexLocker locker(&m_reloadMutex);
        m_reloadRequested = true;
    }
    m_groupComboDirty.store(true);
}

void RosterFlags::requestListReload()
{
    QMutexLocker locker(&m_reloadMutex);
    m_reloadRequested = true;
}

bool RosterFlags::takeReloadRequest()
{
    QMutexLocker locker(&m_reloadMutex);
    const bool requested = m_reloadRequested;
    m_reloadRequested = false;
    return requested;
}
