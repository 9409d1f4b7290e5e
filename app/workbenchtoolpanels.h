#pragma once

#include "batch/taskrecord.h"

#include <QFrame>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class BackendClient;
class QAbstractButton;
class QBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SidebarToggleButton;
class TaskCenter;
class WorkbenchTitleBar;

// What the toolbar's buttons ask the main window to do. Each may be empty; an empty one is not
// called. The anchor is the button that was clicked (or the hidden button an overflow entry
// stands for), for placing the window or pop-up that opens.
struct WorkbenchToolActions
{
    std::function<void(QAbstractButton *anchor)> openCastSettings; // the wall options pop-up
    std::function<void(QAbstractButton *anchor)> openAdbTerminal; // the ADB command console
    std::function<void(QAbstractButton *anchor)> openAdbPresets; // the quick-command window
    // A device command for the selected phones; one that begins with "confirm:" asks first.
    std::function<void(const QString &command)> runQuickCommand;
    std::function<void(bool expanded)> sidebarToggled; // shows or hides the sidebar
};

// The main window's top toolbar, which is also its title bar, and the two drawers that slide
// over the main window's right side: the task center and the account panel. The panels run
// nothing themselves: every tool button calls one of the WorkbenchToolActions. They watch the
// main window for resizes (narrow windows fold tools into the "更多" menu, the drawers follow)
// and for Esc (closes an open drawer).
//
// The toolbar and the drawers are widgets of the main window; this object only points to them.
// The task drawer follows the task center while it is open and reads a fresh copy of the tasks
// on every build; the account drawer reads the backend client's e-mail each time it opens.
// GUI thread only.
class WorkbenchToolPanels : public QObject
{
    Q_OBJECT

public:
    static constexpr int toolbarHeightPx = 43;
    static constexpr int topAreaHeightPx = 44; // the drawers start below it
    static constexpr int drawerMinWidthPx = 340;
    static constexpr int drawerMaxWidthPx = 430;
    static constexpr int drawerWidthDivisor = 3; // a third of the window's width, clamped
    static constexpr int terminalMinWindowWidthPx = 900;
    static constexpr int presetsMinWindowWidthPx = 1200;
    static constexpr int maxTaskCards = 50;
    static constexpr int rowsPerPage = 20;
    static constexpr int menuOffsetYPx = 3;
    static constexpr int appearanceGlyphPointSize = 16;
    static constexpr ushort glyphDarkMode = 0xF185; // shown while dark: a click turns it light
    static constexpr ushort glyphLightMode = 0xF186;

    // Which of the foldable tools a main window of the given width shows.
    struct ResponsiveTools
    {
        bool terminal = false;
        bool presets = false;
        bool more = false;
    };
    static ResponsiveTools responsiveToolsFor(int windowWidth);

    // Where both drawers lie in a main window of the given size: a third of the width clamped to
    // 340..430 at the right edge, below the 44-pixel top area; height 0 below a height of 45.
    static QRect drawerRect(const QSize &windowSize);

    // Pages of rowsPerPage rows for n rows, and a page clamped to the pages there are.
    static int pageCount(int rows);
    static int clampPage(int page, int rows);

    // The version the toolbar and the about card show: the application's own, trimmed, or
    // "0.0.8.0" when it has none.
    static QString displayedVersion();

    // Watches the main window (when not null).
    explicit WorkbenchToolPanels(QWidget *mainWindow, QObject *parent = nullptr);
    ~WorkbenchToolPanels() override;

    // The task center and backend client the drawers read; the process-wide ones by default.
    // Set before install().
    void setTaskCenter(TaskCenter *center);
    void setBackendClient(BackendClient *client);

    // Builds the toolbar and the drawers and inserts the toolbar into the layout at the index with
    // stretch 1. Does nothing without a main window or a layout, or when it already ran.
    void install(QBoxLayout *layout, int index, const WorkbenchToolActions &actions);
    bool isInstalled() const { return m_toolBar != nullptr; }

    // The actions can also be given, or replaced, after installation.
    void setActions(const WorkbenchToolActions &actions) { m_actions = actions; }
    const WorkbenchToolActions &actions() const { return m_actions; }

    // Hides both drawers, unchecks their buttons and forgets the active button when it is one.
    void closeDrawers();
    // The responsive tools, then both drawers at drawerRect of the main window's size.
    void updateDrawerGeometry();
    // Shows or hides the foldable tools by the main window's width.
    void updateResponsiveTools();

    // The number of selected phones (a negative one counts as 0), shown as the tasks button's
    // tool tip.
    void setSelectedDeviceCount(int count);
    int selectedDeviceCount() const { return m_selectedDeviceCount; }

    // The sidebar switch follows the sidebar without emitting anything.
    void setSidebarExpanded(bool expanded);

    WorkbenchTitleBar *toolBar() const { return m_toolBar; }
    SidebarToggleButton *sidebarToggle() const { return m_sidebarToggle; }
    QFrame *taskDrawer() const { return m_taskDrawer; }
    QFrame *accountDrawer() const { return m_accountDrawer; }
    QAbstractButton *activeButton() const { return m_activeButton; }
    // The task cards of the last build, by task id.
    const QHash<QString, QFrame *> &taskCards() const { return m_taskCards; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    // Rebuilds every task card (only while the task drawer is open).
    void rebuildTaskList();
    // Updates one card in place, or rebuilds the list when the card cannot be updated.
    void refreshTaskCard(const QString &taskId);
    // The drawer's meta line and the tasks button's text.
    void updateTaskBadge();
    // The appearance button's glyph, accessible name and tool tip for the current theme.
    void updateAppearanceButton();

private:
    QToolButton *makeToolButton(const QString &text, const char *objectName);
    void addBrand(QBoxLayout *layout);
    void addSidebarToggle(QBoxLayout *layout);
    void addToolButtons(QBoxLayout *layout);
    void runActionButton(QAbstractButton *button,
                         const std::function<void(QAbstractButton *)> &action);
    void toggleDrawer(QFrame *drawer, QAbstractButton *button);
    void setActiveButton(QAbstractButton *button);
    void showOverflowMenu();
    void showQuickCommandMenu(QAbstractButton *button);
    void toggleTheme();

    // The drawers (workbenchdrawers.cpp).
    QFrame *makeDrawerFrame(const char *objectName, const QString &accessibleName);
    QBoxLayout *addDrawerHeader(QFrame *drawer, const QString &title, const QString &meta,
                                const QString &closeAccessibleName, QLabel **metaLabel);
    QFrame *makeDrawerCard(QWidget *parent, const QString &section, const QString &body);
    QFrame *buildTaskDrawer();
    QFrame *buildAccountDrawer();
    void refreshAccountCard();
    QFrame *makeTaskCard(const TaskRecord &task, QWidget *parent);
    void fillTaskCard(QFrame *card, const TaskRecord &task);
    QWidget *makeResultArea(const TaskRecord &task, QWidget *parent);
    void showTaskDevicePage(QWidget *resultArea, const TaskRecord &task);
    void stepTaskDevicePage(QWidget *resultArea, int delta);
    void toggleTaskDeviceDetails(QWidget *resultArea, QAbstractButton *button);
    TaskCenter *taskCenter() const;

    QPointer<QWidget> m_mainWindow;
    WorkbenchTitleBar *m_toolBar = nullptr;
    QPointer<QFrame> m_taskDrawer;
    QPointer<QFrame> m_accountDrawer;
    QPointer<QAbstractButton> m_activeButton;
    QToolButton *m_tasksButton = nullptr;
    QToolButton *m_accountButton = nullptr;
    QToolButton *m_appearanceButton = nullptr;
    QToolButton *m_moreButton = nullptr;
    SidebarToggleButton *m_sidebarToggle = nullptr;
    QToolButton *m_adbTerminalButton = nullptr;
    QToolButton *m_adbPresetsButton = nullptr;
    QVBoxLayout *m_taskListLayout = nullptr;
    QLabel *m_taskMetaLabel = nullptr;
    QLabel *m_accountSection = nullptr;
    QLabel *m_accountBody = nullptr;
    QHash<QString, QFrame *> m_taskCards;
    WorkbenchToolActions m_actions;
    int m_selectedDeviceCount = 0;
    QPointer<TaskCenter> m_taskCenter;
    QPointer<BackendClient> m_backendClient;
};
