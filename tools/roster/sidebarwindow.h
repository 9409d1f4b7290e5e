#pragma once

#include "core/session/idevicemanage.h"
#include "roster/castingwall.h"
#include "roster/sidebaractionhost.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CastingControl;
class DeviceList;
class DeviceSidebarView;
class DeviceTablePager;
class GroupActions;
class GroupController;
class GroupManager;
class GroupMembers;
class LegacyDeviceTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class RosterFlags;
class SidebarActions;
class SidebarList;
class StatusLine;
class vxPopList;

// One output line of the tool.
using LinePrinter = std::function<void(const QString &line)>;

// A session manager without sessions: the tool never casts.
class NoSessions : public lmc::IDeviceManage
{
public:
    bool connectDevice(lmc::SessionOptions params) override;
    bool disconnectDevice(const QString &serial) override;
    void disconnectAllDevices() override { }
    void beginShutdown(int timeoutMs) override;
    bool isShutdownFinished() override { return true; }
    QPointer<lmc::IDevice> device(const QString &serial) override;
    const SessionMap &devices() override { return m_sessions; }

private:
    SessionMap m_sessions;
};

// The wall as the tool has it: no cards and no device window; a cast start is only printed.
class PrintingWall : public CastingWall
{
public:
    PrintingWall(DeviceList *roster, GroupController *group, LinePrinter print);

    void queueCastStart(const QString &serial) override;
    void cancelQueuedCast(const QString &serial) override;
    QStringList startableSerials(const QStringList &serials) const override;
    QStringList stoppableSerials(const QStringList &serials) const override;
    void syncCanvasModel() override { }
    QStringList canvasSelection() const override { return memberSerials(); }
    QStringList memberSerials() const override;
    void addMembers(const QStringList &serials) override;
    void removeMembers(const QStringList &serials) override;
    void forEachCard(const std::function<void(VideoView *)> &) const override { }
    void showSessionEnded(const QString &, const QString &) override { }
    void setCurrentControlSerial(const QString &) override { }
    void followMainControl(const QString &) override { }
    VideoForm *deviceWindow() const override { return nullptr; }

private:
    QStringList withLink(const QStringList &serials, const QList<int> &links) const;

    DeviceList *m_roster;
    GroupController *m_group;
    LinePrinter m_print;
};

// The main window's answers as the tool gives them: printed, with the built-in presets.
class PrintingHost : public SidebarActionHost
{
public:
    explicit PrintingHost(LinePrinter print);

    void openDeviceWindow(const QString &serial) override;
    bool isSidebarVisible() const override { return true; }
    QStringList commandPresetKeys() const override;
    QStringList commandPresetCommands() const override;
    void runPresetCommand(const QString &key, const QString &command) override;

private:
    LinePrinter m_print;
};

// A plain window with the sidebar over the live roster: the group combo and its buttons, the
// search box, the select-all button and the connection chips, the list, the footer and the
// status line, driven by a UI tick as the main window drives them. After every rebuild it prints
// the status line, the footer, the select-all button and the rows.
//
// The list is the sidebar's view, with the legacy table hidden and silent behind it as in the
// main window; or, with ListKind::LegacyTable, the legacy table with its pager in the view's
// place (no view installed), which then also prints "table: N rows" after every rebuild.
class SidebarWindow : public QWidget
{
public:
    enum class ListKind { SidebarView, LegacyTable };

    // The main window's UI tick and the intervals of its jobs.
    static constexpr int uiTickMs = 80;
    static constexpr int listRebuildIntervalMs = 200;
    static constexpr int groupComboIntervalMs = 166;
    static constexpr int statusLineIntervalMs = 1000;

    SidebarWindow(DeviceList *roster, RosterFlags *flags, const QString &groupFile,
                  LinePrinter print, ListKind listKind = ListKind::SidebarView);
    ~SidebarWindow() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildWidgets();
    void buildLegacyTable();
    void onTick();
    void printList();

    DeviceList *m_roster;
    RosterFlags *m_flags;
    LinePrinter m_print;

    NoSessions m_sessions;
    std::unique_ptr<GroupController> m_group;
    std::unique_ptr<GroupMembers> m_members;
    std::unique_ptr<PrintingWall> m_wall;
    std::unique_ptr<PrintingHost> m_host;
    std::unique_ptr<CastingControl> m_casting;

    QComboBox *m_combo = nullptr;
    QPushButton *m_addGroup = nullptr;
    QPushButton *m_deleteGroup = nullptr;
    QPushButton *m_renameGroup = nullptr;
    QLineEdit *m_search = nullptr;
    QToolButton *m_selectAll = nullptr;
    QPushButton *m_chipAll = nullptr;
    QPushButton *m_chipUsb = nullptr;
    QPushButton *m_chipWireless = nullptr;
    const ListKind m_listKind;
    DeviceSidebarView *m_view = nullptr; // null with the legacy table in its place
    QWidget *m_pagerBar = nullptr;
    QPushButton *m_previousPage = nullptr;
    QPushButton *m_currentPage = nullptr;
    QPushButton *m_nextPage = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_footer = nullptr;
    QPushButton *m_clearHistory = nullptr;
    QLabel *m_status = nullptr;
    std::unique_ptr<vxPopList> m_searchPopup;

    std::unique_ptr<SidebarList> m_list;
    std::unique_ptr<StatusLine> m_statusLine;
    std::unique_ptr<GroupManager> m_groups;
    std::unique_ptr<GroupActions> m_groupActions;
    std::unique_ptr<SidebarActions> m_actions;
    std::unique_ptr<LegacyDeviceTable> m_legacyTable;
    std::unique_ptr<DeviceTablePager> m_pager;

    QTimer m_tick;
    QElapsedTimer m_listClock;
    QElapsedTimer m_comboClock;
    QElapsedTimer m_statusClock;
};
