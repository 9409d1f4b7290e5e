// The main window's objects beyond its form: the roster with its polling, the wall, casting, the
// batch tool windows and the quick-command window, and the connections between them, the
// session manager, group control, the task center, the theme and the backend client.
#include "app/castsettingsreader.h"
#include "app/config.h"
#include "app/mainwin.h"
#include "app/mainwinform.h"
#include "app/uilanguage.h"
#include "app/workbenchtoolpanels.h"
#include "backend/backendclient.h"
#include "batch/devicecontrolcommands.h"
#include "batch/faultdiagnosticdialog.h"
#include "batch/scheduledrundispatcher.h"
#include "batch/scheduledtaskdialog.h"
#include "batch/scriptrunner.h"
#include "batch/taskcenter.h"
#include "batch/textdistributiondialog.h"
#include "batch/vxadbcmd.h"
#include "batch/vxpush.h"
#include "core/session/idevicemanage.h"
#include "discovery/vxscanwifi.h"
#include "roster/adbdevicetracker.h"
#include "roster/backenddevicesync.h"
#include "roster/castingcontrol.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/devicepoller.h"
#include "roster/groupactions.h"
#include "roster/groupmanager.h"
#include "roster/groupmembers.h"
#include "roster/sidebaractions.h"
#include "roster/sidebargrouptips.h"
#include "roster/sidebarlist.h"
#include "roster/sidebarlistview.h"
#include "roster/sidebarrowdelegate.h"
#include "roster/statusline.h"
#include "wall/canvasmarquee.h"
#include "wall/canvasselection.h"
#include "wall/cardorientation.h"
#include "wall/castingwalladapter.h"
#include "wall/coalescedintchange.h"
#include "wall/devicewall.h"
#include "wall/devicewindowtargeting.h"
#include "wall/fleetscopebar.h"
#include "wall/fleetscoperefresh.h"
#include "wall/groupcontroller.h"
#include "wall/maincontrolcancel.h"
#include "wall/optiontop.h"
#include "wall/wallcanvas.h"
#include "widgets/adbcommandpresets.h"
#include "widgets/flowlayout.h"
#include "widgets/vxbtnbox.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxeventfilter.h"
#include "widgets/vxinputs.h"
#include "widgets/vxpopups.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int checkColumnWidthPx = 24;
constexpr int stateColumnWidthPx = 30;

} // namespace

// Step 10: the card size goes through a coalescer: previews every 32 ms, stored once it rests.
void mainwin::createCardSizeChange()
{
    m_cardSizeChange = new CoalescedIntChange(
        m_cardSize, [this](int size) { applyCardSize(size); },
        [](int size) { Config::instance()->setViewWidth(size); }, this,
        CoalescedIntChange::kDefaultApplyMs, CoalescedIntChange::kDefaultDebounceMs,
        CoalescedIntChange::kDefaultMaxWaitMs);
}

void mainwin::applyCardSize(int size)
{
    m_cardSize = size;
    m_cardSizeCopy = size;
    if (m_canvas) {
        m_canvas->applyCardSize(size);
    }
}

// Step 10: the wall options pop-up, created without parent and kept with the floating windows,
// at the card size.
void mainwin::createWallOptions()
{
    UiLanguageChoices languages;
    languages.codes = supportedUiLanguages();
    languages.displayName = [](const QString &code) { return uiLanguageDisplayName(code); };
    languages.stored = getUiLanguageSetting();
    languages.effective = effectiveUiLanguage();
    languages.store = [](const QString &code) { return setUiLanguageSetting(code); };
    m_wallOptions = new OptionTop(languages, nullptr);
    m_wallOptions->setGroupWidth(m_cardSize);
    m_floatingWindows.append(m_wallOptions);
}

// Step 12: the scan dialog and the ADB console, hidden, with the main window as parent.
void mainwin::createToolWindows()
{
    m_scan = new vxScanWifi(this);
    m_scan->hide();
    m_scanWindow = m_scan;
    m_floatingWindows.append(m_scan);

    m_adbCmd = new vxAdbCmd(Config::configDirPath() + QStringLiteral("/adbCmd.db"),
                            TaskCenter::instance(), this);
    m_adbCmd->hide();
    m_adbCmdWindow = m_adbCmd;
    m_floatingWindows.append(m_adbCmd);
}

// Steps 13 and 14: the quick-command window over the saved favourites and the presets, and the
// script folder.
void mainwin::createQuickCommandWindow()
{
    m_quickCommands = new vxBtnBox2(nullptr);
    m_quickCommands->init(Config::configDirPath() + QStringLiteral("/adbCmd.db"),
                          AdbCommandPresets::names(), AdbCommandPresets::commands());
    m_quickCommands->setThemeMode(WorkbenchTheme::instance()->modeName());
    m_floatingWindows.append(m_quickCommands);

    m_deviceCommands = new DeviceControlCommands(
        m_adbCmd,
        DeviceCommandHost {this, [this] { return tickedSerials(); },
                           [] { return GroupController::instance()->targetSerials(); },
                           [this](const QString &serial) {
                               QMutexLocker locker(&m_deviceList->mutex());
                               return m_deviceList->record(serial).ip;
                           }},
        this);
}

// Step 15: the batch windows with the main window as parent.
void mainwin::createBatchWindows()
{
    m_push = new vxPush(TaskCenter::instance(), this);
    m_push->setTickedSerialsSource([this] { return tickedSerials(); });
    m_push->setPushFolderSource([] { return Config::instance()->pushFilePath(); });
    m_pushWindow = m_push;
    m_floatingWindows.append(m_push);
    m_push->hide();

    m_fault = new FaultDiagnosticDialog(
        TaskCenter::instance(), [this] { return tickedSerials(); }, this);
    m_fault->hide();
    m_faultWindow = m_fault;

    m_scheduled = new ScheduledTaskDialog([this] { return tickedSerials(); }, this);
    m_scheduled->hide();
    m_scheduledWindow = m_scheduled;

    ScheduledRunDispatcher::Hooks hooks;
    hooks.consoleBusy = [this] { return m_adbCmd && m_adbCmd->isBusy(); };
    hooks.runCommand = [this](const QStringList &serials, const QString &title,
                              const QString &command) {
        if (m_adbCmd) {
            m_adbCmd->runCommand(serials, title, command, QString());
        }
    };
    hooks.distribute = [this](const QString &text, const QStringList &serials,
                              const QString &title) {
        if (m_textDistribution) {
            m_textDistribution->distribute(text, serials, title);
        }
    };
    hooks.runScript = [this](const QString &taskId, const QStringList &serials, const QString &key,
                             const QString &path) {
        if (m_scriptRunner) {
            m_scriptRunner->executeScriptTask(taskId, serials, key, path);
        }
    };
    m_scheduledRuns = new ScheduledRunDispatcher(TaskCenter::instance(), hooks, this);
}

// Step 16: a click anywhere in the window takes the focus from the search box. The filter sits
// on the application, since a press on a child that takes it never reaches the window itself.
void mainwin::installSearchFocusFilter()
{
    m_searchFocusFilter = new vxEventFilter(this);
    m_searchFocusFilter->filterFunction = [this](QObject *watched, QEvent *event) {
        return onWindowEvent(watched, event);
    };
    qApp->installEventFilter(m_searchFocusFilter);
}

// Step 17: the roster's flags, its listing and probes, its polling and tracking, and the list
// and status line over it.
void mainwin::createRoster()
{
    m_members = groupMembersOf(GroupController::instance());
    m_discovery = new DeviceDiscovery(m_deviceList.get(), &m_rosterFlags,
                                      lmc::IDeviceManage::instance(), this);
    m_poller = new DevicePoller(this);
    connect(m_poller, &DevicePoller::deviceListText, m_discovery,
            &DeviceDiscovery::onDeviceListText);
    m_tracker = new AdbDeviceTracker(this);
    m_sidebarList =
        new SidebarList(m_deviceList.get(), &m_rosterFlags, m_members.get(), this, this);
    m_statusLine = new StatusLine(m_deviceList.get(), m_members.get(), this, m_sidebarList, this);
    m_backendSync =
        new BackendDeviceSync(BackendClient::instance(), m_deviceList.get(), m_discovery, this);
    connect(m_discovery, &DeviceDiscovery::reportRequested, m_backendSync,
            &BackendDeviceSync::syncDeviceToBackend);

    m_pollTimer.setInterval(pollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, m_poller, &DevicePoller::pollAdbDevices);
}

// Step 18: the wall over group control, its canvas on the scroll area, and casting.
void mainwin::createWall()
{
    GroupController *group = GroupController::instance();
    lmc::IDeviceManage *sessions = lmc::IDeviceManage::instance();
    m_wall = new DeviceWall(
        sessions, m_deviceList.get(), group,
        [this](const QString &serial) {
            if (m_casting) {
                m_casting->connectDevice(serial);
            }
        },
        [this] { m_rosterFlags.requestReload(); }, this);
    m_canvas = new WallCanvas(m_wall, &group->cards(), ui->scrollArea, ui->widget_viewPane,
                              m_canvasLayout, sessions, m_cardSize, this);
    m_canvas->setCardSizeChange(m_cardSizeChange);
    m_canvas->setLandscape(m_horizontalCards);
    m_canvas->installViewportWatcher();
    // Reads the stored orientation and gives it to the wall.
    m_orientation = new CardOrientation(m_canvas, group, this);

    m_castingWall = std::make_unique<CastingWallAdapter>(m_wall, group);
    m_castingWall->setDeviceWindow(m_deviceWindow.data());
    m_casting =
        new CastingControl(m_deviceList.get(), &m_rosterFlags, m_castingWall.get(), sessions, this);
    m_casting->setSettingsReader([] { return castSettingsFrom(Config::instance()); });
    m_casting->setAutoStartReader([] { return Config::instance()->autoStartCast(); });
    m_casting->followListing(m_discovery);
    m_casting->setListModel(m_sidebarList->model());
    connect(m_casting, &CastingControl::statusLineRefreshRequested, this,
            &mainwin::updateBottomInfo);
    connect(m_casting, &CastingControl::deviceRowsRepaintRequested, m_sidebarList,
            &SidebarList::recolorDeviceRows);
    connect(m_casting, &CastingControl::deviceRowsRepaintRequested, this,
            &mainwin::followCurrentControl);

    m_targeting = new DeviceWindowTargeting(group, m_deviceList.get(), sessions, this);
    m_targeting->followSidebar(m_sidebarList);
}

// The wall keeps the current-control phone for the cards it binds later.
void mainwin::followCurrentControl()
{
    if (m_canvas && m_casting) {
        m_canvas->setCurrentControlSerial(m_casting->currentControlSerial());
    }
}

// Step 19: the wall's scope bar above the wall, and the card orientation it switches.
void mainwin::installFleetScopeBar()
{
    m_scopeBar = new FleetScopeBar(this);
    // The bar shortens its texts on a narrow wall; it never widens the window.
    m_scopeBar->setSizePolicy(QSizePolicy::Ignored, m_scopeBar->sizePolicy().verticalPolicy());
    ui->verticalLayout_3->insertWidget(0, m_scopeBar);
    m_scopeBar->setCanvasInfo(0, QString(), m_cardSize);
    m_scopeBar->setHorizontal(m_orientation->isLandscape());

    connect(m_orientation, &CardOrientation::landscapeChanged, m_scopeBar,
            &FleetScopeBar::setHorizontal);
    connect(m_scopeBar, &FleetScopeBar::horizontalRequested, m_orientation,
            &CardOrientation::requestHorizontal);
    connect(m_scopeBar, &FleetScopeBar::startCastingRequested, m_casting,
            &CastingControl::startCastingCanvasSelection);
    connect(m_scopeBar, &FleetScopeBar::stopCastingRequested, m_casting,
            &CastingControl::stopCastingCanvasSelection);
    connect(m_scopeBar, &FleetScopeBar::smallWindowControlToggled, this, [this](bool on) {
        Config::instance()->setSmallWindowControl(on);
        m_canvas->applySmallWindowControl(Config::instance()->smallWindowControl());
        updateBottomInfo();
    });
    connect(m_scopeBar, &FleetScopeBar::canvasSizeChanged, m_canvas,
            &WallCanvas::setCanvasCardSize);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, [this] { refreshFleetScopeBar(); });
    connect(ui->lineEdit_search, &QLineEdit::textChanged, this, [this] { refreshFleetScopeBar(); });
    m_scopeRefresh = std::make_unique<FleetScopeRefresh>(m_wall, lmc::IDeviceManage::instance());
    m_scopeRefresh->setScopeBar(m_scopeBar);
    m_scopeRefresh->setSources(ui->comboBox, ui->lineEdit_search, m_sidebarList);
    connectCanvasSelection();
}

// The wall's selection: the scope bar's select all, invert and clear, the count text and the
// empty state.
void mainwin::connectCanvasSelection()
{
    m_selection = new CanvasSelection(m_wall, m_canvas, this);
    m_selection->setCanvasWidget(ui->widget_viewPane);
    m_selection->setScopeBar(m_scopeBar);
    m_selection->setScrollArea(ui->scrollArea);
    m_selection->setScopeRefresh([this] { refreshFleetScopeBar(); });
    m_selection->attachScopeBar(m_scopeBar);
    connect(m_canvas, &WallCanvas::layoutPassApplied, m_selection,
            &CanvasSelection::applyCanvasSelectionMarks);
}

// The rubber band and modified clicks on the wall's canvas.
void mainwin::installCanvasMarquee()
{
    m_marquee = new CanvasMarquee(ui->widget_viewPane, this);
    m_selection->attachMarquee(m_marquee);
    m_selection->applyCanvasSelectionMarks();
}

// Step 20: the list and the status line reach their widgets, and the placeholder list view shows
// the filtered list.
void mainwin::connectSidebarList()
{
    QTableView *view = m_deviceTableView;
    view->setModel(m_sidebarList->proxy());
    view->setColumnWidth(SidebarList::checkColumn, checkColumnWidthPx);
    view->setColumnHidden(1, true);
    view->horizontalHeader()->setSectionResizeMode(SidebarList::nameColumn, QHeaderView::Fixed);
    view->setColumnWidth(SidebarList::stateColumn, stateColumnWidthPx);
    view->setColumnHidden(4, true);

    SidebarListWidgets widgets;
    widgets.groupCombo = ui->comboBox;
    widgets.searchBox = ui->lineEdit_search;
    widgets.chipAll = ui->pushButton_all;
    widgets.chipUsb = ui->pushButton_usb;
    widgets.chipWireless = ui->pushButton_wireless;
    widgets.footerLabel = m_footerLabel;
    widgets.clearHistoryButton = m_clearHistoryButton;
    widgets.listView = view;
    m_sidebarList->setWidgets(widgets);
    QList<QAbstractButton *> batchButtons;
    for (QToolButton *button : qAsConst(m_batchTaskButtons)) {
        batchButtons.append(button);
    }
    m_statusLine->setWidgets(ui->label_bottom, batchButtons);
}

void mainwin::connectDeviceListView()
{
    connectSidebarActions();
}

// The sidebar's own actions: selection, chips, group combo and search, row clicks and the
// context menu, the search pop-up's pick, and the group buttons and offline history.
void mainwin::connectSidebarActions()
{
    SidebarActionContext context;
    context.roster = m_deviceList.get();
    context.flags = &m_rosterFlags;
    context.list = m_sidebarList;
    context.statusLine = m_statusLine;
    context.members = m_members.get();
    context.groups = m_groupManager;
    context.casting = m_casting;
    context.wall = m_castingWall.get();
    context.host = this;
    context.sessions = lmc::IDeviceManage::instance();
    m_groupActions = new GroupActions(context, this);
    m_sidebarActions = new SidebarActions(context, this);

    GroupActionWidgets groupWidgets;
    groupWidgets.window = this;
    groupWidgets.groupCombo = ui->comboBox;
    groupWidgets.addButton = ui->pushButton_addgroup;
    groupWidgets.deleteButton = ui->pushButton_delgroup;
    groupWidgets.renameButton = ui->pushButton_editgp;
    m_groupActions->setWidgets(groupWidgets);

    SidebarActionWidgets widgets;
    widgets.selectAllButton = m_selectAllButton;
    widgets.chipAll = ui->pushButton_all;
    widgets.chipUsb = ui->pushButton_usb;
    widgets.chipWireless = ui->pushButton_wireless;
    widgets.groupCombo = ui->comboBox;
    widgets.searchBox = ui->lineEdit_search;
    widgets.listView = m_deviceTableView;
    widgets.searchPopup = m_searchPopup;
    m_sidebarActions->setWidgets(widgets);
    m_sidebarActions->setGroupActions(m_groupActions);

    connect(this, &mainwin::selectAllRequested, m_sidebarActions, &SidebarActions::selectAllOnline);
    connect(this, &mainwin::clearHistoryRequested, m_groupActions,
            &GroupActions::clearOfflineHistory);
    connect(ui->comboBox, &vxComboBox::aboutToShowPopup, this, [this] {
        m_groupManager->refreshCombo();
        updateGroupActionState();
    });
    updateGroupActionState();
    m_targeting->setCastingOpener(
        [this](const QString &serial) { m_sidebarActions->openDeviceWindowIfCasting(serial); });
    connectSidebarView();
}

// The sidebar view's check gestures tick and untick phones; the group buttons show their tips at
// once; the chips carry the theme's transport icons.
void mainwin::connectSidebarView()
{
    if (auto *view = qobject_cast<DeviceSidebarView *>(m_deviceTableView)) {
        view->setCheckCallback([this](const QStringList &serials, bool checked) {
            m_casting->onSidebarChecksChanged(serials, checked);
        });
    }
    installSidebarGroupTips(
        this, {ui->pushButton_addgroup, ui->pushButton_delgroup, ui->pushButton_editgp});
    updateConnectionFilterIcons();
}

// Step 22: the tracker runs the configured adb; it starts on the first pass of the event loop.
void mainwin::startDeviceTracking()
{
    m_tracker->setAdbPath(Config::instance()->adbPath());
    m_tracker->setDevicesChangedCallback(
        [this] { m_poller->scheduleDevicePoll(DevicePoller::trackerPollDelayMs); });
    m_tracker->setLogCallback([](const QString &line) { qWarning().noquote() << line; });
    QTimer::singleShot(0, m_tracker, &AdbDeviceTracker::start);
}

void mainwin::connectSessions()
{
    lmc::IDeviceManage *sessions = lmc::IDeviceManage::instance();
    connect(sessions, &lmc::IDeviceManage::deviceConnected, m_casting,
            &CastingControl::onDeviceConnected);
    connect(sessions, &lmc::IDeviceManage::deviceDisconnected, m_casting,
            &CastingControl::onDeviceDisconnected);
    connect(sessions, &lmc::IDeviceManage::deviceDisconnected, this,
            &mainwin::followCurrentControl);
}

void mainwin::connectGroupControl()
{
    GroupController *group = GroupController::instance();
    connect(group, &GroupController::deviceCountChanged, m_sidebarActions,
            &SidebarActions::onMembersChanged);
    connect(group, &GroupController::deviceCountChanged, m_push, &vxPush::refreshDevices);
}

void mainwin::connectTaskCenter()
{
    connect(TaskCenter::instance(), &TaskCenter::changed, this, &mainwin::updateBottomInfo);
    connectScriptRuns();
}

// The script runs answer the task center's retry and cancel themselves; they act on the ticked
// phones.
void mainwin::connectScriptRuns()
{
    m_scriptRunner->setTickedSerialsSource([this] { return tickedSerials(); });
}

void mainwin::connectTheme()
{
    WorkbenchTheme *theme = WorkbenchTheme::instance();
    connect(theme, &WorkbenchTheme::themeChanged, this, &mainwin::restyleFloatingWindows,
            Qt::QueuedConnection);
    connect(
        theme, &WorkbenchTheme::themeChanged, m_sidebarList,
        [this] { m_sidebarList->recolorDeviceRows(); }, Qt::QueuedConnection);
    connect(theme, &WorkbenchTheme::themeChanged, this, &mainwin::updateConnectionFilterIcons);
    connect(theme, &WorkbenchTheme::persistenceError, this,
            [](const QString &message) { QToolTip::showText(QCursor::pos(), message); });
}

// The wall options' switches: automatic start, card size, device window width and orientation.
void mainwin::connectWallOptions()
{
    connect(m_wallOptions, &OptionTop::autoStartCastChanged, this, [this](bool on) {
        if (on) {
            m_casting->autoStartCheckedDevices();
        }
        updateBottomInfo();
    });
    connect(m_wallOptions, &OptionTop::gpWidthChange, m_canvas, &WallCanvas::setCanvasCardSize);
    connect(m_wallOptions, &OptionTop::formWidthChange, this,
            [this](int width) { m_pendingFormWidth = clampFormWidth(width); });
    connect(m_wallOptions, &OptionTop::setAutoHV, m_orientation,
            &CardOrientation::followFormOrientation);
}

void mainwin::connectWallCanvas()
{
    connect(qApp, &QApplication::focusChanged, this, [this] { scheduleCanvasLayout(); });
    QScrollBar *bar = ui->scrollArea->verticalScrollBar();
    connect(bar, &QAbstractSlider::valueChanged, this, [this] { scheduleCanvasLayout(); });
    connect(bar, &QAbstractSlider::rangeChanged, this, [this] { scheduleCanvasLayout(); });

    connect(m_canvas, &WallCanvas::filesDropped, m_push, &vxPush::addDroppedFiles);
    connect(m_canvas, &WallCanvas::removeRequested, m_casting, &CastingControl::removeFromWall);
    connect(m_canvas, &WallCanvas::controlRequested, m_casting,
            &CastingControl::setCurrentControlDevice);
    connect(m_canvas, &WallCanvas::mainControlRequested, m_casting,
            &CastingControl::setMainControlDevice);
    connect(m_canvas, &WallCanvas::wallReordered, this, &mainwin::RefreshViewList);
    connect(m_canvas, &WallCanvas::openFormRequested, m_sidebarActions,
            &SidebarActions::openDeviceWindowIfCasting);
    connect(m_canvas, &WallCanvas::orientationToggleRequested, m_orientation,
            &CardOrientation::toggleCardOrientation);
    connectCanvasSelectRequests();
}

void mainwin::connectDeviceWindow()
{
    VideoForm *form = m_deviceWindow.data();
    connect(form, &VideoForm::formClose, m_casting, &CastingControl::closeDeviceWindowFor);
    connect(form, &VideoForm::dropFiles, m_push, &vxPush::addDroppedFiles);
    connect(form, &VideoForm::mainControlRequested, m_casting,
            &CastingControl::setMainControlDevice);
    connect(form, &VideoForm::mainControlCancelled, this, [this](const QString &serial) {
        const MainControlCancel cancel(
            GroupController::instance(), [this] { return m_casting->mainControlSerial(); },
            [this](const QString &main) { m_casting->setMainControlDevice(main); });
        cancel.onMainControlCancelled(serial);
    });
    connect(form, &VideoForm::nextDevice, m_targeting, &DeviceWindowTargeting::nextCastingDevice);
    connect(form, &VideoForm::preDevice, m_targeting,
            &DeviceWindowTargeting::previousCastingDevice);
    connect(form, &VideoForm::hvChange, m_orientation, &CardOrientation::followDeviceOrientation);
}

void mainwin::connectBatchWindows()
{
    connect(m_push, &vxPush::showRequested, this, [this] {
        m_push->refreshDevices();
        showToolWindow(m_push);
    });
    connect(m_scheduled, &ScheduledTaskDialog::executeRequested, m_scheduledRuns,
            &ScheduledRunDispatcher::dispatch);
    connect(m_adbCmd, &vxAdbCmd::busyChanged, m_scheduledRuns,
            &ScheduledRunDispatcher::onConsoleBusyChanged);
    connect(m_quickCommands, &vxBtnBox2::btnClick, m_deviceCommands,
            &DeviceControlCommands::runDeviceCommand, Qt::DirectConnection);
    connect(m_quickCommands, &vxBtnBox2::btnClick2, m_deviceCommands,
            &DeviceControlCommands::runDeviceCommand, Qt::DirectConnection);
    connectTextDistribution();
}

void mainwin::connectTextDistribution()
{
    m_textDistribution->setTickedSerialsSource([this] { return tickedSerials(); });
}

// A wireless scan's findings bring a listing 200 ms later.
void mainwin::connectScanWindow()
{
    connect(m_scan, &vxScanWifi::deviceDiscovered, m_poller, &DevicePoller::onScanDeviceDiscovered);
    connect(m_scan, &vxScanWifi::scanFinished, m_poller, &DevicePoller::onScanFinished);
}

void mainwin::connectBackend()
{
    connect(BackendClient::instance(), &BackendClient::snapshotResyncRequested, m_backendSync,
            &BackendDeviceSync::syncDevicesToBackend);
}

QStringList mainwin::tickedSerials() const
{
    return m_members ? m_members->memberSerials() : QStringList();
}

void mainwin::refreshFleetScopeBar()
{
    if (m_scopeRefresh) {
        m_scopeRefresh->refreshFleetScopeBar();
    }
}

void mainwin::syncCanvasModel()
{
    if (m_wall) {
        m_wall->syncCanvasModel();
    }
}

void mainwin::scheduleCanvasLayout()
{
    if (m_canvas) {
        m_canvas->scheduleCanvasLayout();
    }
}

void mainwin::setSelectedDeviceCount(int count)
{
    if (m_toolPanels) {
        m_toolPanels->setSelectedDeviceCount(count);
    }
}

void mainwin::setOnlineDeviceCount(int count)
{
    BackendClient::instance()->setOnlineDeviceCount(count);
}

int mainwin::activeTaskCount() const
{
    return TaskCenter::instance()->activeTaskCount();
}

void mainwin::reloadDevice()
{
    m_rosterFlags.requestListReload();
}

void mainwin::reloadDevice_2()
{
    m_sidebarList->reloadDevice_2();
    if (m_sidebarActions) {
        m_sidebarActions->updateSelectAllButton();
    }
    emit deviceListRebuilt();
}

void mainwin::RefreshViewList()
{
    m_sidebarList->RefreshViewList();
}

void mainwin::updateBottomInfo()
{
    m_statusLine->updateBottomInfo();
}

void mainwin::updateGroupActionState()
{
    if (m_groupActions) {
        m_groupActions->updateGroupActionState();
    }
}

void mainwin::openDeviceWindow(const QString &serial)
{
    if (m_targeting) {
        m_targeting->openDeviceWindow(serial);
    }
}

// A card's own selection click.
void mainwin::connectCanvasSelectRequests()
{
    connect(m_canvas, &WallCanvas::canvasSelectRequested, m_selection,
            &CanvasSelection::onCanvasCardClicked);
    m_selection->setEmptyStateLabel(m_canvasEmptyState);
}

bool mainwin::isSidebarVisible() const
{
    return !ui->widget_2->isHidden();
}

QStringList mainwin::commandPresetKeys() const
{
    return AdbCommandPresets::names();
}

QStringList mainwin::commandPresetCommands() const
{
    return AdbCommandPresets::commands();
}

void mainwin::runPresetCommand(const QString &key, const QString &command)
{
    if (m_deviceCommands) {
        m_deviceCommands->runPresetCommand(key, command);
    }
}

void mainwin::updateConnectionFilterIcons()
{
    ::updateConnectionFilterIcons(ui->pushButton_usb, ui->pushButton_wireless,
                                  WorkbenchTheme::instance()->mode() == WorkbenchTheme::Dark);
}

void mainwin::fitSidebarNameColumn()
{
    if (m_sidebarList) {
        m_sidebarList->fitSidebarNameColumn();
    }
}

void mainwin::updateCanvasCountText()
{
    if (m_selection) {
        m_selection->updateCanvasCountText();
    }
}

void mainwin::closeDrawers()
{
    if (m_toolPanels) {
        m_toolPanels->closeDrawers();
    }
}
