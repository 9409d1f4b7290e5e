#include "roster/groupactions.h"

#include "roster/castingcontrol.h"
#include "roster/castingwall.h"
#include "roster/devicelist.h"
#include "roster/groupmanager.h"
#include "roster/groupmembers.h"
#include "roster/groupnames.h"
#include "roster/rosterflags.h"
#include "roster/sidebarlist.h"
#include "widgets/vxbuttons.h"
#include "widgets/vxmsgbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

namespace {

const QString groupNameField = QStringLiteral("gpname");

// Asks for a group name, the field filled with start; false when cancelled.
bool promptGroupName(QWidget *parent, const QString &title, const QString &start, QString *name)
{
    const QList<QStringList> fields {{groupNameField,
                                      QCoreApplication::translate("mainwin", "分组名称"),
                                      QStringLiteral("text"), start}};
    return promptForm(title, parent, fields, [name](const QMap<QString, QString> &values) {
        return validateGroupNameInput(name, values);
    });
}

// Restores a flag when it goes out of scope.
class FlagGuard
{
public:
    FlagGuard(bool &flag, bool value)
        : m_flag(flag)
        , m_previous(flag)
    {
        m_flag = value;
    }
    ~FlagGuard() { m_flag = m_previous; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &m_flag;
    const bool m_previous;
};

} // namespace

GroupActions::GroupActions(const SidebarActionContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{ }

void GroupActions::setWidgets(const GroupActionWidgets &widgets)
{
    for (QAbstractButton *old :
         {m_addButton.data(), m_deleteButton.data(), m_renameButton.data()}) {
        if (old)
            disconnect(old, nullptr, this, nullptr);
    }
    m_window = widgets.window;
    m_combo = widgets.groupCombo;
    m_addButton = widgets.addButton;
    m_deleteButton = widgets.deleteButton;
    m_renameButton = widgets.renameButton;
    if (m_addButton)
        connect(m_addButton, &QAbstractButton::clicked, this, &GroupActions::addGroup);
    if (m_deleteButton)
        connect(m_deleteButton, &QAbstractButton::clicked, this, &GroupActions::deleteGroup);
    if (m_renameButton)
        connect(m_renameButton, &QAbstractButton::clicked, this, &GroupActions::renameGroup);
    updateGroupActionState();
}

QWidget *GroupActions::window() const
{
    return m_window.data();
}

QString GroupActions::comboGroup() const
{
    return m_combo ? m_combo->currentData(Qt::UserRole).toString() : QString();
}

QString GroupActions::currentCustomGroup() const
{
    const QString name = comboGroup().trimmed();
    return isValidGroupName(name) ? name : QString();
}

QString GroupActions::menuText(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void GroupActions::updateGroupActionState()
{
    const bool custom = !currentCustomGroup().isEmpty();
    if (m_deleteButton) {
        m_deleteButton->setEnabled(custom);
        m_deleteButton->setToolTip(
            custom ? QCoreApplication::translate("mainwin", "删除当前分组")
                   : QCoreApplication::translate("mainwin", "删除分组：请先选择自定义分组"));
    }
    if (m_renameButton) {
        m_renameButton->setEnabled(custom);
        m_renameButton->setToolTip(
            custom ? QCoreApplication::translate("mainwin", "重命名当前分组")
                   : QCoreApplication::translate("mainwin", "重命名分组：请先选择自定义分组"));
    }
}

void GroupActions::addGroup()
{
    if (!m_combo || !m_context.groups || comboGroup().isEmpty())
        return;
    QString name;
    if (!promptGroupName(window(), QCoreApplication::translate("mainwin", "添加分组"), QString(),
                         &name))
        return;
    if (!m_context.groups->addGroup(name)) {
        showInfoMessage(QCoreApplication::translate("mainwin", "添加失败"), window());
        return;
    }
    if (m_combo) {
        const int index =
            m_combo->findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            m_combo->setCurrentIndex(index);
    }
    updateGroupActionState();
}

void GroupActions::renameGroup()
{
    if (!m_context.groups)
        return;
    const QString current = comboGroup();
    if (current.isEmpty() || !isValidGroupName(current))
        return;
    QString name;
    if (!promptGroupName(window(), QCoreApplication::translate("mainwin", "修改分组"), current,
                         &name))
        return;
    if (!m_context.groups->renameGroup(current, name)) {
        showInfoMessage(QCoreApplication::translate("mainwin", "修改失败：分组名已存在或无效"),
                        window());
        return;
    }
    if (m_context.roster)
        m_context.roster->renameGroup(current, name);
    m_context.groups->refreshCombo();
    updateGroupActionState();
    if (m_context.flags)
        m_context.flags->requestListReload();
}

void GroupActions::deleteGroup()
{
    if (!m_context.groups)
        return;
    const QString name = currentCustomGroup();
    if (name.isEmpty())
        return;

    int members = 0;
    int online = 0;
    if (m_context.roster) {
        const QVector<DeviceRecord> records = m_context.roster->snapshot();
        for (const DeviceRecord &record : records) {
            if (record.groupname.contains(name))
                ++members;
        }
        online = m_context.roster->onlineCountInGroup(name);
    }

    QPointer<vxMsgBox> box = new vxMsgBox(window());
    box->setWindowTitle(QCoreApplication::translate("mainwin", "删除分组"));
    box->setCompact(true);
    // The count first, then one pass over the markers: a name holding "%2" stays as typed.
    const QString text =
        QCoreApplication::translate("mainwin",
                                    "确定删除分组“%1”吗？\n该分组包含 %n 台设备，其中 %2 "
                                    "台在线。\n删除后只会清除设备的分组归属，不会删除设备本身。",
                                    nullptr, members)
            .arg(name, QString::number(online));
    box->addMessage(text, false);
    const QList<QLabel *> labels = box->findChildren<QLabel *>(QStringLiteral("messageText"));
    for (QLabel *label : labels) {
        if (label->text() == text)
            label->setTextFormat(Qt::PlainText);
    }
    box->relayout();
    box->setConfirmButton(QCoreApplication::translate("mainwin", "删除分组"), true);
    box->secondaryButton()->setText(QCoreApplication::translate("mainwin", "取消"));
    const bool accepted = box->exec() == QDialog::Accepted;
    if (box)
        box->deleteLater();
    if (!accepted)
        return;

    if (!m_context.groups->removeGroup(name, false)) {
        showInfoMessage(QCoreApplication::translate("mainwin", "删除失败"), window());
        return;
    }
    if (m_context.roster)
        m_context.roster->removeGroup(name);
    m_context.groups->refreshCombo();
    updateGroupActionState();
    if (m_context.flags)
        m_context.flags->requestListReload();
    showInfoMessage(QCoreApplication::translate("mainwin", "删除完成"), window());
}

void GroupActions::buildCheckedDevicesMenu(QMenu *menu)
{
    if (!menu)
        return;
    const QStringList checked =
        m_context.members ? m_context.members->memberSerials() : QStringList();
    const bool any = !checked.isEmpty();
    const QString tip = QCoreApplication::translate("mainwin", "作用于设备列表勾选的 %n 台设备",
                                                    nullptr, int(checked.size()));
    menu->setToolTipsVisible(true);

    QAction *stop = menu->addAction(QCoreApplication::translate("mainwin", "关闭投屏"));
    stop->setEnabled(any && m_context.wall && !m_context.wall->stoppableSerials(checked).isEmpty());
    stop->setToolTip(tip);
    QPointer<CastingControl> casting = m_context.casting;
    connect(stop, &QAction::triggered, this, [casting] {
        if (casting)
            casting->stopCastingChecked();
    });

    QMenu *presets = menu->addMenu(QCoreApplication::translate("mainwin", "常用命令"));
    presets->setToolTipsVisible(true);
    presets->menuAction()->setEnabled(any);
    presets->menuAction()->setToolTip(tip);
    if (SidebarActionHost *host = m_context.host) {
        const QStringList keys = host->commandPresetKeys();
        const QStringList commands = host->commandPresetCommands();
        for (int i = 0; i < keys.size(); ++i) {
            const QString key = keys.at(i);
            const QString command = commands.value(i);
            QAction *action = presets->addAction(menuText(host->commandPresetLabel(key)));
            connect(action, &QAction::triggered, this,
                    [host, key, command] { host->runPresetCommand(key, command); });
        }
    }

    QMenu *move = menu->addMenu(QCoreApplication::translate("mainwin", "移动分组"));
    move->setToolTipsVisible(true);
    move->menuAction()->setEnabled(any);
    move->menuAction()->setToolTip(tip);
    if (m_context.groups) {
        const QStringList names = m_context.groups->groupNames();
        for (const QString &name : names) {
            if (name == allGroupsKey || name == ungroupedKey)
                continue;
            const int online = m_context.roster ? m_context.roster->onlineCountInGroup(name) : 0;
            QAction *action = move->addAction(menuText(
                QCoreApplication::translate("mainwin", "%1(%n台)", nullptr, online).arg(name)));
            connect(action, &QAction::triggered, this, [this, name] { moveCheckedToGroup(name); });
        }
    }
}

void GroupActions::moveCheckedToGroup(const QString &group)
{
    if ((m_context.flags && m_context.flags->isClosing()) || m_menuActionBusy)
        return;
    const QStringList checked =
        m_context.members ? m_context.members->memberSerials() : QStringList();
    if (checked.isEmpty())
        return;
    const FlagGuard busy(m_menuActionBusy, true);

    const QString notSaved = QCoreApplication::translate("mainwin", "移动分组未保存");
    const QString gotIt = QCoreApplication::translate("vxMsgBox", "知道了");
    if (!m_context.roster || !m_context.groups || !isValidGroupName(group)
        || !m_context.groups->groupNames().contains(group)) {
        vxMsgBox::inform(window(), notSaved,
                         QCoreApplication::translate("mainwin", "目标分组已变化，请重新打开菜单。"),
                         gotIt);
        return;
    }

    QString error;
    bool saved = false;
    if (!m_context.roster->moveToGroup(checked, group, &error, &saved)) {
        vxMsgBox::inform(
            window(), notSaved,
            QCoreApplication::translate("mainwin", "已保留原分组归属，请重试。\n%1").arg(error),
            gotIt);
        return;
    }
    if (saved) {
        m_context.groups->refreshCombo();
        updateGroupActionState();
    }
    if (m_context.members)
        m_context.members->removeDevices(checked);
    emit checkedDevicesMoved();
}

void GroupActions::clearOfflineHistory()
{
    if (!m_context.roster)
        return;
    QStringList offline;
    const QVector<DeviceRecord> records = m_context.roster->snapshot();
    for (const DeviceRecord &record : records) {
        if (record.linkStatus == LinkOffline)
            offline << record.serial;
    }
    if (offline.isEmpty())
        return;
    const bool accepted = vxMsgBox::confirm(
        window(), QCoreApplication::translate("mainwin", "确认清空历史设备"),
        QCoreApplication::translate(
            "mainwin",
            "将删除 %n 台当前离线的历史设备，并重新整理编号。在线设备不会受影响，是否继续？",
            nullptr, int(offline.size())),
        QCoreApplication::translate("mainwin", "清空"),
        QCoreApplication::translate("mainwin", "取消"), true);
    if (!accepted || m_context.roster->purgeOffline() < 1)
        return;
    if (m_context.members)
        m_context.members->removeDevices(offline);
    if (m_context.flags)
        m_context.flags->requestListReload();
    if (m_context.list) {
        m_context.list->RefreshViewList();
        m_context.list->updateDeviceListFooter();
    }
}
