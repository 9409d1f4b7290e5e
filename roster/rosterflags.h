#pragma once

#include <QMutex>
#include <atomic>

// The roster's shared flags, read by the main window's UI tick: the device list needs a rebuild,
// the group combo needs a refresh, and the program is closing (listings, probes and their
// answers are dropped from then on). Any thread may raise them; the UI tick takes them.
class RosterFlags
{
public:
    // The list and the combo both follow a roster change.
    void requestReload();
    // Only the list follows (a filter or a tick changed, nothing the combo counts).
    void requestListReload();
    // Reads and clears the reload request.
    bool takeReloadRequest();

    void setGroupComboDirty(bool dirty) { m_groupComboDirty.store(dirty); }
    bool groupComboDirty() const { return m_groupComboDirty.load(); }

    void setClosing() { m_closing.store(true); }
    bool isClosing() const { return m_closing.load(); }

private:
    QMutex m_reloadMutex;
    bool m_reloadRequested = false;
    std::atomic<bool> m_groupComboDirty {false};
    std::atomic<bool> m_closing {false};
};
