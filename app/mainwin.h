#pragma once

#include "app/uitickjobs.h"
#include "roster/rosterflags.h"
#include "roster/sidebaractionhost.h"
#include "views/videoform.h"
#include "widgets/vxwin2.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class AdbDeviceTracker;
class BackendDeviceSync;
class CastingControl;
class CanvasMarquee;
class CanvasSelection;
class CardOrientation;
class CastingWallAdapter;
class CoalescedIntChange;
class DeviceControlCommands;
class DeviceDiscovery;
class DeviceList;
class DeviceOperationScheduler;
class DevicePoller;
class DeviceWall;
class DeviceWindowTargeting;
class FleetScopeBar;
class FleetScopeRefresh;
class OptionTop;
class FaultDiagnosticDialog;
class GroupActions;
class FlowLayout;
class GroupManager;
class GroupMembers;
class ScheduledRunDispatcher;
class ScheduledTaskDialog;
class SidebarActions;
class SidebarList;
class StatusLine;
class WallCanvas;
class vxAdbCmd;
class vxBtnBox2;
class vxEventFilter;
class vxPush;
class vxScanWifi;
class QLabel;
class QModelIndex;
class QMoveEvent;
class QPushButton;
class QTableView;
class QToolButton;
class ScriptManagerDialog;
class ScriptRunner;
class SidebarToggleButton;
class TextDistributionDialog;
class WorkbenchTitleBar;
class WorkbenchToolPanels;
class vxPopList;

namespace Ui {
class mainwin;
}

// The workbench main window: the title row, the sidebar with the batch-task buttons and the
// device list on the left, and the device wall on the right. It owns the roster and its polling,
// the wall, the batch tool windows, the quick-command window and the search pop-up, and connects
// them to each other and to the session manager. It is not shown by the constructor;
// showWorkbench() shows it once.
//
// Handlers only raise flags; the 80 ms UI tick runs each rebuild at most once per its own
// interval (status line 1000 ms, group combo 166 ms, device list 200 ms, wall 100 ms, device
// window width 27 ms). The tick stops for good when the device shutdown starts.
class mainwin : public vxWin2, public SidebarActionHost
{
    Q_OBJECT

public:
    static constexpr int uiTickIntervalMs = 80;
    static constexpr int statusLineIntervalMs = 1000;
    static constexpr int groupComboIntervalMs = 166;
    static constexpr int deviceListIntervalMs = 200;
    static constexpr int wallLayoutIntervalMs = 100;
    static constexpr int formWidthIntervalMs = 27;
    static constexpr int pollIntervalMs = 30000;
    static constexpr int defaultWidth = 1200;
    static constexpr int defaultHeight = 1000;
    // A close request's device shutdown deadline, and the time after the start of the device
    // shutdown from which view objects still left are reported.
    static constexpr int shutdownDeadlineMs = 4000;
    static constexpr int uiCleanupTimeoutMs = 4000;

    static constexpr int cardSizeMin = 84;
    static constexpr int cardSizeMax = 260;
    static constexpr int formWidthMin = 480;
    static constexpr int formWidthMax = 1080;
    static constexpr int formWidthDefault = 480;
    static constexpr int quickButtonColumns = 3;
    static constexpr int sidebarExtraWidthPx = 28;

    // tickClock: the UI tick's monotonic clock in ms (tests step it); by default a real one.
    explicit mainwin(QWidget *parent = nullptr, UiTickJobs::Clock tickClock = UiTickJobs::Clock());
    ~mainwin() override;

    // The first show: the shutdown signals, the saved geometry, the minimum size, the timers,
    // and maximised or normal as stored ("windowStateV2/mainwinxx" missing: maximised, and the
    // key is stored as true).
    void showWorkbench();

    // The process-wide main window (set by the constructor), or null.
    static mainwin *instance();

    static int clampCardSize(int width);
    static int clampFormWidth(int width);
    // The sidebar's fixed width: max(current minimum, 3 x widest button + 28).
    static int sidebarWidthFor(int currentMinimum, int widestButton);

    Ui::mainwin *form() const { return ui.get(); }
    VideoForm *deviceWindow() const { return m_deviceWindow.data(); }
    int cardSize() const { return m_cardSize; }
    int formWidth() const { return m_appliedFormWidth; }
    DeviceList *deviceList() const { return m_deviceList.get(); }
    GroupManager *groupManager() const { return m_groupManager; }
    FlowLayout *canvasLayout() const { return m_canvasLayout; }
    QLabel *canvasEmptyState() const { return m_canvasEmptyState; }
    QTableView *deviceTableView() const { return m_deviceTableView; }
    const QList<QToolButton *> &batchTaskButtons() const { return m_batchTaskButtons; }
    WorkbenchTitleBar *titleBarWidget() const { return m_toolBar; }
    SidebarToggleButton *sidebarToggle() const { return m_sidebarToggle; }
    // The toolbar and its drawers; the wiring hands their actions over with setActions().
    WorkbenchToolPanels *toolPanels() const { return m_toolPanels; }
    DeviceOperationScheduler *scheduler() const { return m_scheduler; }
    QTimer *uiTickTimer() { return &m_uiTickTimer; }
    QTimer *pollTimer() { return &m_pollTimer; }
    RosterFlags *rosterFlags() { return &m_rosterFlags; }
    DevicePoller *devicePoller() const { return m_poller; }
    AdbDeviceTracker *deviceTracker() const { return m_tracker; }
    DeviceDiscovery *deviceDiscovery() const { return m_discovery; }
    SidebarList *sidebarList() const { return m_sidebarList; }
    StatusLine *statusLine() const { return m_statusLine; }
    SidebarActions *sidebarActions() const { return m_sidebarActions; }
    GroupActions *groupActions() const { return m_groupActions; }
    CastingControl *castingControl() const { return m_casting; }
    DeviceWall *deviceWall() const { return m_wall; }
    WallCanvas *wallCanvas() const { return m_canvas; }
    CoalescedIntChange *cardSizeChange() const { return m_cardSizeChange; }
    OptionTop *wallOptions() const { return m_wallOptions; }
    FleetScopeBar *scopeBar() const { return m_scopeBar; }
    CanvasSelection *canvasSelection() const { return m_selection; }
    CanvasMarquee *canvasMarquee() const { return m_marquee; }
    CardOrientation *cardOrientation() const { return m_orientation; }
    DeviceWindowTargeting *deviceWindowTargeting() const { return m_targeting; }
    vxPopList *searchPopup() const { return m_searchPopup; }
    vxBtnBox2 *quickCommandWindow() const { return m_quickCommands; }
    vxPush *pushWindow() const { return m_push; }
    vxScanWifi *scanWindow() const { return m_scan; }
    vxAdbCmd *adbCmdWindow() const { return m_adbCmd; }
    FaultDiagnosticDialog *faultWindow() const { return m_fault; }
    ScheduledTaskDialog *scheduledWindow() const { return m_scheduled; }
    ScheduledRunDispatcher *scheduledRuns() const { return m_scheduledRuns; }
    DeviceControlCommands *deviceCommands() const { return m_deviceCommands; }
    QWidget *activeToolWindow() const { return m_activeToolWindow.data(); }
    // The seven tool windows in the order showToolWindow walks them; missing ones are null.
    QList<QWidget *> toolWindows() const;
    int pendingFormWidth() const { return m_pendingFormWidth; }
    void setPendingFormWidth(int width) { m_pendingFormWidth = width; }
    bool isClosing() const { return m_closing; }

    // SidebarActionHost.
    void refreshFleetScopeBar() override;
    void syncCanvasModel() override;
    void scheduleCanvasLayout() override;
    void setSelectedDeviceCount(int count) override;
    void setOnlineDeviceCount(int count) override;
    int activeTaskCount() const override;
    void openDeviceWindow(const QString &serial) override;
    bool isSidebarVisible() const override;
    QStringList commandPresetKeys() const override;
    QStringList commandPresetCommands() const override;
    void runPresetCommand(const QString &key, const QString &command) override;
    ScriptRunner *scriptRunner() const { return m_scriptRunner; }
    TextDistributionDialog *textDistributionDialog() const { return m_textDistribution; }
    ScriptManagerDialog *scriptManagerDialog() const { return m_scriptManager; }

public Q_SLOTS:
    // Collapses or expands the sidebar; the wall follows on the next pass of the event loop.
    void setSidebarVisible(bool visible) override;
    // The Select All key outside the search box.
    void on_pushButton_selectAll_clicked();

    // One pass over the UI tick's jobs.
    void onUiTick();
    // Marks the device list for a rebuild at the tick's next list turn.
    void reloadDevice();
    // The rebuild itself.
    void reloadDevice_2();
    // The wall's order model follows the list, and a relayout is asked for.
    void RefreshViewList();
    void updateBottomInfo();
    // The device shutdown has begun: no casting start, poll, tracking or UI tick any more; held
    // input is released, a pending card size stored, and the window disabled.
    void onShutdownStarted();
    // The device shutdown's progress and its passed deadline, in the window title.
    void onDeviceShutdownProgress(int remaining, qlonglong elapsedMs);
    void onDeviceShutdownTimedOut(const QStringList &pendingStages);

public:
    // Once the sessions are gone: the wall's cards and the device window are deleted in time
    // slices, then done runs. Refused with a warning (done not called) while the device shutdown
    // has not finished.
    void startUiCleanup(std::function<void()> done);
    // The clean-up's progress and end: the title, the signals below, the continuation.
    void onUiCleanupProgress(int remaining, qlonglong elapsedMs, qlonglong maxSliceMs);
    void onUiCleanupFinished();
    bool isUiTimeoutReported() const { return m_uiTimeoutReported; }

public Q_SLOTS:

    // Closes the other tool windows and shows, places and activates this one; null: nothing.
    void showToolWindow(QWidget *window);
    // The tool bar's actions: the ADB console, the quick-command window and the wall options
    // under their button, and the quick actions on the wall selection.
    void openAdbTerminal();
    void openQuickCommands(QWidget *anchor);
    void openCastSettings(QWidget *anchor);
    void runCanvasQuickAction(const QString &command);

Q_SIGNALS:
    // After a sidebar collapse or expansion, on the next pass of the event loop: the name
    // column, the wall's count text and its layout follow.
    void sidebarLayoutChanged();
    // The sidebar's select-all button, the Select All key and the clear-history button.
    void toggleSelectAllRequested();
    void selectAllRequested();
    void clearHistoryRequested();
    // After every device list rebuild.
    void deviceListRebuilt();
    // The UI clean-up: its progress, objects still left 4000 ms after the device shutdown began
    // (once), and its end.
    void shutdownUiProgress(int remaining, qlonglong elapsedMs, qlonglong maxSliceMs);
    void shutdownUiTimedOut(int remaining);
    void shutdownUiFinished();

protected:
    // Refused (and the device shutdown begun) until every session has stopped.
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Construction steps of the wiring, in the order the constructor runs them.
    void createCardSizeChange();
    void createWallOptions();
    void createToolWindows();
    void createQuickCommandWindow();
    void createBatchWindows();
    void installSearchFocusFilter();
    void createRoster();
    void createWall();
    void installFleetScopeBar();
    void installCanvasMarquee();
    void connectCanvasSelection();
    void connectCanvasSelectRequests();
    void connectSidebarList();
    void startDeviceTracking();
    void connectSessions();
    void connectGroupControl();
    void connectTaskCenter();
    void connectTheme();
    void connectWallOptions();
    void connectWallCanvas();
    void connectDeviceWindow();
    void connectDeviceListView();
    void connectSidebarActions();
    void connectSidebarView();
    void connectBatchWindows();
    void connectScriptRuns();
    void connectTextDistribution();
    void connectScanWindow();
    void connectBackend();
    void addTickJobs();
    void connectShutdown();
    // Roster and wall handlers skip their work from now on, and no casting start follows.
    void setClosingAndStopCastStarts();
    void setShutdownTitle(const QString &title);
    QString shutdownTimedOutTitle(int count) const;
    // The destructor's first steps: nothing starts any more, every session still running is
    // stopped at once, a pending device list saved.
    void releaseSessionsAtExit();

    void openPushWindow(bool install);
    void openFaultWindow();
    void openTextWindow();
    void openScheduledWindow();
    void openScriptWindow();
    void openScanWindow();
    void closeDrawers();
    void updateGroupActionState();
    void updateConnectionFilterIcons();
    void updateCanvasCountText();
    void fitSidebarNameColumn();
    void restyleFloatingWindows();
    bool onWindowEvent(QObject *watched, QEvent *event);
    void applyCardSize(int size);
    void followCurrentControl();
    QStringList tickedSerials() const;

    void readCardSettings();
    void setUpGroupButtons();
    void createCanvasEmptyState();
    void placeCanvasEmptyState();
    void buildWorkbenchSidebar();
    void buildQuickSection();
    void buildChipRow();
    void buildFooter();
    void installShortcuts();
    void installToolPanels();
    void installDeviceListView();
    QToolButton *makeQuickButton(QWidget *grid, const QString &text, int row, int column,
                                 std::function<void()> action, int columnSpan = 1);
    void addFilterDivider(class QHBoxLayout *row);
    // The text distribution and script manager windows and the script runs on the ticked
    // phones over the main window's scheduler.
    void createScriptTools();

    std::unique_ptr<Ui::mainwin> ui;
    QPointer<VideoForm> m_deviceWindow;
    vxPopList *m_searchPopup = nullptr;
    QList<QPointer<QWidget>> m_floatingWindows;
    int m_cardSize = 0;
    int m_cardSizeCopy = 0;
    bool m_horizontalCards = false;
    int m_appliedFormWidth = formWidthDefault;
    int m_pendingFormWidth = formWidthDefault;
    int m_connectionFilter = 0;
    std::unique_ptr<DeviceList> m_deviceList;
    GroupManager *m_groupManager = nullptr;
    FlowLayout *m_canvasLayout = nullptr;
    QLabel *m_canvasEmptyState = nullptr;
    QTableView *m_deviceTableView = nullptr;
    DeviceOperationScheduler *m_scheduler = nullptr;
    ScriptRunner *m_scriptRunner = nullptr;
    TextDistributionDialog *m_textDistribution = nullptr;
    ScriptManagerDialog *m_scriptManager = nullptr;
    QList<QToolButton *> m_batchTaskButtons;
    // Roster, wall and batch objects.
    RosterFlags m_rosterFlags;
    std::unique_ptr<GroupMembers> m_members;
    DeviceDiscovery *m_discovery = nullptr;
    DevicePoller *m_poller = nullptr;
    AdbDeviceTracker *m_tracker = nullptr;
    SidebarList *m_sidebarList = nullptr;
    StatusLine *m_statusLine = nullptr;
    SidebarActions *m_sidebarActions = nullptr;
    GroupActions *m_groupActions = nullptr;
    DeviceWall *m_wall = nullptr;
    WallCanvas *m_canvas = nullptr;
    std::unique_ptr<CastingWallAdapter> m_castingWall;
    CastingControl *m_casting = nullptr;
    BackendDeviceSync *m_backendSync = nullptr;
    CoalescedIntChange *m_cardSizeChange = nullptr;
    OptionTop *m_wallOptions = nullptr;
    FleetScopeBar *m_scopeBar = nullptr;
    std::unique_ptr<FleetScopeRefresh> m_scopeRefresh;
    CanvasSelection *m_selection = nullptr;
    CanvasMarquee *m_marquee = nullptr;
    CardOrientation *m_orientation = nullptr;
    DeviceWindowTargeting *m_targeting = nullptr;
    vxBtnBox2 *m_quickCommands = nullptr;
    vxPush *m_push = nullptr;
    vxScanWifi *m_scan = nullptr;
    vxAdbCmd *m_adbCmd = nullptr;
    FaultDiagnosticDialog *m_fault = nullptr;
    ScheduledTaskDialog *m_scheduled = nullptr;
    ScheduledRunDispatcher *m_scheduledRuns = nullptr;
    DeviceControlCommands *m_deviceCommands = nullptr;
    vxEventFilter *m_searchFocusFilter = nullptr;
    // UI tick and poll timer.
    UiTickJobs m_tickJobs;
    QTimer m_uiTickTimer;
    QTimer m_pollTimer;
    bool m_closing = false;
    // The device shutdown's start on the tick clock (-1 before), the UI time-out report, the
    // clean-up's continuation, and the destructor's own close.
    qint64 m_shutdownStartedMs = -1;
    bool m_uiTimeoutReported = false;
    // Once the device shutdown's deadline has passed its title stays to the end (only its count
    // follows while phones are left); the progress title changes only with its count.
    bool m_shutdownTimedOutShown = false;
    int m_shutdownTitleCount = -1;
    std::function<void()> m_uiCleanupDone;
    bool m_tearingDown = false;
    QToolButton *m_selectAllButton = nullptr;
    QLabel *m_footerLabel = nullptr;
    QPushButton *m_clearHistoryButton = nullptr;
    WorkbenchTitleBar *m_toolBar = nullptr;
    SidebarToggleButton *m_sidebarToggle = nullptr;
    WorkbenchToolPanels *m_toolPanels = nullptr;
    // The seven tool windows in the order showToolWindow walks them; empty where a window does not
    // exist.
    QPointer<QWidget> m_pushWindow;
    QPointer<QWidget> m_scanWindow;
    QPointer<QWidget> m_adbCmdWindow;
    QPointer<QWidget> m_faultWindow;
    QPointer<QWidget> m_textWindow;
    QPointer<QWidget> m_scheduledWindow;
    QPointer<QWidget> m_scriptWindow;
    QPointer<QWidget> m_activeToolWindow;
};
