#include "wall/devicewall.h"

#include "core/session/idevicemanage.h"
#include "roster/devicelist.h"
#include "wall/caststartqueue.h"
#include "wall/caststartwatch.h"
#include "wall/groupmembership.h"
#include "wall/wallmembership.h"

#include <utility>

DeviceWall::DeviceWall(lmc::IDeviceManage *sessions, DeviceList *roster, GroupController *group,
                       ConnectFunction connectDevice, ReloadFunction raiseReload, QObject *parent)
    : DeviceWall(sessions, roster, std::make_unique<GroupMembership>(group),
                 std::move(connectDevice), std::move(raiseReload), parent)
{
    this->group = group;
}

DeviceWall::DeviceWall(lmc::IDeviceManage *sessions, DeviceList *roster,
                       std::unique_ptr<WallMembership> membership, ConnectFunction connectDevice,
                       ReloadFunction raiseReload, QObject *parent)
    : QObject(parent)
    , sessions(sessions)
    , roster(roster)
    , membership(std::move(membership))
    , connectDevice(std::move(connectDevice))
    , raiseReload(std::move(raiseReload))
{ }

DeviceWall::~DeviceWall() = default;

void DeviceWall::syncCanvasModel()
{
    if (!roster || closingFlag)
        return;
    const QVector<DeviceRecord> records = roster->snapshot();

    const QStringList members = membership ? membership->memberSerials() : QStringList();
    state.merge(buildDeviceOrder(members, records));
    if (membership)
        membership->setTargetSerials(state.selection);
}

void DeviceWall::queueCastStart(const QString &serial)
{
    if (closingFlag || serial.isEmpty() || hasSession(serial))
        return;
    if (!queue)
        queue = new CastStartQueue([this](const QString &next) { startQueuedCast(next); }, this);
    if (!queue->enqueue(serial))
        return;
    if (roster)
        roster->setLinkStatus(serial, LinkConnecting);
    // Measured only when asked for: the watch keeps a 10 ms timer running.
    if (lcCastStart().isInfoEnabled()) {
        if (!watch) {
            watch = new CastStartWatch(
                [this](const QString &phone) {
                    return roster && roster->linkStatus(phone) == LinkConnecting;
                },
                this);
        }
        watch->queued(serial);
    }
    if (raiseReload)
        raiseReload();
}

void DeviceWall::startQueuedCast(const QString &serial)
{
    if (closingFlag || hasSession(serial))
        return;
    const int status = roster ? roster->linkStatus(serial) : LinkOffline;
    if (status == LinkConnecting && connectDevice)
        connectDevice(serial);
}

CastActionSerials DeviceWall::castActionSerials(const QStringList &serials) const
{
    QList<CastActionCode> codes;
    codes.reserve(serials.size());
    for (const QString &serial : serials)
        codes.append({serial, castActionCode(roster ? roster->linkStatus(serial) : LinkOffline)});
    return splitCastActionSerials(codes);
}

bool DeviceWall::hasSession(const QString &serial) const
{
    return sessions && !sessions->device(serial).isNull();
}
