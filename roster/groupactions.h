#pragma once

#include "roster/sidebaractionhost.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QMenu;
class QWidget;

// The sidebar's widgets the group actions use; any may be missing.
struct GroupActionWidgets
{
    QWidget *window = nullptr; // the parent of the boxes: the main window
    QComboBox *groupCombo = nullptr; // item data (Qt::UserRole): "全部", "未分组" or a group
    QAbstractButton *addButton = nullptr; // "+"
    QAbstractButton *deleteButton = nullptr; // "-"
    QAbstractButton *renameButton = nullptr; // "✎"
};

// The group operations of the sidebar: the three buttons beside the group combo (add, delete,
// rename the selected custom group), the part of the device-list menu that acts on the ticked
// phones (stop casting, device-control presets, move to a group), and clearing the roster's
// offline history. Each action checks what it needs, asks through the workbench message box,
// changes the group list (gpdata.db) before the phones' membership (dlist.db), and raises the
// refresh flags; deleting a group never deletes phones. Group names are shown as typed: labels
// are plain text and menu entries keep their '&'. GUI thread.
class GroupActions : public QObject
{
    Q_OBJECT

public:
    explicit GroupActions(const SidebarActionContext &context, QObject *parent = nullptr);

    // Keeps the widgets and connects the three buttons' clicks.
    void setWidgets(const GroupActionWidgets &widgets);

    // Appends the actions for the ticked phones: "关闭投屏", "常用命令" and "移动分组".
    void buildCheckedDevicesMenu(QMenu *menu);

    // The combo's current item as a custom group, or empty.
    QString currentCustomGroup() const;

    // A menu entry's text for a text typed by the user or sent by a phone: '&' is doubled, so
    // that it shows and makes no mnemonic.
    static QString menuText(const QString &text);

public Q_SLOTS:
    // The delete and rename buttons work on custom groups only, and say so in their tool tips.
    void updateGroupActionState();
    void addGroup();
    void deleteGroup();
    void renameGroup();
    // Makes the group the only group of every ticked phone, then unticks them.
    void moveCheckedToGroup(const QString &group);
    // Removes the offline phones from the roster after asking, and renumbers the rest.
    void clearOfflineHistory();

Q_SIGNALS:
    // The ticked phones were moved to a group and unticked.
    void checkedDevicesMoved();

private:
    QWidget *window() const;
    QString comboGroup() const;

    SidebarActionContext m_context;
    QPointer<QWidget> m_window;
    QPointer<QComboBox> m_combo;
    QPointer<QAbstractButton> m_addButton;
    QPointer<QAbstractButton> m_deleteButton;
    QPointer<QAbstractButton> m_renameButton;
    bool m_menuActionBusy = false;
};
