#include "wall/fleetscoperefresh.h"

#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "roster/devicelistmodel.h"
#include "roster/sidebarlist.h"
#include "wall/devicewall.h"
#include "wall/fleetscopebar.h"
#include "wall/groupcontroller.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSet>

FleetScopeRefresh::FleetScopeRefresh(DeviceWall *wall, lmc::IDeviceManage *sessions)
    : m_wall(wall)
    , m_sessions(sessions)
    , m_followsInstance(sessions == nullptr)
{ }

void FleetScopeRefresh::setSources(QComboBox *groupCombo, QLineEdit *searchBox, SidebarList *list)
{
    m_groupCombo = groupCombo;
    m_searchBox = searchBox;
    m_list = list;
}

lmc::IDeviceManage *FleetScopeRefresh::sessions() const
{
    return m_followsInstance ? lmc::IDeviceManage::instance() : m_sessions.data();
}

void FleetScopeRefresh::refreshFleetScopeBar()
{
    if (!m_bar)
        return;

    GroupController *group = m_wall ? m_wall->groupController() : nullptr;
    const QStringList ticked = group ? group->memberSerials() : QStringList();
    const QSet<QString> tickedSet(ticked.cbegin(), ticked.cend());
    lmc::IDeviceManage *manager = sessions();
    int executable = 0;
    for (const QString &serial : ticked) {
        if (manager && !manager->device(serial).isNull())
            ++executable;
    }

    QString filter = QStringLiteral("全部");
    int selectable = 0;
    int selectableTicked = 0;
    if (m_list) {
        if (m_list->connectionFilter() == SidebarList::UsbOnly)
            filter = QStringLiteral("USB");
        else if (m_list->connectionFilter() == SidebarList::NetworkOnly)
            filter = QStringLiteral("OTG");
        const int rows = m_list->proxy()->rowCount();
        for (int row = 0; row < rows; ++row) {
            const DeviceListEntry entry = m_list->deviceRowAt(row);
            if (entry.status != DeviceListStatus::Online
                && entry.status != DeviceListStatus::Casting)
                continue;
            ++selectable;
            if (tickedSet.contains(entry.serial))
                ++selectableTicked;
        }
    }
    const bool allTicked =
        selectable > 0 && selectable == ticked.size() && selectableTicked == selectable;

    m_bar->setScope(m_groupCombo ? m_groupCombo->currentData().toString() : QString(), filter,
                    m_searchBox ? m_searchBox->text() : QString(), ticked.size(), executable,
                    ticked.size() - executable, allTicked);

    // Select all and invert act on the wall's cards, whatever the list's filter shows.
    int cards = 0;
    int startable = 0;
    int stoppable = 0;
    if (m_wall) {
        const CanvasLayoutState &state = m_wall->canvas();
        const CastActionSerials split = m_wall->castActionSerials(state.selection);
        cards = state.canvasSerials.size();
        startable = split.startable.size();
        stoppable = split.stoppable.size();
    }
    m_bar->setCanvasActionCounts(cards, startable, stoppable);
    m_bar->setSmallWindowControlChecked(lmc::storedSmallWindowControl());
}
