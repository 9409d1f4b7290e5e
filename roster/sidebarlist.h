#pragma once

#include "roster/devicefilterproxymodel.h"
#include "roster/devicelistmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class DeviceList;
class DeviceTablePager;
class GroupMembers;
class LegacyDeviceTable;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class RosterFlags;
class RosterHost;

// The main window's widgets the sidebar list reads and writes; any may be missing.
struct SidebarListWidgets
{
    QComboBox *groupCombo = nullptr; // item data (Qt::UserRole): the group filter
    QLineEdit *searchBox = nullptr;
    QAbstractButton *chipAll = nullptr; // the connection chips "全部", "USB", "OTG"
    QAbstractButton *chipUsb = nullptr;
    QAbstractButton *chipWireless = nullptr;
    QLabel *footerLabel = nullptr; // "deviceListFooter"
    QAbstractButton *clearHistoryButton = nullptr;
    QTableView *listView = nullptr; // shows proxy(); column 2 is the name column
};

// The sidebar's device list: the model and its filter proxy, rebuilt as a whole from a roster
// snapshot and the ticked phones whenever the reload flag has been raised (the main window's UI
// tick takes the flag and calls reloadDevice_2), with the counters the footer and the status
// line show, the footer itself and the two ways other code reads the filtered list.
//
// A rebuild drops ticked phones that went offline from the members (one removal for all), keeps
// the model's ticks equal to the members, refilters, updates the footer and asks the wall to
// follow. GUI thread, except reloadDevice, takeReloadRequest and RefreshViewList.
class SidebarList : public QObject
{
    Q_OBJECT

public:
    // The page size of the hidden pager: long for short lists, short beyond.
    static constexpr int longPageSize = 50;
    static constexpr int shortPageSize = 24;
    static constexpr int longPageMaxRows = 20;
    static constexpr int minNameColumnWidth = 80;
    static constexpr int checkColumn = 0;
    static constexpr int nameColumn = 2;
    static constexpr int stateColumn = 3;

    // Connection filters, as the chips set them.
    enum ConnectionFilter : int { AllConnections = 0, UsbOnly = 1, NetworkOnly = 2 };

    // None is owned; members or host may be null (nothing ticked, no neighbours).
    SidebarList(DeviceList *deviceList, RosterFlags *flags, GroupMembers *members, RosterHost *host,
                QObject *parent = nullptr);
    ~SidebarList() override;

    void setWidgets(const SidebarListWidgets &widgets);
    // The hidden legacy table and its pager; either may be null. The rebuild keeps the table
    // disabled and silent while a list view is installed, and fills it otherwise; the pager
    // follows every rebuild.
    void setLegacyTable(LegacyDeviceTable *table, DeviceTablePager *pager);

    DeviceListModel *model() { return &m_model; }
    const DeviceListModel *model() const { return &m_model; }
    DeviceFilterProxyModel *proxy() { return &m_proxy; }

    // Any thread: asks for a rebuild at the UI tick's next reload turn.
    void reloadDevice();
    // Any thread: reads and clears the request.
    bool takeReloadRequest();

    // The rebuild.
    void reloadDevice_2();

    // The entry behind a row of the filtered list; a default entry (empty serial) out of range.
    DeviceListEntry deviceRowAt(int filteredRow) const;
    // The serials of the filtered rows, in list order, whose roster link state is online or
    // casting now (read from the roster at the call, not from the rows).
    QStringList selectableSerials() const;

    // The footer: count text and its tool tip, the clear-history button, the list's scroll bar.
    void updateDeviceListFooter();
    // The name column takes the viewport's width beside the check and state columns, at least
    // minNameColumnWidth.
    void fitSidebarNameColumn();
    // Repaints the list (the legacy table's rows when no list view is installed).
    void recolorDeviceRows();

    int connectionFilter() const { return m_connectionFilter; }
    // Takes effect at the next rebuild; values outside the three mean all.
    void setConnectionFilter(int filter);

    // Written by the rebuild.
    int groupDeviceCount() const { return m_groupDeviceCount; }
    int hiddenOfflineCount() const { return m_hiddenOfflineCount; }
    int listErrorCount() const { return m_listErrorCount; }
    int listedRowCount() const { return m_listedRowCount; }
    int pageSize() const { return m_pageSize; }
    int currentPage() const { return m_currentPage; }
    // The hidden pager's page; the rebuild sets it back to 1 when the page size changes.
    void setCurrentPage(int page) { m_currentPage = qMax(page, 1); }

public Q_SLOTS:
    // Any thread (hops to the GUI thread): the wall's order model follows the list, and a wall
    // relayout is asked for.
    void RefreshViewList();

private:
    void updateScrollBar();
    void followUpFooter();
    void followUpNameColumn();

    DeviceList *m_deviceList;
    RosterFlags *m_flags;
    GroupMembers *m_members;
    RosterHost *m_host;

    DeviceListModel m_model;
    DeviceFilterProxyModel m_proxy;

    QPointer<QComboBox> m_groupCombo;
    QPointer<QLineEdit> m_searchBox;
    QPointer<QAbstractButton> m_chipAll;
    QPointer<QAbstractButton> m_chipUsb;
    QPointer<QAbstractButton> m_chipWireless;
    QPointer<QLabel> m_footerLabel;
    QPointer<QAbstractButton> m_clearHistoryButton;
    QPointer<QTableView> m_listView;
    QPointer<LegacyDeviceTable> m_legacyTable;
    QPointer<DeviceTablePager> m_pager;
    QMetaObject::Connection m_rangeConnection;

    int m_connectionFilter = AllConnections;
    int m_groupDeviceCount = 0;
    int m_hiddenOfflineCount = 0;
    int m_listErrorCount = 0;
    int m_listedRowCount = 0;
    int m_pageSize = longPageSize;
    int m_currentPage = 1;
    bool m_footerFollowUpPending = false;
    bool m_nameColumnFollowUpPending = false;
};

// The footer text: "共 N 台" when all are shown, else "显示 S/N 台".
QString deviceCountText(int shown, int total);
