#include "app/mainwin.h"

#include "app/applog.h"
#include "app/config.h"
#include "app/mainwinform.h"
#include "app/workbenchtitlebar.h"
#include "app/workbenchtoolpanels.h"
#include "batch/deviceoperationscheduler.h"
#include "batch/scriptmanagerdialog.h"
#include "batch/scriptrunner.h"
#include "batch/taskcenter.h"
#include "batch/textdistributiondialog.h"
#include "core/session/idevicemanage.h"
#include "roster/adbdevicetracker.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "roster/groupactions.h"
#include "roster/groupmanager.h"
#include "roster/groupmembers.h"
#include "roster/sidebaractions.h"
#include "roster/sidebarlist.h"
#include "roster/sidebarlistview.h"
#include "roster/statusline.h"
#include "views/videoform.h"
#include "wall/canvasmarquee.h"
#include "wall/canvasselection.h"
#include "wall/castingwalladapter.h"
#include "wall/devicewindowtargeting.h"
#include "wall/fleetscopebar.h"
#include "wall/fleetscoperefresh.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "widgets/flowlayout.h"
#include "widgets/iconhelper.h"
#include "widgets/namedlabel.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxeventfilter.h"
#include "widgets/vxinputs.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxnotewin.h"
#include "widgets/vxpopups.h"
#include "widgets/winbuttons.h"
#include "widgets/workbenchtheme.h"
#include <QApplication>
#include <QDebug>

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<mainwin> processMainWindow;

const QString viewHorizontalKey = QStringLiteral("mainviewhorizontal");
const QString formWidthKey = QStringLiteral("indepformwidth");
constexpr int horizontalSpacingPx = 8;
constexpr int canvasSpacingPx = 2;
constexpr int schedulerMaxConcurrent = 6;
constexpr int schedulerMaxPerDevice = 1;
constexpr int groupGlyphPointSize = 12;
constexpr ushort glyphAddGroup = 0xF0FE;
constexpr ushort glyphDeleteGroup = 0xF1F8;
constexpr ushort glyphRenameGroup = 0xF14B;
const QSize emptyStateMinimum(280, 96);
constexpr int quickSectionMargins[4] = {8, 6, 8, 8};
constexpr int quickSectionSpacingPx = 6;
constexpr int quickButtonMinimumHeightPx = 42;
constexpr int groupHeaderHeightPx = 30;
constexpr int groupHeaderSideMarginPx = 10;
constexpr int chipRowTopMarginPx = 4;
constexpr int chipRowSpacingPx = 4;
constexpr int chipMinimumHeightPx = 28;
constexpr int dividerMinimumHeightPx = 18;
constexpr int footerHeightPx = 32;
constexpr int footerSideMarginPx = 8;
constexpr int footerSpacingPx = 8;
constexpr int titleRowHeightPx = 44;
constexpr int checkColumnWidthPx = 24;
constexpr int stateColumnWidthPx = 30;
constexpr int deviceRowHeightPx = 40;
constexpr int deviceListColumns = 5;

} // namespace

mainwin *mainwin::instance()
{
    return processMainWindow.data();
}

int mainwin::clampCardSize(int width)
{
    return std::clamp(width, cardSizeMin, cardSizeMax);
}

int mainwin::clampFormWidth(int width)
{
    return std::clamp(width, formWidthMin, formWidthMax);
}

int mainwin::sidebarWidthFor(int currentMinimum, int widestButton)
{
    return std::max(currentMinimum, quickButtonColumns * widestButton + sidebarExtraWidthPx);
}

mainwin::mainwin(QWidget *parent, UiTickJobs::Clock tickClock)
    : vxWin2(parent)
    , ui(std::make_unique<Ui::mainwin>())
    , m_tickJobs(std::move(tickClock))
{
    setContentsMargins(0, 0, 0, 0);
    setBackgroundColor(QColor(255, 255, 255, 255));
    setProperty("workbenchWindow", true);

    ui->setupUi(this);
    ui->horizontalLayout_4->setSpacing(horizontalSpacingPx);
    m_scheduler = new DeviceOperationScheduler(this);
    m_scheduler->setLimits(schedulerMaxConcurrent, schedulerMaxPerDevice);

    m_deviceWindow = new VideoForm(nullptr);
    m_deviceWindow->hide();
    GroupController::instance()->setDeviceWindow(m_deviceWindow.data());

    ui->widget_winbtns->setHeaderType(WinButtons::MainHeader, tr("Vellora"), QString());
    ui->frame2->hide();
    ui->widget_bottom->hide();
    ui->label_bottom->show();

    processMainWindow = this;
    setNoteAnchor(this);

    m_searchPopup = new vxPopList(nullptr);
    m_floatingWindows.append(m_searchPopup);

    readCardSettings();
    createWallOptions();
    createCardSizeChange();
    setUpGroupButtons();
    createToolWindows();
    createQuickCommandWindow();
    createBatchWindows();
    installSearchFocusFilter();
    createScriptTools();

    m_deviceList = std::make_unique<DeviceList>(Config::configDirPath() + "/dlist.db");
    m_deviceList->load();
    m_groupManager = new GroupManager(m_deviceList.get(), Config::configDirPath() + "/gpdata.db",
                                      ui->comboBox, this);
    m_groupManager->refreshCombo();
    createRoster();
    updateGroupActionState();

    m_canvasLayout = new FlowLayout(ui->widget_viewPane, 0, canvasSpacingPx, canvasSpacingPx);
    ui->widget_viewPane->setContentsMargins(0, 0, 0, 0);
    createWall();

    installFleetScopeBar();
    installCanvasMarquee();
    createCanvasEmptyState();
    buildWorkbenchSidebar();
    installToolPanels();

    setContentsMargins(0, 0, 0, 0);
    installDeviceListView();
    connectSidebarList();
    connectDeviceListView();
    for (QWidget *widget :
         {ui->widget_btnleft, ui->widget_bottom, ui->widget_topBar,
          static_cast<QWidget *>(ui->label_bottom), static_cast<QWidget *>(ui->label),
          static_cast<QWidget *>(ui->frame2), static_cast<QWidget *>(ui->frame1),
          static_cast<QWidget *>(ui->tableWidget), static_cast<QWidget *>(ui->scrollArea)}) {
        widget->setStyleSheet(QString());
    }

    m_connectionFilter = 0;
    ui->pushButton_all->setChecked(true);
    ui->pushButton_usb->setChecked(false);
    ui->pushButton_wireless->setChecked(false);
    ui->pushButton_quickCmd->hide();
    startDeviceTracking();
    refreshFleetScopeBar();
    reloadDevice();

    connectSessions();
    connectGroupControl();
    connectTaskCenter();
    connectTheme();
    connectWallOptions();
    connectWallCanvas();
    connectDeviceWindow();
    connectBatchWindows();
    connectScanWindow();
    connectBackend();
    addTickJobs();
}

mainwin::~mainwin()
{
    releaseSessionsAtExit();
    // Nothing of group control, the session manager or the theme reaches the window any more,
    // and the objects that lean on the members below go first.
    disconnect(GroupController::instance(), nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(WorkbenchTheme::instance(), nullptr, this, nullptr);
    disconnect(lmc::IDeviceManage::instance(), nullptr, this, nullptr);
    disconnect(TaskCenter::instance(), nullptr, this, nullptr);
    qApp->removeEventFilter(m_searchFocusFilter);
    delete m_marquee;
    m_marquee = nullptr;
    delete m_selection;
    m_selection = nullptr;
    delete m_targeting;
    m_targeting = nullptr;
    delete m_sidebarActions;
    m_sidebarActions = nullptr;
    delete m_groupActions;
    m_groupActions = nullptr;
    delete m_casting;
    m_casting = nullptr;
    if (m_canvas) {
        m_canvas->close();
    }
    delete m_canvas;
    m_canvas = nullptr;
    for (QWidget *window : toolWindows()) {
        delete window;
    }
    m_push = nullptr;
    m_scan = nullptr;
    m_adbCmd = nullptr;
    m_fault = nullptr;
    m_scheduled = nullptr;
    m_textDistribution = nullptr;
    m_scriptManager = nullptr;
    delete m_statusLine;
    m_statusLine = nullptr;
    delete m_sidebarList;
    m_sidebarList = nullptr;
    for (const QPointer<QWidget> &window : qAsConst(m_floatingWindows)) {
        if (window) {
            window->close();
            delete window.data();
        }
    }
    if (m_deviceWindow) {
        m_deviceWindow->close();
        delete m_deviceWindow.data();
    }
    qCDebug(lcApp) << "结束";
    m_pollTimer.stop();
    m_tearingDown = true;
    close();
}

void mainwin::readCardSettings()
{
    Config *config = Config::instance();
    m_horizontalCards = lmc::settingFlag(config->newSetting(viewHorizontalKey, false), false);
    m_cardSize = clampCardSize(config->viewWidth());
    m_cardSizeCopy = m_cardSize;
    config->setViewWidth(m_cardSize);

    const int formWidth =
        clampFormWidth(config->newSetting(formWidthKey, formWidthDefault).toInt());
    m_appliedFormWidth = formWidth;
    m_pendingFormWidth = formWidth;
    config->setNewSetting(formWidthKey, formWidth);
    m_deviceWindow->setFormWidth(formWidth);
}

void mainwin::setUpGroupButtons()
{
    const struct
    {
        vxBtn4 *button;
        ushort glyph;
        QString tip;
    } buttons[] = {
        {ui->pushButton_addgroup, glyphAddGroup, tr("新增分组")},
        {ui->pushButton_delgroup, glyphDeleteGroup, tr("删除当前分组")},
        {ui->pushButton_editgp, glyphRenameGroup, tr("重命名当前分组")},
    };
    for (const auto &entry : buttons) {
        entry.button->setText(QString());
        IconHelper::instance()->setIcon(entry.button, QChar(entry.glyph), groupGlyphPointSize);
        entry.button->setToolTip(entry.tip);
        entry.button->setAccessibleName(entry.tip);
    }
}

void mainwin::createCanvasEmptyState()
{
    QWidget *viewport = ui->scrollArea->viewport();
    m_canvasEmptyState = new QLabel(viewport);
    m_canvasEmptyState->setObjectName(QStringLiteral("canvasEmptyState"));
    m_canvasEmptyState->setAlignment(Qt::AlignCenter);
    m_canvasEmptyState->setWordWrap(true);
    m_canvasEmptyState->setText(tr("暂无在线设备\n请展开左侧栏选择设备，或点击“扫描设备”"));
    m_canvasEmptyState->setAccessibleName(tr("投屏画布为空，请先连接或勾选设备"));
    m_canvasEmptyState->setMinimumSize(emptyStateMinimum);
    m_canvasEmptyState->hide();
    m_canvasEmptyState->raise();
    viewport->installEventFilter(this);
}

// Until the wall's own count update runs, the empty wall shows the label centred.
void mainwin::placeCanvasEmptyState()
{
    if (m_selection) {
        updateCanvasCountText();
        return;
    }
    if (!m_canvasEmptyState || !m_canvasLayout) {
        return;
    }
    if (m_canvasLayout->count() > 0) {
        m_canvasEmptyState->hide();
        return;
    }
    const QRect area = ui->scrollArea->viewport()->rect();
    const QSize size = m_canvasEmptyState->sizeHint().expandedTo(emptyStateMinimum);
    m_canvasEmptyState->setGeometry(
        QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    m_canvasEmptyState->show();
    m_canvasEmptyState->raise();
}

bool mainwin::eventFilter(QObject *watched, QEvent *event)
{
    if (m_canvasEmptyState && watched == m_canvasEmptyState->parentWidget()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        placeCanvasEmptyState();
    }
    return vxWin2::eventFilter(watched, event);
}

QToolButton *mainwin::makeQuickButton(QWidget *grid, const QString &text, int row, int column,
                                      std::function<void()> action, int columnSpan)
{
    auto *button = new QToolButton(grid);
    button->setObjectName(QStringLiteral("deviceQuickButton"));
    button->setText(text);
    button->setMinimumHeight(quickButtonMinimumHeightPx);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setEnabled(true);
    connect(button, &QToolButton::clicked, this, [action] { action(); });
    static_cast<QGridLayout *>(grid->layout())->addWidget(button, row, column, 1, columnSpan);
    return button;
}

void mainwin::buildQuickSection()
{
    auto *section = new QWidget(ui->widget_2);
    section->setObjectName(QStringLiteral("deviceQuickSection"));
    auto *sectionLayout = new QVBoxLayout(section);
    sectionLayout->setContentsMargins(quickSectionMargins[0], quickSectionMargins[1],
                                      quickSectionMargins[2], quickSectionMargins[3]);
    sectionLayout->setSpacing(quickSectionSpacingPx);

    auto *header = new QWidget(section);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(namedLabel(tr("批量任务"), "deviceSectionTitle", header));
    headerLayout->addStretch();
    headerLayout->addWidget(namedLabel(tr("作用于已选设备"), "deviceSectionMeta", header));
    sectionLayout->addWidget(header);

    auto *grid = new QWidget(section);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(quickSectionSpacingPx);
    gridLayout->setVerticalSpacing(quickSectionSpacingPx);
    sectionLayout->addWidget(grid);

    m_batchTaskButtons = {
        makeQuickButton(grid, tr("发送文件"), 0, 0, [this] { openPushWindow(false); }),
        makeQuickButton(grid, tr("安装 APK"), 0, 1, [this] { openPushWindow(true); }),
        makeQuickButton(grid, tr("故障检测"), 0, 2, [this] { openFaultWindow(); }),
        makeQuickButton(grid, tr("文本分发"), 1, 0, [this] { openTextWindow(); }),
        makeQuickButton(grid, tr("定时任务"), 1, 1, [this] { openScheduledWindow(); }),
    };
    QToolButton *scripts = makeQuickButton(grid, tr("脚本"), 1, 2, [this] { openScriptWindow(); });
    scripts->setAccessibleName(tr("脚本"));
    scripts->setToolTip(tr("打开脚本管理与执行窗口"));
    QToolButton *scan = makeQuickButton(
        grid, tr("扫描设备"), 2, 0, [this] { openScanWindow(); }, quickButtonColumns);
    scan->setAccessibleName(tr("扫描设备"));
    scan->setToolTip(tr("扫描可连接的设备，无需先勾选设备"));

    int widest = 0;
    for (QToolButton *button : m_batchTaskButtons + QList<QToolButton *> {scripts}) {
        widest = std::max(widest, button->sizeHint().width());
    }
    const int width = sidebarWidthFor(ui->widget_2->minimumWidth(), widest);
    ui->widget_2->setMinimumWidth(width);
    ui->widget_2->setMaximumWidth(width);

    ui->verticalLayout->insertWidget(0, section);

    auto *groupHeader = new QWidget(ui->widget_2);
    groupHeader->setObjectName(QStringLiteral("deviceGroupHeader"));
    groupHeader->setFixedHeight(groupHeaderHeightPx);
    auto *groupLayout = new QHBoxLayout(groupHeader);
    groupLayout->setContentsMargins(groupHeaderSideMarginPx, 0, groupHeaderSideMarginPx, 0);
    groupLayout->addWidget(namedLabel(tr("设备列表"), "deviceSectionTitle", groupHeader));
    groupLayout->addStretch();
    ui->verticalLayout->insertWidget(1, groupHeader);
}

void mainwin::addFilterDivider(QHBoxLayout *row)
{
    auto *divider = new QFrame(ui->widget_2);
    divider->setObjectName(QStringLiteral("deviceFilterDivider"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedWidth(1);
    divider->setMinimumHeight(dividerMinimumHeightPx);
    row->addWidget(divider);
}

void mainwin::buildChipRow()
{
    for (QWidget *chip : {ui->pushButton_all, ui->pushButton_usb, ui->pushButton_wireless}) {
        ui->horizontalLayout_search->removeWidget(chip);
    }
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, chipRowTopMarginPx, 0, 0);
    row->setSpacing(chipRowSpacingPx);

    m_selectAllButton = new QToolButton(ui->widget_2);
    m_selectAllButton->setObjectName(QStringLiteral("deviceSelectAllButton"));
    m_selectAllButton->setText(tr("全选"));
    m_selectAllButton->setAccessibleName(tr("全选当前筛选结果里的在线设备"));
    m_selectAllButton->setFocusPolicy(Qt::StrongFocus);
    m_selectAllButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_selectAllButton->setStyleSheet(QStringLiteral("QToolButton { padding:0 4px; }"));
    m_selectAllButton->setMinimumHeight(chipMinimumHeightPx);
    m_selectAllButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_selectAllButton, &QToolButton::clicked, this, &mainwin::toggleSelectAllRequested);
    row->addWidget(m_selectAllButton);
    addFilterDivider(row);
    row->addWidget(ui->pushButton_all);
    addFilterDivider(row);
    row->addWidget(ui->pushButton_usb);
    row->addWidget(ui->pushButton_wireless);

    ui->pushButton_all->setText(tr("全部"));
    // The transport names read the same in every language.
    ui->pushButton_usb->setText(QStringLiteral("USB"));
    ui->pushButton_wireless->setText(QStringLiteral("OTG"));
    for (QPushButton *chip : {static_cast<QPushButton *>(ui->pushButton_all),
                              static_cast<QPushButton *>(ui->pushButton_usb),
                              static_cast<QPushButton *>(ui->pushButton_wireless)}) {
        chip->setStyleSheet(QString());
        chip->setCheckable(true);
        chip->setMinimumHeight(chipMinimumHeightPx);
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    ui->verticalLayout_5->addLayout(row);
}

void mainwin::buildFooter()
{
    auto *footer = new QWidget(ui->frame1);
    footer->setObjectName(QStringLiteral("deviceListFooterBar"));
    footer->setFixedHeight(footerHeightPx);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(footerSideMarginPx, 0, footerSideMarginPx, 0);
    layout->setSpacing(footerSpacingPx);

    m_footerLabel = new QLabel(tr("%n 台设备", nullptr, 0), footer);
    m_footerLabel->setObjectName(QStringLiteral("deviceListFooter"));
    m_footerLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_footerLabel, 1);

    m_clearHistoryButton = new QPushButton(tr("清空历史设备"), footer);
    m_clearHistoryButton->setObjectName(QStringLiteral("clearHistoryButton"));
    m_clearHistoryButton->setCursor(Qt::PointingHandCursor);
    const QString note = tr("仅删除当前离线的历史设备，在线设备不会受影响");
    m_clearHistoryButton->setToolTip(note);
    m_clearHistoryButton->setAccessibleDescription(note);
    m_clearHistoryButton->setAccessibleName(tr("清空历史设备"));
    connect(m_clearHistoryButton, &QPushButton::clicked, this, &mainwin::clearHistoryRequested);
    layout->addWidget(m_clearHistoryButton);
    ui->verticalLayout_2->insertWidget(1, footer);
}

void mainwin::installShortcuts()
{
    auto *find = new QShortcut(QKeySequence::Find, this);
    find->setObjectName(QStringLiteral("focusDeviceSearch"));
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        if (ui->widget_2->isHidden()) {
            setSidebarVisible(true);
        }
        ui->lineEdit_search->setFocus(Qt::ShortcutFocusReason);
        ui->lineEdit_search->selectAll();
    });
    auto *selectAll = new QShortcut(QKeySequence::SelectAll, this);
    selectAll->setObjectName(QStringLiteral("selectOnlineDevices"));
    selectAll->setContext(Qt::WindowShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] {
        if (!ui->lineEdit_search->hasFocus()) {
            on_pushButton_selectAll_clicked();
        }
    });
}

void mainwin::buildWorkbenchSidebar()
{
    ui->widget_top2->hide();
    ui->label->hide();
    ui->label_2->hide();
    buildQuickSection();
    ui->lineEdit_search->setPlaceholderText(tr("搜索名称、编号或序列号"));
    ui->lineEdit_search->setStyleSheet(QString());
    ui->comboBox->setAccessibleName(tr("设备分组"));
    ui->comboBox->setStyleSheet(QString());
    for (QWidget *button :
         {ui->pushButton_addgroup, ui->pushButton_delgroup, ui->pushButton_editgp}) {
        button->setStyleSheet(QString());
    }
    buildChipRow();
    buildFooter();
    installShortcuts();
    ui->widget_2->setProperty("workbenchSidebar", true);
    ui->pushButton_all->setChecked(m_connectionFilter == 0);
    ui->pushButton_usb->setChecked(m_connectionFilter == 1);
    ui->pushButton_wireless->setChecked(m_connectionFilter == 2);
}

void mainwin::installToolPanels()
{
    ui->widget_top2->hide();
    ui->widget_topBar->hide();
    ui->widget_top->setFixedHeight(titleRowHeightPx);
    ui->widget_top->setAttribute(Qt::WA_StyledBackground, true);
    ui->horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    ui->widget_winbtns->hideTitle();

    m_toolPanels = new WorkbenchToolPanels(this, this);
    WorkbenchToolActions actions;
    actions.openCastSettings = [this](QAbstractButton *anchor) { openCastSettings(anchor); };
    actions.openAdbTerminal = [this](QAbstractButton *) { openAdbTerminal(); };
    actions.openAdbPresets = [this](QAbstractButton *anchor) { openQuickCommands(anchor); };
    actions.runQuickCommand = [this](const QString &command) { runCanvasQuickAction(command); };
    actions.sidebarToggled = [this](bool expanded) { setSidebarVisible(expanded); };
    m_toolPanels->install(ui->horizontalLayout_3, 0, actions);
    m_toolBar = m_toolPanels->toolBar();
    m_sidebarToggle = m_toolPanels->sidebarToggle();
    m_toolPanels->setSidebarExpanded(!ui->widget_2->isHidden());
    m_toolPanels->setSelectedDeviceCount(GroupController::instance()->memberCount());
}

void mainwin::installDeviceListView()
{
    auto *view = new DeviceSidebarView(ui->frame1);
    view->setObjectName(QStringLiteral("deviceTableView"));
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->verticalHeader()->setDefaultSectionSize(deviceRowHeightPx);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalScrollBar()->setProperty("deviceListScrollActive", false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setWordWrap(false);
    view->setMouseTracking(true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setAccessibleName(tr("设备列表"));
    view->setAccessibleDescription(
        tr("先勾选或取消一台，再按住 Shift "
           "点击另一台，将当前列表中间的设备统一勾选或取消；空格切换当前行。"));
    ui->tableWidget->setColumnCount(deviceListColumns);
    // The layout hands back the table's old item, which is ours to free.
    delete ui->verticalLayout_2->replaceWidget(ui->tableWidget, view);
    ui->tableWidget->hide();
    m_deviceTableView = view;
}

void mainwin::createScriptTools()
{
    const QString scriptFolder = Config::appDataPath() + QStringLiteral("/scripts");
    ensureDirExists(scriptFolder);

    m_textDistribution = new TextDistributionDialog(TaskCenter::instance(), this);
    m_textDistribution->hide();
    m_textWindow = m_textDistribution;
    m_scriptManager = new ScriptManagerDialog(scriptFolder, this);
    m_scriptManager->hide();
    m_scriptWindow = m_scriptManager;

    m_scriptRunner = new ScriptRunner(TaskCenter::instance(), m_scheduler, this);
    m_scriptRunner->setPushFolderSource([] { return Config::instance()->pushFilePath(); });
    connect(m_scriptManager, &ScriptManagerDialog::executeScript, m_scriptRunner,
            &ScriptRunner::runScript);
    connect(m_scriptRunner, &ScriptRunner::selectionMissing, this, [this] {
        vxMsgBox::inform(
            this, tr("运行脚本"), tr("请先选择至少一台设备。"),
            QCoreApplication::translate("vxMsgBox", QT_TRANSLATE_NOOP("vxMsgBox", "知道了")));
    });
}

void mainwin::openTextWindow()
{
    if (m_textDistribution) {
        m_textDistribution->refreshScope();
    }
    showToolWindow(m_textWindow);
}

void mainwin::openScriptWindow()
{
    if (m_toolPanels) {
        m_toolPanels->closeDrawers();
    }
    if (m_scriptManager) {
        m_scriptManager->reloadScripts();
    }
    showToolWindow(m_scriptWindow);
}

void mainwin::setSidebarVisible(bool visible)
{
    ui->widget_2->setVisible(visible);
    ui->pushButton_sideBar->setText(visible ? QStringLiteral("<") : QStringLiteral(">"));
    ui->widget_top2->hide();
    if (m_sidebarToggle) {
        m_sidebarToggle->setExpanded(visible);
    }
    ui->horizontalLayout_4->activate();
    QTimer::singleShot(0, this, [this] {
        fitSidebarNameColumn();
        updateCanvasCountText();
        scheduleCanvasLayout();
        emit sidebarLayoutChanged();
    });
}

void mainwin::on_pushButton_selectAll_clicked()
{
    emit selectAllRequested();
}

void mainwin::moveEvent(QMoveEvent *event)
{
    const QPointer<vxNoteWin> note = vxNoteWin::instance();
    if (note && note->isVisible()) {
        note->hide();
    }
    vxWin2::moveEvent(event);
}
