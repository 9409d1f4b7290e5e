#pragma once

#include "roster/sidebaractionhost.h"

#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

class GroupActions;
class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;
class vxPopList;

// The sidebar's widgets the selection, filter and menu handlers use; any may be missing.
struct SidebarActionWidgets
{
    QAbstractButton *selectAllButton = nullptr; // "deviceSelectAllButton"
    QAbstractButton *chipAll = nullptr; // the connection chips "全部", "USB", "OTG"
    QAbstractButton *chipUsb = nullptr;
    QAbstractButton *chipWireless = nullptr;
    QComboBox *groupCombo = nullptr;
    QLineEdit *searchBox = nullptr;
    QAbstractItemView *listView = nullptr; // shows the list's proxy; column 2 is the name
    vxPopList *searchPopup = nullptr;
};

// Where a context menu opens, and for which row.
struct SidebarMenuTarget
{
    QModelIndex index; // invalid: no menu
    QPoint position; // in the view's viewport
};

// The sidebar's handlers that change the ticked phones (the members, which the wall shows) or a
// filter: the select-all button, select all, invert, the connection chips, the group combo and
// the search box, the Find and Select All shortcuts, the click and double click on a row, the
// row's context menu and the search pop-up's pick. Each changes the members or a filter and
// raises the list's reload flag; the rebuild brings the rows up to date, none is edited here.
// Selection works on the list's selectable rows (filtered, online or casting now); ticked rows
// that the filter hides are left alone.
//
// The main window connects group control's deviceCountChanged to onMembersChanged, calls
// updateSelectAllButton after every rebuild and installs the two shortcuts on
// focusDeviceSearch and selectOnlineDevices. GUI thread.
class SidebarActions : public QObject
{
    Q_OBJECT

public:
    // The width beside the widest text of the select-all button.
    static constexpr int selectAllButtonPaddingPx = 12;
    static constexpr int nameColumn = 2;

    explicit SidebarActions(const SidebarActionContext &context, QObject *parent = nullptr);

    // Keeps the widgets and connects their signals to the handlers below.
    void setWidgets(const SidebarActionWidgets &widgets);
    // The group actions whose combo state and ticked-phone menu this object uses; may be null.
    void setGroupActions(GroupActions *actions);

    // The row and place of a context menu asked for at pos (viewport coordinates): the row
    // under pos, else the current row at its centre.
    SidebarMenuTarget menuTarget(const QPoint &pos) const;
    // Fills a context menu for the row of serial (nothing for an empty serial).
    void buildSidebarMenu(QMenu *menu, const QString &serial);

public Q_SLOTS:
    // The select-all button: ticks the selectable rows, or unticks them when all are ticked.
    void toggleSelectAllDevices();
    // Ticks the selectable rows (it only adds); "全选" of the menu.
    void selectAllOnline();
    // The Select All shortcut: selectAllOnline, unless the search box has the focus.
    void selectOnlineDevices();
    // Ticks the unticked selectable rows and unticks the ticked ones, in one change.
    void invertOnlineChecks();
    // The button's text, tool tip and enabled state for the selectable rows.
    void updateSelectAllButton();

    // The connection chips: 0 all, 1 USB, 2 network ("OTG").
    void setConnectionFilter(int filter);
    void onGroupComboIndexChanged(int index);
    void onSearchTextChanged(const QString &text);
    // The Find shortcut: shows a hidden sidebar, focuses the search box and selects its text.
    void focusDeviceSearch();

    void onRowClicked(const QModelIndex &index);
    void onRowDoubleClicked(const QModelIndex &index);
    // Opens the device window when the phone has a session and casts.
    void openDeviceWindowIfCasting(const QString &serial);

    // The row's context menu, run at once (it returns when the menu has closed).
    void showSidebarMenu(const QPoint &pos);
    // A pick of the search pop-up: "<name>        <serial>" makes the serial's row current.
    void selectSearchResult(const QString &text);

    // Group control's members changed: the list follows.
    void onMembersChanged();

private:
    void afterSelectionChange();
    lmc::IDeviceManage *sessions() const;
    void onFocusChanged(QWidget *old, QWidget *now);

    SidebarActionContext m_context;
    QPointer<GroupActions> m_groupActions;
    QPointer<QAbstractButton> m_selectAllButton;
    QPointer<QAbstractButton> m_chipAll;
    QPointer<QAbstractButton> m_chipUsb;
    QPointer<QAbstractButton> m_chipWireless;
    QPointer<QComboBox> m_groupCombo;
    QPointer<QLineEdit> m_searchBox;
    QPointer<QAbstractItemView> m_listView;
    QPointer<vxPopList> m_searchPopup;
    QList<QMetaObject::Connection> m_connections;
};
