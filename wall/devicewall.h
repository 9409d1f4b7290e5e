#pragma once

#include "wall/canvaslayoutstate.h"
#include "wall/castactions.h"
#include "wall/caststartqueue.h"
#include "wall/wallmembership.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CastStartWatch;
class DeviceList;
class GroupController;

namespace lmc {
class IDeviceManage;
} // namespace lmc

// The device wall's side of the main window: the wall's order model and the cast start queue.
// The main window owns one and forwards to it; what the wall needs of the main window comes in
// as callbacks, so the wall never depends on the application. GUI thread only.
class DeviceWall : public QObject
{
public:
    // Connects one phone: fills the session options and asks the session manager.
    using ConnectFunction = std::function<void(const QString &serial)>;
    // Raises the device list's reload flag.
    using ReloadFunction = std::function<void()>;

    // The wall over group control: its members are the wall's phones, and it takes the wall's
    // selection as its targets. The roster may be null (then the wall shows nothing and nothing
    // changes link states).
    DeviceWall(lmc::IDeviceManage *sessions, DeviceList *roster, GroupController *group,
               ConnectFunction connectDevice, ReloadFunction raiseReload,
               QObject *parent = nullptr);
    // The same over any membership (null: no members).
    DeviceWall(lmc::IDeviceManage *sessions, DeviceList *roster,
               std::unique_ptr<WallMembership> membership, ConnectFunction connectDevice,
               ReloadFunction raiseReload, QObject *parent = nullptr);
    ~DeviceWall() override;

    // The main window's closing flag: once set, nothing is synchronised, queued or started.
    void setClosing(bool closing) { closingFlag = closing; }
    bool isClosing() const { return closingFlag; }

    // Group control, or null when the wall was built over another membership or it is gone.
    GroupController *groupController() const { return group.data(); }

    CanvasLayoutState &canvas() { return state; }
    const CanvasLayoutState &canvas() const { return state; }

    // Rebuilds the wall's entries from a copy of the roster (the roster's lock is held only
    // while copying) and the members, then hands the pruned selection to group control.
    void syncCanvasModel();

    // Asks to start casting one phone: refused while closing, for an empty serial and for a
    // phone with an active session. An accepted request marks the phone connecting and raises
    // the reload flag.
    void queueCastStart(const QString &serial);
    // The queue's starter: connects the phone when it is still connecting and has no session.
    void startQueuedCast(const QString &serial);
    // The queue, or null before the first accepted request.
    CastStartQueue *castStartQueue() const { return queue.data(); }

    // Splits the serials by their link state: online ones can be started, connecting and
    // casting ones stopped (trimmed, blank ones dropped, in the given order).
    CastActionSerials castActionSerials(const QStringList &serials) const;

private:
    bool hasSession(const QString &serial) const;

    lmc::IDeviceManage *sessions;
    DeviceList *roster;
    QPointer<GroupController> group;
    std::unique_ptr<WallMembership> membership;
    ConnectFunction connectDevice;
    ReloadFunction raiseReload;
    CanvasLayoutState state;
    QPointer<CastStartQueue> queue;
    QPointer<CastStartWatch> watch;
    bool closingFlag = false;
};
