#include "roster/statusline.h"

#include "core/session/settingsstore.h"
#include "roster/devicelist.h"
#include "roster/groupmembers.h"
#include "roster/rosterhost.h"
#include "roster/sidebarlist.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMutexLocker>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("mainwin", text);
}

} // namespace

QString statusLineText(const StatusLineCounts &counts)
{
    const QString switchText = counts.smallWindowControl
        ? translated(QT_TRANSLATE_NOOP("mainwin", "开"))
        : translated(QT_TRANSLATE_NOOP("mainwin", "关"));
    return translated(QT_TRANSLATE_NOOP("mainwin",
                                        "设备 %1 · 在线 %2 · 投屏 %3 · 已选 %4 · 异常 "
                                        "%5 · 活动任务 %6 · 小窗口控制 %7"))
        .arg(QString::number(counts.devices), QString::number(counts.online),
             QString::number(counts.casting), QString::number(counts.checked),
             QString::number(counts.errors), QString::number(counts.activeTasks), switchText);
}

QString batchButtonsText(int checked)
{
    if (checked > 0)
        return QCoreApplication::translate("mainwin", "将作用于当前已选的 %n 台设备", nullptr,
                                           checked);
    return translated(
        QT_TRANSLATE_NOOP("mainwin", "可先打开任务设置；执行前请在设备列表中勾选设备"));
}

StatusLine::StatusLine(DeviceList *deviceList, GroupMembers *members, RosterHost *host,
                       const SidebarList *list, QObject *parent)
    : QObject(parent)
    , m_deviceList(deviceList)
    , m_members(members)
    , m_host(host)
    , m_list(list)
{ }

void StatusLine::setWidgets(QLabel *statusLabel, const QList<QAbstractButton *> &batchButtons)
{
    m_statusLabel = statusLabel;
    m_batchButtons.clear();
    for (QAbstractButton *button : batchButtons)
        m_batchButtons << button;
}

StatusLineCounts StatusLine::counts() const
{
    StatusLineCounts counts;
    const QStringList members = m_members ? m_members->memberSerials() : QStringList();
    counts.checked = m_members ? m_members->memberCount() : 0;
    if (m_deviceList) {
        const QVector<DeviceRecord> records = m_deviceList->snapshot();
        counts.devices = records.size();
        for (const DeviceRecord &record : records) {
            if (record.linkStatus != LinkOffline)
                ++counts.online;
        }
        QMutexLocker locker(&m_deviceList->mutex());
        for (const QString &serial : members) {
            if (m_deviceList->record(serial).linkStatus == LinkCasting)
                ++counts.casting;
        }
    }
    counts.errors = m_list ? m_list->listErrorCount() : 0;
    counts.activeTasks = m_host ? m_host->activeTaskCount() : 0;
    counts.smallWindowControl = lmc::storedSmallWindowControl();
    return counts;
}

void StatusLine::updateBottomInfo()
{
    const int checked = m_members ? m_members->memberCount() : 0;
    if (m_host)
        m_host->setSelectedDeviceCount(checked);
    updateBatchButtons();
    const StatusLineCounts now = counts();
    if (m_statusLabel)
        m_statusLabel->setText(statusLineText(now));
    if (m_host)
        m_host->refreshFleetScopeBar();
}

void StatusLine::updateBatchButtons()
{
    const QString text = batchButtonsText(m_members ? m_members->memberCount() : 0);
    for (const QPointer<QAbstractButton> &button : qAsConst(m_batchButtons)) {
        if (!button)
            continue;
        button->setEnabled(true);
        button->setToolTip(text);
        button->setAccessibleDescription(text);
    }
}
