#pragma once

#include "roster/devicelistmodel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <functional>

class DeviceList;
class GroupMembers;
class QMenu;
class QPoint;
class SidebarList;

namespace lmc {
class IDeviceManage;
}

// Fills a five-column device table (check box, number, serial, status text, connection glyph):
// every row's column 0 is a tickable, unticked, centred item, every other cell an empty item.
// A user's tick in column 0 goes to the check callback with the row and whether it is ticked.
class TableManager : public QObject
{
    Q_OBJECT

public:
    using CheckCallback = std::function<void(int row, bool checked)>;

    explicit TableManager(QTableWidget *table, QObject *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    void setCheckCallback(CheckCallback callback) { m_checkCallback = std::move(callback); }

    // Sets the counts and fills every row.
    void initTable(int rows, int columns);
    // Appends n rows filled the same way; nothing without a table.
    void addRows(int n);

private:
    void fillRow(int row);

    QPointer<QTableWidget> m_table;
    CheckCallback m_checkCallback;
};

// What the legacy table asks of group control, the wall and the device window; each may be
// empty (then nothing happens).
struct LegacyTableActions
{
    std::function<void(const QStringList &serials)> addDevices;
    std::function<void(const QString &serial)> addDevice;
    std::function<void(const QString &serial)> removeDevice;
    // Removes first, adds second, announcing the change once.
    std::function<void(const QStringList &added, const QStringList &removed)> updateDevices;
    std::function<void(const QString &serial)> queueCastStart;
    std::function<void(const QString &serial)> setCurrentControlDevice;
    std::function<void(const QString &serial)> openDeviceWindow;
    std::function<void(const QString &serial)> closeDeviceWindowFor;
    // Appends the actions on the ticked phones to a menu.
    std::function<void(QMenu *menu)> buildCheckedDevicesMenu;
};

// The older device list of the main window's form: a QTableWidget ("tableWidget") painted by the
// sidebar's delegate, which the main window keeps hidden behind the sidebar view. It is filled by
// the list rebuild only when no sidebar view is installed; in that case its menu, ticks, clicks
// and double clicks work as the sidebar's do. While the sidebar view exists the rebuild keeps it
// disabled, with updates off and signals blocked.
//
// A row is rewritten only when its content key (serial, name, meta text, status text, transport,
// tick, tickability) changed; it keeps the key and its colours in the legacy item roles. GUI
// thread.
class LegacyDeviceTable : public QObject
{
    Q_OBJECT

public:
    static constexpr int columns = 5;
    static constexpr int growRows = 50;
    static constexpr int setUpRowHeightPx = 54;
    static constexpr int rowHeightPx = 40;
    static constexpr int checkColumnWidthPx = 24;
    static constexpr int stateColumnWidthPx = 64;

    // Sets the table up (no rows, hidden headers, no grid or focus or editing, whole rows, the
    // sidebar delegate, a custom context menu) and connects its signals. None is owned; sessions
    // null: lmc::IDeviceManage::instance() each time.
    LegacyDeviceTable(QTableWidget *table, const SidebarList *list, DeviceList *roster,
                      GroupMembers *members, lmc::IDeviceManage *sessions = nullptr,
                      QObject *parent = nullptr);

    void setActions(LegacyTableActions actions) { m_actions = std::move(actions); }
    QTableWidget *table() const { return m_table; }
    TableManager *tableManager() { return &m_manager; }

    // The rebuild's start: the table is disabled, updates off, signals blocked.
    void beginRebuild();
    // The rebuild's end. After the table branch the table is enabled again with updates on and
    // its signal blocking as before; otherwise it stays as beginRebuild left it.
    void endRebuild(bool filled);

    struct FillResult
    {
        int rows = 0;
        int rewritten = 0;
        bool rowCountChanged = false;
    };
    // The table branch of the rebuild: the filtered rows in list order, with the ticked serials
    // and the current-control serial. Grows the table by growRows as needed, then cuts it to the
    // rows.
    FillResult fill(const QVector<DeviceListEntry> &rows, const QSet<QString> &ticked,
                    const QString &currentControl);

    // Repaints the shown rows whose look (theme, current control, tick, error, offline) changed.
    void recolorDeviceRows();

    // The table's context menu at a viewport position, for the current row.
    void showDeviceTableMenu(const QPoint &pos);
    // Unticks the ticked online and casting rows of the list and ticks the others, in one change.
    void invertOnlineChecks();
    void onTableCheckToggled(int row, bool checked);
    void onTableDoubleClicked(int row, int column);
    // A click beside the check box of a casting row makes it the current-control phone.
    void onTableCellClicked(int row, int column);

    // The table's status text ("离线", "连接中", "在线", "投屏中", "异常").
    static QString statusText(int status);
    // "serial|name|meta text|status text|transport|tick (2 or 0)|tickable (1 or 0)", the meta
    // text with " · 当前控制" for the current-control phone.
    static QString contentKey(const DeviceListEntry &entry, bool ticked, bool current);

private:
    lmc::IDeviceManage *sessions() const;
    QString serialAt(int row) const;
    int listStatusAt(int row) const;
    // The list's filtered rows that can be ticked (online or casting).
    QStringList tickableListSerials() const;
    void writeRow(int row, const DeviceListEntry &entry, bool ticked, bool current,
                  const QString &key);

    QPointer<QTableWidget> m_table;
    QPointer<const SidebarList> m_list;
    DeviceList *m_roster;
    GroupMembers *m_members;
    QPointer<lmc::IDeviceManage> m_fixedSessions;
    const bool m_followsInstance;
    TableManager m_manager;
    LegacyTableActions m_actions;
    bool m_signalsWereBlocked = false;
};
