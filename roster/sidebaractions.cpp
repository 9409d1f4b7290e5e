#include "roster/sidebaractions.h"

#include "core/session/idevicemanage.h"
#include "roster/castingcontrol.h"
#include "roster/castingwall.h"
#include "roster/devicelist.h"
#include "roster/devicelistmodel.h"
#include "roster/groupactions.h"
#include "roster/groupmembers.h"
#include "roster/rosterflags.h"
#include "roster/sidebarlist.h"
#include "roster/statusline.h"
#include "widgets/vxpopups.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMutexLocker>
#include <QSet>

namespace {
Q_LOGGING_CATEGORY(sidebarLog, "vantu.roster.sidebar", QtWarningMsg)

// A search pop-up entry: the name and the serial, joined by this run of spaces.
const QString searchResultSeparator = QStringLiteral("        ");

} // namespace

SidebarActions::SidebarActions(const SidebarActionContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{ }

void SidebarActions::setWidgets(const SidebarActionWidgets &widgets)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();

    m_selectAllButton = widgets.selectAllButton;
    m_chipAll = widgets.chipAll;
    m_chipUsb = widgets.chipUsb;
    m_chipWireless = widgets.chipWireless;
    m_groupCombo = widgets.groupCombo;
    m_searchBox = widgets.searchBox;
    m_listView = widgets.listView;
    m_searchPopup = widgets.searchPopup;

    if (m_selectAllButton)
        m_connections << connect(m_selectAllButton, &QAbstractButton::clicked, this,
                                 &SidebarActions::toggleSelectAllDevices);
    const QList<QPair<QAbstractButton *, int>> chips {{m_chipAll, SidebarList::AllConnections},
                                                      {m_chipUsb, SidebarList::UsbOnly},
                                                      {m_chipWireless, SidebarList::NetworkOnly}};
    for (const auto &chip : chips) {
        if (!chip.first)
            continue;
        const int filter = chip.second;
        m_connections << connect(chip.first, &QAbstractButton::clicked, this,
                                 [this, filter] { setConnectionFilter(filter); });
    }
    if (m_groupCombo)
        m_connections << connect(m_groupCombo, QOverload<int>::of(&QComboBox::currentIndexChanged),
                                 this, &SidebarActions::onGroupComboIndexChanged);
    if (m_searchBox) {
        m_connections << connect(m_searchBox, &QLineEdit::textChanged, this,
                                 &SidebarActions::onSearchTextChanged);
        m_connections << connect(qApp, &QApplication::focusChanged, this,
                                 &SidebarActions::onFocusChanged);
    }
    if (m_listView) {
        m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
        m_connections << connect(m_listView, &QAbstractItemView::clicked, this,
                                 &SidebarActions::onRowClicked);
        m_connections << connect(m_listView, &QAbstractItemView::doubleClicked, this,
                                 &SidebarActions::onRowDoubleClicked);
        m_connections << connect(m_listView, &QWidget::customContextMenuRequested, this,
                                 &SidebarActions::showSidebarMenu);
    }
    if (m_searchPopup)
        m_connections << connect(m_searchPopup, &vxPopList::itemClick, this,
                                 &SidebarActions::selectSearchResult);
    updateSelectAllButton();
}

void SidebarActions::setGroupActions(GroupActions *actions)
{
    if (m_groupActions)
        disconnect(m_groupActions, nullptr, this, nullptr);
    m_groupActions = actions;
    if (m_groupActions)
        connect(m_groupActions, &GroupActions::checkedDevicesMoved, this,
                &SidebarActions::updateSelectAllButton);
}

lmc::IDeviceManage *SidebarActions::sessions() const
{
    return m_context.sessions ? m_context.sessions : lmc::IDeviceManage::instance();
}

void SidebarActions::afterSelectionChange()
{
    if (m_context.flags)
        m_context.flags->requestListReload();
    if (m_context.list)
        m_context.list->RefreshViewList();
    updateSelectAllButton();
}

void SidebarActions::toggleSelectAllDevices()
{
    if (!m_context.list || !m_context.members)
        return;
    const QStringList serials = m_context.list->selectableSerials();
    if (serials.isEmpty())
        return;
    bool allTicked = true;
    for (const QString &serial : serials) {
        if (!m_context.members->containsDevice(serial)) {
            allTicked = false;
            break;
        }
    }
    if (allTicked) {
        m_context.members->removeDevices(serials);
    } else {
        m_context.members->addDevices(serials);
        if (m_context.casting)
            m_context.casting->autoStartCheckedDevices();
    }
    afterSelectionChange();
}

void SidebarActions::selectAllOnline()
{
    if (!m_context.list || !m_context.members)
        return;
    const QStringList serials = m_context.list->selectableSerials();
    if (serials.isEmpty())
        return;
    m_context.members->addDevices(serials);
    if (m_context.casting)
        m_context.casting->autoStartCheckedDevices();
    afterSelectionChange();
}

void SidebarActions::selectOnlineDevices()
{
    // Select All inside the search box selects its text.
    if (m_searchBox && m_searchBox->hasFocus())
        return;
    selectAllOnline();
}

void SidebarActions::invertOnlineChecks()
{
    if (!m_context.list || !m_context.members)
        return;
    QStringList ticked;
    QStringList unticked;
    const QStringList serials = m_context.list->selectableSerials();
    for (const QString &serial : serials)
        (m_context.members->containsDevice(serial) ? ticked : unticked) << serial;
    if (ticked.isEmpty() && unticked.isEmpty())
        return;
    m_context.members->updateDevices(unticked, ticked);
    if (m_context.casting)
        m_context.casting->autoStartCheckedDevices();
    afterSelectionChange();
}

void SidebarActions::updateSelectAllButton()
{
    if (!m_selectAllButton)
        return;
    // Wide enough for the longer text, so that swapping the texts never moves the chips.
    const int width = m_selectAllButton->fontMetrics().horizontalAdvance(
                          QCoreApplication::translate("mainwin", "取消全选"))
        + selectAllButtonPaddingPx;
    if (m_selectAllButton->minimumWidth() != width)
        m_selectAllButton->setMinimumWidth(width);

    const QStringList serials =
        m_context.list ? m_context.list->selectableSerials() : QStringList();
    int ticked = 0;
    if (m_context.members) {
        for (const QString &serial : serials) {
            if (m_context.members->containsDevice(serial))
                ++ticked;
        }
    }
    const bool any = !serials.isEmpty();
    const bool all = any && ticked == serials.size();
    m_selectAllButton->setEnabled(any);
    m_selectAllButton->setText(all ? QCoreApplication::translate("mainwin", "取消全选")
                                   : QCoreApplication::translate("mainwin", "全选"));
    if (!any)
        m_selectAllButton->setToolTip(
            QCoreApplication::translate("mainwin", "当前没有可勾选的在线设备"));
    else if (all)
        m_selectAllButton->setToolTip(QCoreApplication::translate(
            "mainwin", "取消勾选当前筛选结果里的 %n 台设备", nullptr, int(serials.size())));
    else
        m_selectAllButton->setToolTip(QCoreApplication::translate(
            "mainwin", "勾选当前筛选结果里的 %n 台在线设备", nullptr, int(serials.size())));
}

void SidebarActions::setConnectionFilter(int filter)
{
    if (m_context.list)
        m_context.list->setConnectionFilter(filter);
    const int applied = m_context.list ? m_context.list->connectionFilter() : filter;
    // A click on the checked chip leaves it checked.
    if (m_chipAll)
        m_chipAll->setChecked(applied == SidebarList::AllConnections);
    if (m_chipUsb)
        m_chipUsb->setChecked(applied == SidebarList::UsbOnly);
    if (m_chipWireless)
        m_chipWireless->setChecked(applied == SidebarList::NetworkOnly);
    if (m_context.host)
        m_context.host->refreshFleetScopeBar();
    if (m_context.flags)
        m_context.flags->requestListReload();
}

void SidebarActions::onGroupComboIndexChanged(int index)
{
    Q_UNUSED(index)
    if (m_groupActions)
        m_groupActions->updateGroupActionState();
    if (m_groupCombo && !m_groupCombo->currentText().isEmpty() && m_context.flags)
        m_context.flags->requestListReload();
}

void SidebarActions::onSearchTextChanged(const QString &text)
{
    Q_UNUSED(text)
    // The list follows at the next rebuild, not on every key.
    if (m_searchPopup)
        m_searchPopup->hide();
    if (m_context.flags)
        m_context.flags->requestListReload();
}

void SidebarActions::onFocusChanged(QWidget *old, QWidget *now)
{
    if (!m_searchBox || !m_searchPopup || old != m_searchBox.data() || now == m_searchPopup.data())
        return;
    qCDebug(sidebarLog) << "QLineEdit 失去焦点" << old << now << m_searchPopup.data();
    m_searchPopup->hide();
}

void SidebarActions::focusDeviceSearch()
{
    if (m_context.host && !m_context.host->isSidebarVisible())
        m_context.host->setSidebarVisible(true);
    if (!m_searchBox)
        return;
    m_searchBox->setFocus(Qt::ShortcutFocusReason);
    m_searchBox->selectAll();
}

void SidebarActions::onRowClicked(const QModelIndex &index)
{
    if (!m_context.list || !index.isValid() || index.column() == SidebarList::checkColumn)
        return;
    const DeviceListEntry row = m_context.list->deviceRowAt(index.row());
    if (!row.serial.isEmpty() && row.status == DeviceListStatus::Casting && m_context.casting)
        m_context.casting->setCurrentControlDevice(row.serial);
}

void SidebarActions::onRowDoubleClicked(const QModelIndex &index)
{
    if (!m_context.list || !index.isValid())
        return;
    const DeviceListEntry row = m_context.list->deviceRowAt(index.row());
    if (row.status == DeviceListStatus::Casting)
        openDeviceWindowIfCasting(row.serial);
}

void SidebarActions::openDeviceWindowIfCasting(const QString &serial)
{
    if (serial.isEmpty() || !m_context.roster || !m_context.host)
        return;
    lmc::IDeviceManage *manager = sessions();
    if (!manager || manager->device(serial).isNull())
        return;
    if (m_context.roster->linkStatus(serial) != LinkCasting)
        return;
    m_context.host->openDeviceWindow(serial);
}

SidebarMenuTarget SidebarActions::menuTarget(const QPoint &pos) const
{
    SidebarMenuTarget target;
    if (!m_listView)
        return target;
    target.position = pos;
    target.index = m_listView->indexAt(pos);
    if (!target.index.isValid()) {
        target.index = m_listView->currentIndex();
        if (target.index.isValid())
            target.position = m_listView->visualRect(target.index).center();
    }
    return target;
}

void SidebarActions::buildSidebarMenu(QMenu *menu, const QString &serial)
{
    if (!menu || serial.isEmpty())
        return;
    menu->setAccessibleName(QCoreApplication::translate("mainwin", "设备操作菜单"));
    connect(menu->addAction(QCoreApplication::translate("mainwin", "全选")), &QAction::triggered,
            this, &SidebarActions::selectAllOnline);
    connect(menu->addAction(QCoreApplication::translate("mainwin", "反选")), &QAction::triggered,
            this, &SidebarActions::invertOnlineChecks);

    int link = LinkOffline;
    QString ip;
    QString serialReal;
    if (m_context.roster) {
        // An unknown serial reads as an empty offline record.
        QMutexLocker locker(&m_context.roster->mutex());
        const DeviceRecord &record = m_context.roster->record(serial);
        link = record.linkStatus;
        ip = record.ip;
        serialReal = record.serialReal;
    }
    if (link != LinkCasting) {
        const QString text = link == LinkOnline
            ? QCoreApplication::translate("mainwin", "开始投屏")
            : QCoreApplication::translate("mainwin", "重新连接");
        connect(menu->addAction(text), &QAction::triggered, this, [this, serial] {
            if (m_context.members && !m_context.members->containsDevice(serial))
                m_context.members->addDevices({serial});
            if (m_context.wall)
                m_context.wall->queueCastStart(serial);
        });
    }

    if (m_groupActions)
        m_groupActions->buildCheckedDevicesMenu(menu);

    if (ip.isEmpty() && serialReal.isEmpty())
        return;
    QMenu *info = menu->addMenu(QCoreApplication::translate("mainwin", "设备信息"));
    const auto addCopy = [info](const QString &label, const QString &value) {
        QAction *action = info->addAction(GroupActions::menuText(label + value));
        QObject::connect(action, &QAction::triggered,
                         [value] { QGuiApplication::clipboard()->setText(value); });
    };
    // Not translated.
    if (!ip.isEmpty())
        addCopy(QStringLiteral("IP: "), ip);
    if (!serialReal.isEmpty())
        addCopy(QStringLiteral("Serial: "), serialReal);
}

void SidebarActions::showSidebarMenu(const QPoint &pos)
{
    if (!m_listView || !m_context.list)
        return;
    const SidebarMenuTarget target = menuTarget(pos);
    if (!target.index.isValid())
        return;
    const DeviceListEntry row = m_context.list->deviceRowAt(target.index.row());
    if (row.serial.isEmpty())
        return;

    QPointer<QMenu> menu = new QMenu(m_listView);
    buildSidebarMenu(menu, row.serial);
    applyWorkbenchMenuStyle(menu);
    menu->exec(m_listView->viewport()->mapToGlobal(target.position));
    delete menu.data();
}

void SidebarActions::selectSearchResult(const QString &text)
{
    if (!m_listView || !m_context.list)
        return;
    const QStringList parts = text.split(searchResultSeparator);
    if (parts.size() != 2)
        return;
    const QString serial = parts.at(1);
    QAbstractItemModel *model = m_listView->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (m_context.list->deviceRowAt(row).serial != serial)
            continue;
        const QModelIndex index = model->index(row, nameColumn);
        m_listView->setCurrentIndex(index);
        m_listView->scrollTo(index, QAbstractItemView::PositionAtTop);
        return;
    }
}

void SidebarActions::onMembersChanged()
{
    if (m_context.list && m_context.members) {
        const QStringList members = m_context.members->memberSerials();
        m_context.list->model()->setSelectedSerials(
            QSet<QString>(members.cbegin(), members.cend()));
    }
    if (m_context.statusLine)
        m_context.statusLine->updateBottomInfo();
    if (m_context.list)
        m_context.list->recolorDeviceRows();
    if (m_context.flags)
        m_context.flags->requestListReload();
    if (m_context.list)
        m_context.list->RefreshViewList();
}
