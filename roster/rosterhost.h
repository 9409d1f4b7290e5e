#pragma once

// What the roster asks of the main window and of the subsystems above the roster (the wall, the
// tool panels, the task center, the backend client). The main window implements it and hands it
// to the roster's objects; every call has a default that does nothing, so a host implements only
// what exists. GUI thread.
class RosterHost
{
public:
    virtual ~RosterHost() = default;

    // The wall's scope bar: group, connection chip, search text, counts, small-window control.
    virtual void refreshFleetScopeBar() { }
    // Rebuilds the wall's order model from the roster and the ticked phones.
    virtual void syncCanvasModel() { }
    // Asks for one wall relayout.
    virtual void scheduleCanvasLayout() { }
    // The tool panels' count of ticked phones.
    virtual void setSelectedDeviceCount(int count) { (void)count; }
    // The number of phones online or casting, for the backend's next heartbeat.
    virtual void setOnlineDeviceCount(int count) { (void)count; }
    // The task center's tasks waiting or running.
    virtual int activeTaskCount() const { return 0; }
};
