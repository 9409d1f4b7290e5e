#pragma once

#include "views/videoform.h"
#include "widgets/vxwin2.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class DeviceList;
class DeviceOperationScheduler;
class FlowLayout;
class GroupManager;
class QLabel;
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
// device list on the left, and the device wall on the right. It owns the roster files, the
// single device window and the search pop-up. It is not shown by the constructor.
//
// The roster's and the wall's handlers reach the sidebar through the signals below; tool
// windows that are not there yet leave their buttons doing nothing.
class mainwin : public vxWin2
{
    Q_OBJECT

public:
    static constexpr int cardSizeMin = 84;
    static constexpr int cardSizeMax = 260;
    static constexpr int formWidthMin = 480;
    static constexpr int formWidthMax = 1080;
    static constexpr int formWidthDefault = 480;
    static constexpr int quickButtonColumns = 3;
    static constexpr int sidebarExtraWidthPx = 28;

    explicit mainwin(QWidget *parent = nullptr);
    ~mainwin() override;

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
    ScriptRunner *scriptRunner() const { return m_scriptRunner; }
    TextDistributionDialog *textDistributionDialog() const { return m_textDistribution; }
    ScriptManagerDialog *scriptManagerDialog() const { return m_scriptManager; }

public Q_SLOTS:
    // Collapses or expands the sidebar; the wall follows on the next pass of the event loop.
    void setSidebarVisible(bool visible);
    // The Select All key outside the search box.
    void on_pushButton_selectAll_clicked();

Q_SIGNALS:
    // After a sidebar collapse or expansion, on the next pass of the event loop: the name
    // column, the wall's count text and its layout follow.
    void sidebarLayoutChanged();
    // The sidebar's select-all button, the Select All key and the clear-history button.
    void toggleSelectAllRequested();
    void selectAllRequested();
    void clearHistoryRequested();

protected:
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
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
    // Closes the other tool windows and shows this one; a null window does nothing.
    void showToolWindow(QWidget *window);
    // The text distribution and script manager windows and the script runs on the ticked
    // phones over the main window's scheduler.
    void createScriptTools();
    void openTextWindow();
    void openScriptWindow();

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
    QToolButton *m_selectAllButton = nullptr;
    QLabel *m_footerLabel = nullptr;
    QPushButton *m_clearHistoryButton = nullptr;
    WorkbenchTitleBar *m_toolBar = nullptr;
    SidebarToggleButton *m_sidebarToggle = nullptr;
    WorkbenchToolPanels *m_toolPanels = nullptr;
    // The batch tool windows; empty until their windows exist.
    QPointer<QWidget> m_pushWindow;
    QPointer<QWidget> m_scanWindow;
    QPointer<QWidget> m_adbCmdWindow;
    QPointer<QWidget> m_faultWindow;
    QPointer<QWidget> m_textWindow;
    QPointer<QWidget> m_scheduledWindow;
    QPointer<QWidget> m_scriptWindow;
    QPointer<QWidget> m_activeToolWindow;
};
