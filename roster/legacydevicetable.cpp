#include "roster/legacydevicetable.h"

#include "core/session/idevicemanage.h"
#include "roster/devicelist.h"
#include "roster/devicelistmodel.h"
#include "roster/groupmembers.h"
#include "roster/rosterlog.h"
#include "roster/sidebarlist.h"
#include "roster/sidebarrowdelegate.h"
#include "widgets/vxpopups.h"
#include "widgets/workbenchtheme.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMutexLocker>
#include <QTableWidget>

namespace {

using namespace DeviceListColumns;

constexpr Qt::ItemFlags tickableFlags =
    Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled; // 49
constexpr Qt::ItemFlags untickableFlags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable; // 17

bool isTickable(int status)
{
    return status == DeviceListStatus::Online || status == DeviceListStatus::Casting;
}

bool isDark()
{
    return WorkbenchTheme::instance()->mode() == WorkbenchTheme::Dark;
}

QString pick(bool dark, const char *light, const char *darkColor)
{
    return QLatin1String(dark ? darkColor : light);
}

// The state dot's and the status text's colours of a freshly written row.
std::pair<QString, QString> stateColors(int status, bool dark)
{
    switch (status) {
    case DeviceListStatus::Connecting:
        return {QStringLiteral("#B48435"), QStringLiteral("#8A6629")};
    case DeviceListStatus::Casting:
        if (dark)
            return {QStringLiteral("#6EA8FF"), QStringLiteral("#8CB5FF")};
        return {QStringLiteral("#438261"), QStringLiteral("#356B50")};
    case DeviceListStatus::Online:
        if (dark)
            return {QStringLiteral("#4DB68A"), QStringLiteral("#4DB68A")};
        return {QStringLiteral("#438261"), QStringLiteral("#356B50")};
    case DeviceListStatus::Error:
        if (dark)
            return {QStringLiteral("#E56B72"), QStringLiteral("#E56B72")};
        return {QStringLiteral("#B0524C"), QStringLiteral("#9A4642")};
    default:
        if (dark)
            return {QStringLiteral("#64748B"), QStringLiteral("#94A3B8")};
        return {QStringLiteral("#7B858D"), QStringLiteral("#7B858D")};
    }
}

// The same colours when a row is recoloured. Connecting and casting rows keep their own
// colours; every other state shows as online.
std::pair<QString, QString> recolorStateColors(int status, bool error, bool offline, bool dark)
{
    if (error)
        return {pick(dark, "#B0524C", "#E56B72"), pick(dark, "#9A4642", "#E56B72")};
    if (offline)
        return {pick(dark, "#7B858D", "#64748B"), pick(dark, "#7B858D", "#94A3B8")};
    if (status == DeviceListStatus::Connecting || status == DeviceListStatus::Casting)
        return stateColors(status, dark);
    return {pick(dark, "#438261", "#4DB68A"), pick(dark, "#356B50", "#4DB68A")};
}

QTableWidgetItem *itemAt(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem();
        table->setItem(row, column, item);
    }
    return item;
}

} // namespace

TableManager::TableManager(QTableWidget *table, QObject *parent)
    : QObject(parent)
    , m_table(table)
{
    if (!m_table)
        return;
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item && item->column() == checkColumn && m_checkCallback)
            m_checkCallback(item->row(), item->checkState() == Qt::Checked);
    });
}

void TableManager::initTable(int rows, int columns)
{
    if (!m_table)
        return;
    m_table->setColumnCount(columns);
    m_table->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        fillRow(row);
}

void TableManager::addRows(int n)
{
    if (!m_table || n <= 0)
        return;
    const int first = m_table->rowCount();
    m_table->setRowCount(first + n);
    for (int row = first; row < first + n; ++row)
        fillRow(row);
}

void TableManager::fillRow(int row)
{
    for (int column = 0; column < m_table->columnCount(); ++column) {
        auto *item = new QTableWidgetItem(QString());
        if (column == checkColumn) {
            item->setFlags(tickableFlags);
            item->setCheckState(Qt::Unchecked);
            item->setTextAlignment(Qt::AlignCenter);
        }
        m_table->setItem(row, column, item);
    }
}

LegacyDeviceTable::LegacyDeviceTable(QTableWidget *table, const SidebarList *list,
                                     DeviceList *roster, GroupMembers *members,
                                     lmc::IDeviceManage *sessions, QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_list(list)
    , m_roster(roster)
    , m_members(members)
    , m_fixedSessions(sessions)
    , m_followsInstance(sessions == nullptr)
    , m_manager(table)
{
    if (!m_table)
        return;
    m_table->setRowCount(0);
    m_table->setColumnCount(columns);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setMinimumSectionSize(0);
    m_table->setShowGrid(false);
    m_table->setColumnWidth(checkColumn, checkColumnWidthPx);
    m_table->setColumnHidden(numberColumn, true);
    m_table->horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    m_table->setColumnWidth(stateColumn, stateColumnWidthPx);
    m_table->setColumnHidden(transportColumn, true);
    m_table->verticalHeader()->setDefaultSectionSize(setUpRowHeightPx);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setItemDelegate(new DeviceSidebarDelegate(m_table));
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_manager.initTable(0, columns);

    connect(m_table, &QWidget::customContextMenuRequested, this,
            &LegacyDeviceTable::showDeviceTableMenu);
    m_manager.setCheckCallback(
        [this](int row, bool checked) { onTableCheckToggled(row, checked); });
    connect(m_table, &QTableWidget::cellClicked, this, &LegacyDeviceTable::onTableCellClicked);
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            &LegacyDeviceTable::onTableDoubleClicked);
    connect(
        WorkbenchTheme::instance(), &WorkbenchTheme::themeChanged, this,
        [this] { recolorDeviceRows(); }, Qt::QueuedConnection);
}

lmc::IDeviceManage *LegacyDeviceTable::sessions() const
{
    return m_followsInstance ? lmc::IDeviceManage::instance() : m_fixedSessions.data();
}

void LegacyDeviceTable::beginRebuild()
{
    if (!m_table)
        return;
    m_table->setEnabled(false);
    m_table->setUpdatesEnabled(false);
    m_signalsWereBlocked = m_table->blockSignals(true);
}

void LegacyDeviceTable::endRebuild(bool filled)
{
    if (!m_table || !filled)
        return;
    m_table->blockSignals(m_signalsWereBlocked);
    m_table->setEnabled(true);
    m_table->setUpdatesEnabled(true);
}

QString LegacyDeviceTable::statusText(int status)
{
    switch (status) {
    case DeviceListStatus::Offline:
        return QCoreApplication::translate("mainwin", "离线");
    case DeviceListStatus::Connecting:
        return QCoreApplication::translate("mainwin", "连接中");
    case DeviceListStatus::Online:
        return QCoreApplication::translate("mainwin", "在线");
    case DeviceListStatus::Casting:
        return QCoreApplication::translate("mainwin", "投屏中");
    case DeviceListStatus::Error:
        return QCoreApplication::translate("mainwin", "异常");
    default:
        return DeviceListModel::statusText(status);
    }
}

QString LegacyDeviceTable::contentKey(const DeviceListEntry &entry, bool ticked, bool current)
{
    QString meta = DeviceListModel::metaText(entry);
    if (current)
        meta += QCoreApplication::translate("mainwin", " · 当前控制");
    const bool tickable = isTickable(entry.status);
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(entry.serial, DeviceListModel::displayName(entry), meta, statusText(entry.status),
             QString::number(entry.transport),
             QString::number(tickable && ticked ? int(Qt::Checked) : int(Qt::Unchecked)),
             QString::number(tickable ? 1 : 0));
}

LegacyDeviceTable::FillResult LegacyDeviceTable::fill(const QVector<DeviceListEntry> &rows,
                                                      const QSet<QString> &ticked,
                                                      const QString &currentControl)
{
    FillResult result;
    if (!m_table)
        return result;
    const int rowsBefore = m_table->rowCount();
    for (int i = 0; i < rows.size(); ++i) {
        if (i >= m_table->rowCount())
            m_manager.addRows(growRows);
        const DeviceListEntry &entry = rows.at(i);
        const bool isTicked = ticked.contains(entry.serial);
        const bool current = !currentControl.isEmpty() && entry.serial == currentControl;
        const QString key = contentKey(entry, isTicked, current);
        QTableWidgetItem *nameItem = itemAt(m_table, i, nameColumn);
        if (nameItem->data(LegacyContentKeyRole).toString() == key)
            continue;
        writeRow(i, entry, isTicked, current, key);
        ++result.rewritten;
    }
    result.rows = rows.size();
    m_table->setRowCount(result.rows);
    result.rowCountChanged = result.rows != rowsBefore;
    return result;
}

void LegacyDeviceTable::writeRow(int row, const DeviceListEntry &entry, bool ticked, bool current,
                                 const QString &key)
{
    const bool dark = isDark();
    const QString name = DeviceListModel::displayName(entry);
    QString meta = DeviceListModel::metaText(entry);
    if (current)
        meta += QCoreApplication::translate("mainwin", " · 当前控制");
    const bool offline = entry.status == DeviceListStatus::Offline;
    const bool tickable = isTickable(entry.status);

    itemAt(m_table, row, numberColumn)->setText(QString::number(entry.displayIndex));

    QTableWidgetItem *nameItem = itemAt(m_table, row, nameColumn);
    nameItem->setText(entry.serial);
    nameItem->setToolTip(name + QLatin1Char('\n') + entry.serial);
    nameItem->setData(LegacyNameRole, name);
    nameItem->setData(LegacyMetaTextRole, meta);
    nameItem->setData(LegacyOfflineRole, offline);
    nameItem->setData(LegacyCurrentControlRole, current);
    nameItem->setData(LegacyListStatusRole, entry.status);
    nameItem->setForeground(QColor(sidebarNameColor(offline, dark)));

    itemAt(m_table, row, transportColumn)
        ->setText(entry.transport == TransportNetwork ? QStringLiteral("🌐") : QStringLiteral("🔌"));

    QTableWidgetItem *stateItem = itemAt(m_table, row, stateColumn);
    stateItem->setText(statusText(entry.status));
    const auto colors = stateColors(entry.status, dark);
    stateItem->setData(LegacyStateColorRole, colors.first);
    stateItem->setData(LegacyStatusTextColorRole, colors.second);

    QTableWidgetItem *checkItem = itemAt(m_table, row, checkColumn);
    const bool wasBlocked = m_table->blockSignals(true);
    checkItem->setFlags(tickable ? tickableFlags : untickableFlags);
    checkItem->setCheckState(tickable && ticked ? Qt::Checked : Qt::Unchecked);
    m_table->blockSignals(wasBlocked);

    m_table->setRowHeight(row, rowHeightPx);
    nameItem->setData(LegacyContentKeyRole, key);
}

void LegacyDeviceTable::recolorDeviceRows()
{
    if (!m_table || !m_list)
        return;
    const bool dark = isDark();
    const QString currentControl = m_list->model()->currentControlSerial();
    const int rows = std::min(m_list->listedRowCount(), m_table->rowCount());
    for (int row = 0; row < rows; ++row) {
        QTableWidgetItem *nameItem = m_table->item(row, nameColumn);
        QTableWidgetItem *stateItem = m_table->item(row, stateColumn);
        if (!nameItem || !stateItem)
            continue;
        const QTableWidgetItem *checkItem = m_table->item(row, checkColumn);
        const bool current = !currentControl.isEmpty() && nameItem->text() == currentControl;
        const bool checked = checkItem && checkItem->checkState() == Qt::Checked;
        const bool error = nameItem->data(LegacyListStatusRole).toInt() == DeviceListStatus::Error;
        const bool offline = nameItem->data(LegacyOfflineRole).toBool();
        const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(int(dark))
                                .arg(int(current))
                                .arg(int(checked))
                                .arg(int(error))
                                .arg(int(offline));
        if (nameItem->data(LegacyRecolorKeyRole).toString() == key)
            continue;
        const int status = error ? int(DeviceListStatus::Error)
            : offline            ? int(DeviceListStatus::Offline)
                                 : int(DeviceListStatus::Online);
        const QColor background = sidebarRowBackground(status, false, checked, current, dark);
        for (int column = 0; column < m_table->columnCount(); ++column) {
            if (QTableWidgetItem *item = m_table->item(row, column))
                item->setBackground(background);
        }
        nameItem->setData(LegacyCurrentControlRole, current);
        nameItem->setForeground(QColor(sidebarNameColor(offline, dark)));
        const auto colors =
            recolorStateColors(nameItem->data(LegacyListStatusRole).toInt(), error, offline, dark);
        stateItem->setData(LegacyStatusTextColorRole, colors.second);
        stateItem->setData(LegacyStateColorRole, colors.first);
        nameItem->setData(LegacyRecolorKeyRole, key);
    }
}

QString LegacyDeviceTable::serialAt(int row) const
{
    const QTableWidgetItem *item = m_table ? m_table->item(row, nameColumn) : nullptr;
    return item ? item->text() : QString();
}

int LegacyDeviceTable::listStatusAt(int row) const
{
    const QTableWidgetItem *item = m_table ? m_table->item(row, nameColumn) : nullptr;
    return item ? item->data(LegacyListStatusRole).toInt() : int(DeviceListStatus::Offline);
}

QStringList LegacyDeviceTable::tickableListSerials() const
{
    QStringList serials;
    if (!m_list)
        return serials;
    for (int row = 0; row < m_list->listedRowCount(); ++row) {
        const DeviceListEntry entry = m_list->deviceRowAt(row);
        if (!entry.serial.isEmpty() && isTickable(entry.status))
            serials << entry.serial;
    }
    return serials;
}

void LegacyDeviceTable::showDeviceTableMenu(const QPoint &pos)
{
    if (!m_table || !m_list)
        return;
    const int row = m_table->currentRow();
    if (row < 0 || m_list->listedRowCount() <= 0)
        return;
    const QString serial = serialAt(row);
    const int status = listStatusAt(row);

    auto *menu = new QMenu(m_table);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QCoreApplication::translate("mainwin", "全选"), this, [this] {
        const QStringList serials = tickableListSerials();
        if (!serials.isEmpty() && m_actions.addDevices)
            m_actions.addDevices(serials);
    });
    menu->addAction(QCoreApplication::translate("mainwin", "反选"), this,
                    [this] { invertOnlineChecks(); });

    const auto castStart = [this, serial] {
        if (m_members && !m_members->containsDevice(serial) && m_actions.addDevice)
            m_actions.addDevice(serial);
        if (m_actions.queueCastStart)
            m_actions.queueCastStart(serial);
    };
    if (status == DeviceListStatus::Online)
        menu->addAction(QCoreApplication::translate("mainwin", "开始投屏"), this, castStart);
    else if (status == DeviceListStatus::Offline || status == DeviceListStatus::Error)
        menu->addAction(QCoreApplication::translate("mainwin", "重新连接"), this, castStart);

    if (m_actions.buildCheckedDevicesMenu)
        m_actions.buildCheckedDevicesMenu(menu);

    QString address;
    QString realSerial;
    if (m_roster) {
        QMutexLocker locker(&m_roster->mutex());
        const DeviceRecord record = m_roster->record(serial);
        address = record.ip;
        realSerial = record.serialReal;
    }
    if (!address.isEmpty() && !realSerial.isEmpty()) {
        QMenu *info = menu->addMenu(QCoreApplication::translate("mainwin", "设备信息"));
        info->addAction(QStringLiteral("Ip: ") + address, this,
                        [address] { QGuiApplication::clipboard()->setText(address); });
        info->addAction(QStringLiteral("Serial: ") + realSerial, this,
                        [realSerial] { QGuiApplication::clipboard()->setText(realSerial); });
    }
    applyWorkbenchMenuStyle(menu);
    menu->popup(m_table->viewport()->mapToGlobal(pos));
}

void LegacyDeviceTable::invertOnlineChecks()
{
    QStringList added;
    QStringList removed;
    for (const QString &serial : tickableListSerials()) {
        if (m_members && m_members->containsDevice(serial))
            removed << serial;
        else
            added << serial;
    }
    if ((!added.isEmpty() || !removed.isEmpty()) && m_actions.updateDevices)
        m_actions.updateDevices(added, removed);
}

void LegacyDeviceTable::onTableCheckToggled(int row, bool checked)
{
    qCDebug(lcRoster) << "行号:" << row << " 选中状态:" << checked;
    const QString serial = serialAt(row);
    if (!serial.isEmpty() && isTickable(listStatusAt(row))) {
        if (checked && m_actions.addDevice)
            m_actions.addDevice(serial);
        else if (!checked && m_actions.removeDevice)
            m_actions.removeDevice(serial);
    }
    recolorDeviceRows();
}

void LegacyDeviceTable::onTableDoubleClicked(int row, int column)
{
    (void)column;
    const QString serial = serialAt(row);
    if (serial.isEmpty())
        return;
    lmc::IDeviceManage *manager = sessions();
    if (!manager || !manager->device(serial)) {
        qCDebug(lcRoster) << "尝试 连接" << serial;
        return;
    }
    qCDebug(lcRoster) << "此设备 已连接" << serial;
    bool formOpen = false;
    int link = LinkOffline;
    if (m_roster) {
        QMutexLocker locker(&m_roster->mutex());
        const DeviceRecord record = m_roster->record(serial);
        formOpen = record.formOpen;
        link = record.linkStatus;
    }
    if (formOpen) {
        if (m_actions.closeDeviceWindowFor)
            m_actions.closeDeviceWindowFor(serial);
    } else if (link == LinkCasting && m_actions.openDeviceWindow) {
        m_actions.openDeviceWindow(serial);
    }
}

void LegacyDeviceTable::onTableCellClicked(int row, int column)
{
    if (column == checkColumn || listStatusAt(row) != DeviceListStatus::Casting)
        return;
    const QString serial = serialAt(row);
    if (!serial.isEmpty() && m_actions.setCurrentControlDevice)
        m_actions.setCurrentControlDevice(serial);
}
