#pragma once

#include "roster/rosterhost.h"
#include "widgets/adbcommandpresets.h"

#include <QString>
#include <QStringList>

class CastingControl;
class CastingWall;
class DeviceList;
class GroupManager;
class GroupMembers;
class RosterFlags;
class SidebarList;
class StatusLine;

namespace lmc {
class IDeviceManage;
}

// What the sidebar's actions ask of the main window beyond the roster's host: the device window,
// the sidebar column and the device-control presets of the quick-command panel, which run
// through the batch tools above the roster. Every call has a default that does nothing. GUI
// thread.
class SidebarActionHost : public RosterHost
{
public:
    // Opens the device window on a casting phone.
    virtual void openDeviceWindow(const QString &serial) { (void)serial; }
    // The sidebar column.
    virtual bool isSidebarVisible() const { return true; }
    virtual void setSidebarVisible(bool visible) { (void)visible; }
    // The device-control presets: keys, and their commands at the same positions.
    virtual QStringList commandPresetKeys() const { return QStringList(); }
    virtual QStringList commandPresetCommands() const { return QStringList(); }
    // The translated label of a preset key.
    virtual QString commandPresetLabel(const QString &key) const
    {
        return AdbCommandPresets::label(key);
    }
    // Runs a preset on the ticked phones at once, without asking.
    virtual void runPresetCommand(const QString &key, const QString &command)
    {
        (void)key;
        (void)command;
    }
};

// The objects the sidebar's actions work with; none is owned and any may be null (that part of
// an action is then skipped). sessions null: lmc::IDeviceManage::instance() each time.
struct SidebarActionContext
{
    DeviceList *roster = nullptr;
    RosterFlags *flags = nullptr;
    SidebarList *list = nullptr;
    StatusLine *statusLine = nullptr;
    GroupMembers *members = nullptr; // the ticked phones
    GroupManager *groups = nullptr;
    CastingControl *casting = nullptr;
    CastingWall *wall = nullptr; // the cast start queue and the cast split
    SidebarActionHost *host = nullptr;
    lmc::IDeviceManage *sessions = nullptr;
};
