#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class BackendDeviceSync;
class CastingControl;
class CastingWallAdapter;
class DeviceDiscovery;
class DeviceList;
class DeviceWall;
class GroupController;
class RosterFlags;
struct DeviceSnapshot;

namespace lmc {
class IDeviceManage;
}

// vantu-roster --cast: ticks the chosen phones once they are online and casts them through the
// session manager with automatic casting on, as the main window does, with the settings of the
// program's Config. Prints one line per session signal and per snapshot built for the backend:
//   cast SERIAL ticked
//   connected SERIAL ok|failed name=NAME size=WxH link=N
//   disconnected SERIAL link=N
//   snapshot SERIAL status=WORD android=R api=N apps=K
// A snapshot is built whenever the discovery reports a phone; the tool sends it (in every mode)
// through the same sync. GUI thread.
class RosterCast : public QObject
{
public:
    // "all" or serials separated by commas; empty when the text names none.
    static QStringList parseChoice(const QString &text, bool *all);

    // serverFile: the device-side server file to push; empty: the program's.
    RosterCast(const QStringList &serials, bool all, const QString &serverFile, DeviceList *roster,
               RosterFlags *flags, DeviceDiscovery *discovery, lmc::IDeviceManage *sessions,
               BackendDeviceSync *sync);
    ~RosterCast() override;

    // Ends every session; returns once the session manager has finished or the time ran out.
    bool shutDown(int timeoutMs);

private:
    void tickOnlinePhones();
    void printSnapshot(const QString &serial);

    QStringList m_serials;
    bool m_all;
    DeviceList *m_roster;
    lmc::IDeviceManage *m_sessions;
    std::unique_ptr<GroupController> m_group;
    std::unique_ptr<DeviceWall> m_wall;
    std::unique_ptr<CastingWallAdapter> m_adapter;
    std::unique_ptr<CastingControl> m_casting;
    BackendDeviceSync *m_sync;
    QSet<QString> m_ticked;
    QTimer m_scan;
};
