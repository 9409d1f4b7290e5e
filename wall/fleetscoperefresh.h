#pragma once

#include <QPointer>

class DeviceWall;
class FleetScopeBar;
class QComboBox;
class QLineEdit;
class SidebarList;

namespace lmc {
class IDeviceManage;
} // namespace lmc

// Fills the scope bar from the device list and the wall: the group combo's filter, the
// connection chip ("全部", "USB", "OTG"), the search text, the ticked phones (with and without a
// session) and whether every selectable row of the filtered list is ticked, the wall's card
// count with the startable and stoppable phones of its selection, and the small-window-control
// setting. Nothing is synchronised here: the wall's model is read as it stands. GUI thread.
class FleetScopeRefresh
{
public:
    // sessions null: lmc::IDeviceManage::instance() at each refresh. Nothing is owned.
    explicit FleetScopeRefresh(DeviceWall *wall, lmc::IDeviceManage *sessions = nullptr);

    void setScopeBar(FleetScopeBar *bar) { m_bar = bar; }
    // Any may be null: no group filter, no search text, no rows.
    void setSources(QComboBox *groupCombo, QLineEdit *searchBox, SidebarList *list);

    // Nothing without the bar.
    void refreshFleetScopeBar();

private:
    lmc::IDeviceManage *sessions() const;

    QPointer<DeviceWall> m_wall;
    QPointer<lmc::IDeviceManage> m_sessions;
    const bool m_followsInstance;
    QPointer<FleetScopeBar> m_bar;
    QPointer<QComboBox> m_groupCombo;
    QPointer<QLineEdit> m_searchBox;
    QPointer<SidebarList> m_list;
};
