#pragma once

#include "roster/devicelistmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class DeviceList;
class GroupController;
class SidebarList;

namespace lmc {
class IDeviceManage;
} // namespace lmc

// Which way the device window steps through the sidebar's rows.
enum class CastingStep { Previous, Next };

// The row the device window steps to from the row of current, among the rows as the sidebar
// shows them: the nearest row above (Previous) or below (Next) whose state is casting (casting
// and ticked). When current is not among the rows, Next takes the first casting row and
// Previous the last. -1 when no row qualifies; there is no wrap-around.
int castingStepRow(const QVector<DeviceListEntry> &rows, const QString &current, CastingStep step);

// The single device window's targeting: opening a phone re-binds the one window to it
// (detached from the session it showed, attached to the new one), and the window's tool strip
// steps to the previous or next casting phone of the sidebar list. The window is the one group
// control keeps. GUI thread only.
class DeviceWindowTargeting : public QObject
{
    Q_OBJECT

public:
    using RowCount = std::function<int()>;
    using RowAt = std::function<DeviceListEntry(int row)>;
    using Opener = std::function<void(const QString &serial)>;

    // sessions null: lmc::IDeviceManage::instance() at each call. roster gives each phone's
    // number and link kind; null: number 0, wired.
    DeviceWindowTargeting(GroupController *group, DeviceList *roster,
                          lmc::IDeviceManage *sessions = nullptr, QObject *parent = nullptr);

    // The rows stepping walks: the sidebar's filtered list as shown.
    void setRows(RowCount count, RowAt rowAt);
    void followSidebar(SidebarList *list);
    // What a step opens with (the sidebar's open-if-casting gate); without one a step opens the
    // row's serial itself.
    void setCastingOpener(Opener opener) { m_opener = std::move(opener); }

public Q_SLOTS:
    // Shows the device window on the phone. The phone it already shows is only restored from
    // the minimised state, re-badged, shown, raised and activated. Another phone re-binds the
    // window: off the old session (observer and user data), then serial, badge, title (the
    // nickname, "Phone" when none is stored), hidden FPS label and link flag, shown, and on the
    // new phone's session (when there is one) user data, observer and a fresh picture. Nothing
    // without a window or for an empty serial.
    void openDeviceWindow(const QString &serial);
    // VideoForm::preDevice and VideoForm::nextDevice.
    void previousCastingDevice(const QString &serialCurrent);
    void nextCastingDevice(const QString &serialCurrent);

private:
    lmc::IDeviceManage *sessions() const;
    void step(const QString &current, CastingStep direction);

    QPointer<GroupController> m_group;
    DeviceList *m_roster;
    QPointer<lmc::IDeviceManage> m_fixedSessions;
    const bool m_followsInstance;
    RowCount m_rowCount;
    RowAt m_rowAt;
    Opener m_opener;
};
