#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class DeviceList;
class GroupMembers;
class QAbstractButton;
class QLabel;
class RosterHost;
class SidebarList;

// The numbers of the status line under the wall.
struct StatusLineCounts
{
    int devices = 0; // roster records
    int online = 0; // records in any state but offline
    int casting = 0; // ticked phones that are casting
    int checked = 0; // ticked phones
    int errors = 0; // error rows the sidebar's filter shows
    int activeTasks = 0; // tasks waiting or running
    bool smallWindowControl = false;
};

// "设备 … · 小窗口控制 开|关".
QString statusLineText(const StatusLineCounts &counts);
// The batch-task buttons' tool tip for the number of ticked phones.
QString batchButtonsText(int checked);

// The status line under the wall and the tool tips of the sidebar's batch-task buttons, which
// act on the ticked phones and stay enabled. GUI thread.
class StatusLine : public QObject
{
    Q_OBJECT

public:
    // None is owned; any may be null.
    StatusLine(DeviceList *deviceList, GroupMembers *members, RosterHost *host,
               const SidebarList *list, QObject *parent = nullptr);

    void setWidgets(QLabel *statusLabel, const QList<QAbstractButton *> &batchButtons);

    // The counts as they are now.
    StatusLineCounts counts() const;

public Q_SLOTS:
    // The tool panels' count, the batch buttons, the status line and the scope bar.
    void updateBottomInfo();
    void updateBatchButtons();

private:
    DeviceList *m_deviceList;
    GroupMembers *m_members;
    RosterHost *m_host;
    QPointer<const SidebarList> m_list;
    QPointer<QLabel> m_statusLabel;
    QList<QPointer<QAbstractButton>> m_batchButtons;
};
