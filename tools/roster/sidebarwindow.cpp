#include "tools/roster/sidebarwindow.h"

#include "roster/castingcontrol.h"
#include "roster/devicefilterproxymodel.h"
#include "roster/devicelist.h"
#include "roster/devicelistmodel.h"
#include "roster/devicetablepager.h"
#include "roster/groupactions.h"
#include "roster/groupmanager.h"
#include "roster/groupmembers.h"
#include "roster/legacydevicetable.h"
#include "roster/rosterflags.h"
#include "roster/sidebaractions.h"
#include "roster/sidebargrouptips.h"
#include "roster/sidebarlist.h"
#include "roster/sidebarlistview.h"
#include "roster/sidebarrowdelegate.h"
#include "roster/statusline.h"
#include "wall/groupcontroller.h"
#include "widgets/adbcommandpresets.h"
#include "widgets/vxpopups.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int windowWidthPx = 360;
constexpr int windowHeightPx = 640;
constexpr int chipHeightPx = 28;
constexpr int footerHeightPx = 32;
constexpr int pagerButtonWidthPx = 40;

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

bool NoSessions::connectDevice(lmc::SessionOptions params)
{
    Q_UNUSED(params)
    return false;
}

bool NoSessions::disconnectDevice(const QString &serial)
{
    Q_UNUSED(serial)
    return false;
}

void NoSessions::beginShutdown(int timeoutMs)
{
    Q_UNUSED(timeoutMs)
}

QPointer<lmc::IDevice> NoSessions::device(const QString &serial)
{
    Q_UNUSED(serial)
    return nullptr;
}

PrintingWall::PrintingWall(DeviceList *roster, GroupController *group, LinePrinter print)
    : m_roster(roster)
    , m_group(group)
    , m_print(std::move(print))
{ }

void PrintingWall::queueCastStart(const QString &serial)
{
    m_print(QStringLiteral("cast start ") + serial);
}

void PrintingWall::cancelQueuedCast(const QString &serial)
{
    m_print(QStringLiteral("cast cancel ") + serial);
}

QStringList PrintingWall::withLink(const QStringList &serials, const QList<int> &links) const
{
    QStringList result;
    for (const QString &serial : serials) {
        const QString trimmed = serial.trimmed();
        if (!trimmed.isEmpty() && links.contains(m_roster->linkStatus(trimmed)))
            result << trimmed;
    }
    return result;
}

QStringList PrintingWall::startableSerials(const QStringList &serials) const
{
    return withLink(serials, {LinkOnline});
}

QStringList PrintingWall::stoppableSerials(const QStringList &serials) const
{
    return withLink(serials, {LinkConnecting, LinkCasting});
}

QStringList PrintingWall::memberSerials() const
{
    return m_group->memberSerials();
}

void PrintingWall::addMembers(const QStringList &serials)
{
    m_group->addDevices(serials);
}

void PrintingWall::removeMembers(const QStringList &serials)
{
    m_group->removeDevices(serials);
}

PrintingHost::PrintingHost(LinePrinter print)
    : m_print(std::move(print))
{ }

void PrintingHost::openDeviceWindow(const QString &serial)
{
    m_print(QStringLiteral("open window ") + serial);
}

QStringList PrintingHost::commandPresetKeys() const
{
    return AdbCommandPresets::names();
}

QStringList PrintingHost::commandPresetCommands() const
{
    return AdbCommandPresets::commands();
}

void PrintingHost::runPresetCommand(const QString &key, const QString &command)
{
    // Joined rather than formatted: the command may hold place markers.
    m_print(QStringList {QStringLiteral("preset"), key, command}.join(QLatin1Char(' ')));
}

SidebarWindow::SidebarWindow(DeviceList *roster, RosterFlags *flags, const QString &groupFile,
                             LinePrinter print, ListKind listKind)
    : m_roster(roster)
    , m_flags(flags)
    , m_print(std::move(print))
    , m_listKind(listKind)
{
    m_group = std::make_unique<GroupController>(&m_sessions);
    m_members = groupMembersOf(m_group.get());
    m_wall = std::make_unique<PrintingWall>(roster, m_group.get(), m_print);
    m_host = std::make_unique<PrintingHost>(m_print);
    m_casting = std::make_unique<CastingControl>(roster, flags, m_wall.get(), &m_sessions);
    m_casting->setAutoStartReader([] { return false; });

    buildWidgets();

    m_list = std::make_unique<SidebarList>(roster, flags, m_members.get(), m_host.get());
    m_statusLine =
        std::make_unique<StatusLine>(roster, m_members.get(), m_host.get(), m_list.get());
    m_groups = std::make_unique<GroupManager>(roster, groupFile, m_combo);
    m_casting->setListModel(m_list->model());

    SidebarActionContext context;
    context.roster = roster;
    context.flags = flags;
    context.list = m_list.get();
    context.statusLine = m_statusLine.get();
    context.members = m_members.get();
    context.groups = m_groups.get();
    context.casting = m_casting.get();
    context.wall = m_wall.get();
    context.host = m_host.get();
    context.sessions = &m_sessions;
    m_groupActions = std::make_unique<GroupActions>(context);
    m_actions = std::make_unique<SidebarActions>(context);

    if (m_view) {
        m_view->setModel(m_list->proxy());
        m_view->setCheckCallback([this](const QStringList &serials, bool checked) {
            m_casting->onSidebarChecksChanged(serials, checked);
        });
    }
    buildLegacyTable();

    SidebarListWidgets listWidgets;
    listWidgets.groupCombo = m_combo;
    listWidgets.searchBox = m_search;
    listWidgets.chipAll = m_chipAll;
    listWidgets.chipUsb = m_chipUsb;
    listWidgets.chipWireless = m_chipWireless;
    listWidgets.footerLabel = m_footer;
    listWidgets.clearHistoryButton = m_clearHistory;
    listWidgets.listView = m_view;
    m_list->setWidgets(listWidgets);
    m_statusLine->setWidgets(m_status, {});

    m_groups->refreshCombo();
    GroupActionWidgets groupWidgets;
    groupWidgets.window = this;
    groupWidgets.groupCombo = m_combo;
    groupWidgets.addButton = m_addGroup;
    groupWidgets.deleteButton = m_deleteGroup;
    groupWidgets.renameButton = m_renameGroup;
    m_groupActions->setWidgets(groupWidgets);
    installSidebarGroupTips(this, {m_addGroup, m_deleteGroup, m_renameGroup});

    SidebarActionWidgets widgets;
    widgets.selectAllButton = m_selectAll;
    widgets.chipAll = m_chipAll;
    widgets.chipUsb = m_chipUsb;
    widgets.chipWireless = m_chipWireless;
    widgets.groupCombo = m_combo;
    widgets.searchBox = m_search;
    widgets.listView = m_view;
    widgets.searchPopup = m_searchPopup.get();
    m_actions->setWidgets(widgets);
    m_actions->setGroupActions(m_groupActions.get());

    connect(m_group.get(), &GroupController::deviceCountChanged, m_actions.get(),
            &SidebarActions::onMembersChanged);
    connect(m_clearHistory, &QPushButton::clicked, m_groupActions.get(),
            &GroupActions::clearOfflineHistory);
    connect(m_casting.get(), &CastingControl::deviceRowsRepaintRequested, m_list.get(),
            &SidebarList::recolorDeviceRows);
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, m_actions.get(), &SidebarActions::focusDeviceSearch);
    auto *selectAll = new QShortcut(QKeySequence::SelectAll, this);
    connect(selectAll, &QShortcut::activated, m_actions.get(),
            &SidebarActions::selectOnlineDevices);

    m_list->reloadDevice();
    m_pager->changePage(DeviceTablePager::Apply, false);
    m_listClock.start();
    m_comboClock.start();
    m_statusClock.start();
    connect(&m_tick, &QTimer::timeout, this, [this] { onTick(); });
    m_tick.start(uiTickMs);
}

SidebarWindow::~SidebarWindow()
{
    // The handlers go before the widgets they hold.
    m_tick.stop();
    m_actions.reset();
    m_groupActions.reset();
}

void SidebarWindow::buildWidgets()
{
    setWindowTitle(m_listKind == ListKind::LegacyTable ? QStringLiteral("vantu-roster --legacy")
                                                       : QStringLiteral("vantu-roster --sidebar"));
    resize(windowWidthPx, windowHeightPx);
    auto *layout = new QVBoxLayout(this);

    auto *groupRow = new QHBoxLayout;
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("comboBox"));
    m_addGroup = new QPushButton(QStringLiteral("+"), this);
    m_addGroup->setObjectName(QStringLiteral("pushButton_addgroup"));
    m_deleteGroup = new QPushButton(QStringLiteral("-"), this);
    m_deleteGroup->setObjectName(QStringLiteral("pushButton_delgroup"));
    m_renameGroup = new QPushButton(u("✎"), this);
    m_renameGroup->setObjectName(QStringLiteral("pushButton_editgp"));
    groupRow->addWidget(m_combo, 1);
    for (QPushButton *button : {m_addGroup, m_deleteGroup, m_renameGroup}) {
        button->setFixedWidth(chipHeightPx);
        groupRow->addWidget(button);
    }
    layout->addLayout(groupRow);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lineEdit_search"));
    m_search->setPlaceholderText(u("搜索名称、编号或序列号"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search);

    auto *chipRow = new QHBoxLayout;
    chipRow->setContentsMargins(0, 4, 0, 0);
    chipRow->setSpacing(4);
    m_selectAll = new QToolButton(this);
    m_selectAll->setObjectName(QStringLiteral("deviceSelectAllButton"));
    m_selectAll->setText(u("全选"));
    m_selectAll->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_selectAll->setMinimumHeight(chipHeightPx);
    m_selectAll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chipRow->addWidget(m_selectAll);
    addFilterDivider(chipRow, this);
    m_chipAll = new QPushButton(u("全部"), this);
    m_chipAll->setObjectName(QStringLiteral("pushButton_all"));
    m_chipUsb = new QPushButton(QStringLiteral("USB"), this);
    m_chipUsb->setObjectName(QStringLiteral("pushButton_usb"));
    m_chipWireless = new QPushButton(QStringLiteral("OTG"), this);
    m_chipWireless->setObjectName(QStringLiteral("pushButton_wireless"));
    for (QPushButton *chip : {m_chipAll, m_chipUsb, m_chipWireless}) {
        chip->setCheckable(true);
        chip->setMinimumHeight(chipHeightPx);
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        chipRow->addWidget(chip);
        if (chip == m_chipAll)
            addFilterDivider(chipRow, this);
    }
    m_chipAll->setChecked(true);
    installConnectionFilterIcons(m_chipUsb, m_chipWireless);
    layout->addLayout(chipRow);

    // The legacy table's pager, in a top bar that only the legacy list shows.
    m_pagerBar = new QWidget(this);
    m_pagerBar->setObjectName(QStringLiteral("widget_topBar"));
    auto *pagerRow = new QHBoxLayout(m_pagerBar);
    pagerRow->setContentsMargins(0, 0, 0, 0);
    m_previousPage = new QPushButton(QStringLiteral("<"), m_pagerBar);
    m_previousPage->setObjectName(QStringLiteral("pushButton_previous"));
    m_currentPage = new QPushButton(QStringLiteral("1"), m_pagerBar);
    m_currentPage->setObjectName(QStringLiteral("pushButton_current"));
    m_nextPage = new QPushButton(QStringLiteral(">"), m_pagerBar);
    m_nextPage->setObjectName(QStringLiteral("pushButton_next"));
    pagerRow->addStretch(1);
    for (QPushButton *button : {m_previousPage, m_currentPage, m_nextPage}) {
        button->setFixedWidth(pagerButtonWidthPx);
        pagerRow->addWidget(button);
    }
    layout->addWidget(m_pagerBar);

    // The legacy table is always made; the sidebar's view takes its place unless it is asked for.
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    layout->addWidget(m_table, 1);
    if (m_listKind == ListKind::SidebarView) {
        m_view = new DeviceSidebarView(this);
        delete layout->replaceWidget(m_table, m_view);
        m_table->hide();
        m_pagerBar->hide();
    }

    auto *footerBar = new QWidget(this);
    footerBar->setObjectName(QStringLiteral("deviceListFooterBar"));
    footerBar->setFixedHeight(footerHeightPx);
    auto *footerRow = new QHBoxLayout(footerBar);
    footerRow->setContentsMargins(8, 0, 8, 0);
    footerRow->setSpacing(8);
    m_footer = new QLabel(u("0 台设备"), footerBar);
    m_footer->setObjectName(QStringLiteral("deviceListFooter"));
    m_footer->setAlignment(Qt::AlignCenter);
    footerRow->addWidget(m_footer, 1);
    m_clearHistory = new QPushButton(u("清空历史设备"), footerBar);
    m_clearHistory->setObjectName(QStringLiteral("clearHistoryButton"));
    m_clearHistory->setCursor(Qt::PointingHandCursor);
    footerRow->addWidget(m_clearHistory);
    layout->addWidget(footerBar);

    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    m_searchPopup = std::make_unique<vxPopList>();
    m_searchPopup->hide();
}

void SidebarWindow::buildLegacyTable()
{
    m_legacyTable = std::make_unique<LegacyDeviceTable>(m_table, m_list.get(), m_roster,
                                                        m_members.get(), &m_sessions);
    LegacyTableActions actions;
    actions.addDevices = [this](const QStringList &serials) { m_members->addDevices(serials); };
    actions.addDevice = [this](const QString &serial) { m_members->addDevices({serial}); };
    actions.removeDevice = [this](const QString &serial) { m_members->removeDevices({serial}); };
    actions.updateDevices = [this](const QStringList &added, const QStringList &removed) {
        m_members->updateDevices(added, removed);
    };
    actions.queueCastStart = [this](const QString &serial) { m_wall->queueCastStart(serial); };
    actions.setCurrentControlDevice = [this](const QString &serial) {
        m_casting->setCurrentControlDevice(serial);
    };
    actions.openDeviceWindow = [this](const QString &serial) { m_host->openDeviceWindow(serial); };
    actions.closeDeviceWindowFor = [this](const QString &serial) {
        m_casting->closeDeviceWindowFor(serial);
    };
    actions.buildCheckedDevicesMenu = [this](QMenu *menu) {
        m_groupActions->buildCheckedDevicesMenu(menu);
    };
    m_legacyTable->setActions(actions);

    m_pager = std::make_unique<DeviceTablePager>(m_list.get());
    m_pager->setButtons(m_previousPage, m_currentPage, m_nextPage);
    m_pager->setMenuParent(m_table);
    m_pager->setRelayoutRequest([this] { m_print(QStringLiteral("wall relayout")); });
    m_list->setLegacyTable(m_legacyTable.get(), m_pager.get());
}

void SidebarWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (m_list)
            m_list->fitSidebarNameColumn();
    });
}

void SidebarWindow::onTick()
{
    if (m_statusClock.elapsed() >= statusLineIntervalMs) {
        m_statusClock.restart();
        m_statusLine->updateBottomInfo();
    }
    if (m_flags->groupComboDirty() && m_comboClock.elapsed() >= groupComboIntervalMs) {
        m_comboClock.restart();
        m_flags->setGroupComboDirty(false);
        m_groups->refreshCombo();
        m_groupActions->updateGroupActionState();
    }
    if (m_listClock.elapsed() < listRebuildIntervalMs)
        return;
    m_listClock.restart();
    if (!m_list->takeReloadRequest())
        return;
    m_list->reloadDevice_2();
    m_actions->updateSelectAllButton();
    m_statusLine->updateBottomInfo();
    printList();
}

void SidebarWindow::printList()
{
    m_print(QStringLiteral("status: ") + m_status->text());
    m_print(QStringLiteral("footer: ") + m_footer->text());
    m_print(QStringLiteral("footer tip: ") + m_footer->toolTip());
    m_print(QStringLiteral("select all: ") + m_selectAll->text() + QStringLiteral(" (")
            + m_selectAll->toolTip() + QLatin1Char(')'));
    if (m_listKind == ListKind::LegacyTable)
        m_print(QStringLiteral("table: %1 rows").arg(m_table->rowCount()));
    for (int row = 0; row < m_list->proxy()->rowCount(); ++row) {
        const DeviceListEntry entry = m_list->deviceRowAt(row);
        m_print(QStringList {DeviceFilterProxyModel::numberText(entry.displayIndex),
                             DeviceListModel::displayName(entry),
                             DeviceListModel::statusText(entry.status)}
                    .join(QLatin1Char(' ')));
    }
}
