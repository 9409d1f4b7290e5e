#include "roster/sidebarlist.h"

#include "core/session/settingsstore.h"
#include "roster/devicelist.h"
#include "roster/devicelistrows.h"
#include "roster/devicetablepager.h"
#include "roster/groupmembers.h"
#include "roster/legacydevicetable.h"
#include "roster/rosterflags.h"
#include "roster/rosterhost.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QThread>
#include <QTimer>

namespace {

const char scrollActiveProperty[] = "deviceListScrollActive";

QSet<QString> toSet(const QStringList &list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

} // namespace

SidebarList::SidebarList(DeviceList *deviceList, RosterFlags *flags, GroupMembers *members,
                         RosterHost *host, QObject *parent)
    : QObject(parent)
    , m_deviceList(deviceList)
    , m_flags(flags)
    , m_members(members)
    , m_host(host)
{
    m_proxy.setSourceModel(&m_model);
}

SidebarList::~SidebarList()
{
    disconnect(m_rangeConnection);
}

void SidebarList::setWidgets(const SidebarListWidgets &widgets)
{
    m_groupCombo = widgets.groupCombo;
    m_searchBox = widgets.searchBox;
    m_chipAll = widgets.chipAll;
    m_chipUsb = widgets.chipUsb;
    m_chipWireless = widgets.chipWireless;
    m_footerLabel = widgets.footerLabel;
    m_clearHistoryButton = widgets.clearHistoryButton;
    disconnect(m_rangeConnection);
    m_listView = widgets.listView;
    if (m_listView) {
        // The footer follows the list's height: the bar shows only while rows overflow.
        m_rangeConnection = connect(m_listView->verticalScrollBar(), &QScrollBar::rangeChanged,
                                    this, &SidebarList::updateDeviceListFooter);
    }
}

void SidebarList::setLegacyTable(LegacyDeviceTable *table, DeviceTablePager *pager)
{
    m_legacyTable = table;
    m_pager = pager;
}

void SidebarList::reloadDevice()
{
    if (m_flags)
        m_flags->requestListReload();
}

bool SidebarList::takeReloadRequest()
{
    return m_flags && m_flags->takeReloadRequest();
}

void SidebarList::reloadDevice_2()
{
    // The legacy table stays out of the way until the end; it is filled only without a view.
    const bool tableBranch = !m_listView && m_legacyTable;
    if (m_legacyTable)
        m_legacyTable->beginRebuild();

    const QString group =
        m_groupCombo ? m_groupCombo->currentData(Qt::UserRole).toString() : QString();
    const QString search = m_searchBox ? m_searchBox->text().trimmed() : QString();

    const QVector<DeviceRecord> records =
        m_deviceList ? m_deviceList->snapshot() : QVector<DeviceRecord>();
    const QStringList members = m_members ? m_members->memberSerials() : QStringList();
    const DeviceListRows built =
        buildDeviceListRows(records, toSet(members), group, lmc::storedDeviceNickName);

    // An offline phone leaves the wall; the members' change brings one more rebuild.
    if (m_members && !built.offlineMembers.isEmpty())
        m_members->removeDevices(built.offlineMembers);

    m_model.setDevices(built.rows);

    int online = 0;
    int offline = 0;
    for (const DeviceListEntry &entry : built.rows) {
        if (entry.status == DeviceListStatus::Online || entry.status == DeviceListStatus::Casting)
            ++online;
        else if (entry.status == DeviceListStatus::Offline)
            ++offline;
    }
    if (m_host)
        m_host->setOnlineDeviceCount(online);
    m_hiddenOfflineCount = offline;

    const QStringList ticked =
        built.offlineMembers.isEmpty() || !m_members ? members : m_members->memberSerials();
    m_model.setSelectedSerials(toSet(ticked));

    const int transport = m_connectionFilter == UsbOnly ? TransportUsb
        : m_connectionFilter == NetworkOnly             ? TransportNetwork
                                                        : DeviceFilterProxyModel::anyTransport;
    m_proxy.setFilter(search, group, transport);
    m_proxy.refilter();

    const int shown = m_proxy.rowCount();
    const QVector<DeviceListEntry> &rows = m_model.entries();
    int errors = 0;
    QVector<DeviceListEntry> filtered;
    for (int row = 0; row < shown; ++row) {
        const int source = m_proxy.mapToSource(m_proxy.index(row, 0)).row();
        if (source < 0 || source >= rows.size())
            continue;
        if (rows.at(source).status == DeviceListStatus::Error)
            ++errors;
        if (tableBranch)
            filtered << rows.at(source);
    }
    const int pageSize = shown <= longPageMaxRows ? longPageSize : shortPageSize;
    if (pageSize != m_pageSize) {
        m_pageSize = pageSize;
        m_currentPage = 1;
    }
    m_listedRowCount = qMax(shown, 0);
    m_listErrorCount = errors;
    m_groupDeviceCount = built.inGroupCount;

    bool refreshWall = true;
    if (tableBranch) {
        const LegacyDeviceTable::FillResult filled = m_legacyTable->fill(
            filtered, m_model.selectedSerials(), m_model.currentControlSerial());
        if (m_footerLabel)
            m_footerLabel->setText(deviceCountText(filled.rows, m_groupDeviceCount));
        refreshWall = filled.rowCountChanged || filled.rewritten > 0;
    }

    updateDeviceListFooter();
    followUpFooter();

    if (m_chipAll)
        m_chipAll->setChecked(m_connectionFilter == AllConnections);
    if (m_chipUsb)
        m_chipUsb->setChecked(m_connectionFilter == UsbOnly);
    if (m_chipWireless)
        m_chipWireless->setChecked(m_connectionFilter == NetworkOnly);
    if (m_host)
        m_host->refreshFleetScopeBar();

    if (m_pager)
        m_pager->followRebuild();

    recolorDeviceRows();
    if (refreshWall)
        RefreshViewList();
    if (m_legacyTable)
        m_legacyTable->endRebuild(tableBranch);
}

DeviceListEntry SidebarList::deviceRowAt(int filteredRow) const
{
    if (filteredRow < 0 || filteredRow >= m_proxy.rowCount())
        return DeviceListEntry();
    return m_model.entryAt(m_proxy.mapToSource(m_proxy.index(filteredRow, 0)).row());
}

QStringList SidebarList::selectableSerials() const
{
    QStringList serials;
    if (!m_deviceList)
        return serials;
    const int shown = m_proxy.rowCount();
    const QVector<DeviceListEntry> &rows = m_model.entries();
    QMutexLocker locker(&m_deviceList->mutex());
    for (int row = 0; row < shown; ++row) {
        const int source = m_proxy.mapToSource(m_proxy.index(row, 0)).row();
        if (source < 0 || source >= rows.size())
            continue;
        const QString &serial = rows.at(source).serial;
        const int link = m_deviceList->record(serial).linkStatus;
        if (link == LinkCasting || link == LinkOnline)
            serials << serial;
    }
    return serials;
}

void SidebarList::updateDeviceListFooter()
{
    if (!m_footerLabel)
        return;
    if (m_clearHistoryButton && m_deviceList) {
        const QVector<DeviceRecord> records = m_deviceList->snapshot();
        bool anyOffline = false;
        for (const DeviceRecord &record : records) {
            if (record.linkStatus == LinkOffline) {
                anyOffline = true;
                break;
            }
        }
        m_clearHistoryButton->setEnabled(anyOffline);
    }
    const int shown = m_proxy.rowCount();
    const int total = qMax(m_groupDeviceCount, shown);
    if (m_listView)
        updateScrollBar();
    m_footerLabel->setText(deviceCountText(shown, total));
    m_footerLabel->setToolTip(m_hiddenOfflineCount < 1
                                  ? QString()
                                  : QCoreApplication::translate(
                                      "mainwin", "已隐藏 %n 台离线设备；设备重新上线后会自动出现",
                                      nullptr, m_hiddenOfflineCount));
}

void SidebarList::updateScrollBar()
{
    QScrollBar *bar = m_listView->verticalScrollBar();
    const bool scrollable = bar->maximum() > 0;
    const QVariant active = bar->property(scrollActiveProperty);
    if (!active.isValid() || active.toBool() != scrollable) {
        bar->setProperty(scrollActiveProperty, scrollable);
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
        bar->updateGeometry();
    }
    const Qt::ScrollBarPolicy policy = scrollable ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (m_listView->verticalScrollBarPolicy() != policy)
        m_listView->setVerticalScrollBarPolicy(policy);
    fitSidebarNameColumn();
    followUpNameColumn();
}

void SidebarList::fitSidebarNameColumn()
{
    if (!m_listView || !m_listView->viewport())
        return;
    const int width = qMax(minNameColumnWidth,
                           m_listView->viewport()->width() - m_listView->columnWidth(checkColumn)
                               - m_listView->columnWidth(stateColumn));
    if (m_listView->columnWidth(nameColumn) != width)
        m_listView->setColumnWidth(nameColumn, width);
}

void SidebarList::recolorDeviceRows()
{
    if (m_listView) {
        if (m_listView->viewport())
            m_listView->viewport()->update();
    } else if (m_legacyTable) {
        m_legacyTable->recolorDeviceRows();
    }
}

void SidebarList::setConnectionFilter(int filter)
{
    m_connectionFilter = filter == UsbOnly || filter == NetworkOnly ? filter : AllConnections;
}

void SidebarList::RefreshViewList()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, "RefreshViewList", Qt::QueuedConnection);
        return;
    }
    if (m_host) {
        m_host->syncCanvasModel();
        m_host->scheduleCanvasLayout();
    }
}

void SidebarList::followUpFooter()
{
    // After the view has laid out its rows; a burst of rebuilds needs only one.
    if (m_footerFollowUpPending)
        return;
    m_footerFollowUpPending = true;
    QTimer::singleShot(0, this, [this] {
        m_footerFollowUpPending = false;
        updateDeviceListFooter();
    });
}

void SidebarList::followUpNameColumn()
{
    // The name column follows the scroll bar's appearance, which is settled only later.
    if (m_nameColumnFollowUpPending)
        return;
    m_nameColumnFollowUpPending = true;
    QTimer::singleShot(0, this, [this] {
        m_nameColumnFollowUpPending = false;
        fitSidebarNameColumn();
    });
}

QString deviceCountText(int shown, int total)
{
    const int s = qMax(shown, 0);
    const int t = qMax(total, s);
    if (s == t)
        return QCoreApplication::translate("DeviceCountText", "共 %n 台", nullptr, t);
    return QCoreApplication::translate("DeviceCountText", "显示 %1/%n 台", nullptr, t).arg(s);
}
