// The scan dialog's run: starting and stopping a scan, its progress, phases and results.
#include "discovery/vxscanwifi.h"
#include "discovery/vxscanwifiparts.h"

#include "batch/taskcenter.h"
#include "batch/taskrecord.h"
#include "core/adb/adbpath.h"
#include "core/session/settingsstore.h"
#include "widgets/vxmsgbox.h"
#include "widgets/vxpopups.h"
#include "widgets/vxtable.h"
#include "widgets/winbuttons.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using vxscanwifiparts::kDoneRole;
using vxscanwifiparts::kStatusColumn;
using vxscanwifiparts::portNumber;
using vxscanwifiparts::repolish;

void vxScanWifi::setButtonStyle(QPushButton *button, const QString &objectName, const QString &text)
{
    button->setText(text);
    if (button->objectName() != objectName) {
        button->setObjectName(objectName);
        repolish(button);
    }
}

void vxScanWifi::on_pushButton_start_clicked()
{
    if (isScanning()) {
        m_start->setEnabled(false);
        setStatus(tr("正在停止当前扫描，请稍候…"), false);
        m_controller->stop();
        return;
    }

    m_scannedRows.clear();
    QVector<ScanRangeInput> inputs;
    for (int row = 0; row < m_ranges->rowCount(); ++row) {
        const QCheckBox *box = tableRowCheckBox(m_ranges, row);
        if (!box || !box->isChecked())
            continue;
        const QTableWidgetItem *cells[4] = {m_ranges->item(row, 1), m_ranges->item(row, 2),
                                            m_ranges->item(row, 3), m_ranges->item(row, 4)};
        if (!cells[0] || !cells[1] || !cells[2] || !cells[3]) {
            m_scannedRows.clear();
            setStatus(tr("第 %1 行扫描范围数据不完整，请删除后重新添加。").arg(row + 1), true);
            return;
        }
        inputs.append(ScanRangeInput {cells[0]->text(), cells[1]->text(),
                                      portNumber(cells[2]->text()), portNumber(cells[3]->text())});
        m_scannedRows.append(row);
    }
    if (inputs.isEmpty()) {
        setStatus(tr("请至少勾选一个有效的扫描范围。"), true);
        return;
    }
    const WifiScanOptions options;
    const WifiScanPlan plan = WifiScanPlanBuilder::build(inputs, options);
    if (!plan.ok) {
        m_scannedRows.clear();
        setStatus(plan.error, true);
        return;
    }
    const int endpoints = plan.endpoints.size();
    if (plan.large
        && !vxMsgBox::confirm(
            this, tr("确认大范围扫描"),
            tr("将扫描 %n 个唯一地址与端口组合，可能需要较长时间。是否继续？", nullptr, endpoints),
            tr("继续扫描"), tr("取消"), false)) {
        m_scannedRows.clear();
        return;
    }
    QSet<quint32> addresses;
    for (const WifiEndpoint &endpoint : plan.endpoints)
        addresses.insert(endpoint.ipv4);
    m_multiPort = endpoints > addresses.size();

    for (int i = 0; i < m_scannedRows.size(); ++i) {
        if (QTableWidgetItem *item = m_ranges->item(m_scannedRows.at(i), kStatusColumn)) {
            item->setText(tr("扫描中 0/%1").arg(plan.targetsPerRange.value(i)));
            item->setData(kDoneRole, false);
        }
    }
    setRangeEditingEnabled(false);
    m_results->setSortingEnabled(false);
    m_results->setRowCount(0);
    m_resultRows.clear();
    m_progress = WifiScanProgress();
    m_statusEvents = 0;
    m_verifySpan = 0;
    m_lastPercent = 0;
    m_phase = 1;
    m_startedAtMs = QDateTime::currentMSecsSinceEpoch();
    m_progressBar->setValue(0);

    setButtonStyle(m_start, QStringLiteral("dangerButton"), tr("停止扫描"));
    m_start->setEnabled(true);
    m_close->setText(tr("转到后台"));
    setStatus(tr("正在快速探测地址与端口…"), false);
    refreshPhaseBadge();

    if (m_tasks) {
        m_taskId = m_tasks->createTask(QStringLiteral("wifi-scan"), tr("扫描 OTG"), {},
                                       tr("扫描 %n 个唯一地址与端口组合", nullptr, endpoints));
        m_tasks->setTaskState(m_taskId, int(TaskState::Running), tr("正在发现并验证无线 ADB 设备"));
    }
    Q_EMIT scanActivityChanged(true);
    m_controller->start(plan, options);
    refreshEmptyStates();
}

void vxScanWifi::onPhaseChanged(WifiScanPhase phase)
{
    const int value = int(phase);
    if (value == 0)
        return;
    m_phase = value;
    QString text;
    switch (phase) {
    case WifiScanPhase::Probing:
        text = tr("正在快速探测地址与端口…");
        break;
    case WifiScanPhase::RetryingUnreachable:
        text = tr("正在复核超时或网络异常的地址…");
        break;
    case WifiScanPhase::RecheckingKnown:
        text = tr("正在重点复核历史在线或 mDNS 设备…");
        break;
    case WifiScanPhase::Verifying:
        text = tr("端口探测完成，正在确认 ADB 在线状态…");
        if (isScanning())
            m_start->setText(tr("停止验证"));
        break;
    case WifiScanPhase::Finished:
        text = tr("扫描完成");
        break;
    default:
        text = tr("扫描已停止");
        break;
    }
    setStatus(text, false);
    refreshPhaseBadge();
    if (m_tasks && !m_taskId.isEmpty())
        m_tasks->setTaskState(m_taskId, int(TaskState::Running), text);
}

void vxScanWifi::onProgressChanged(int completed, int total)
{
    m_progress.probed = completed;
    m_progress.total = total;
    refreshPhaseBadge();
}

QString vxScanWifi::metricsText() const
{
    const WifiScanProgress &p = m_progress;
    return tr("已探测 %1/%2 · ADB 候选 %3 · 待验证 %4 · 在线 %5 · 探测超时 %6\n验证中 %7 · "
              "已安排复核 %8 · 未授权 %9 · 失败 %10 · ADB 超时 %11")
        .arg(p.probed)
        .arg(p.total)
        .arg(p.adbCandidates)
        .arg(p.pendingVerification)
        .arg(p.online)
        .arg(p.probeTimeouts)
        .arg(p.verifying)
        .arg(p.recheckScheduled)
        .arg(p.unauthorized)
        .arg(p.failed)
        .arg(p.adbTimeouts);
}

void vxScanWifi::onSummaryProgressChanged(const WifiScanProgress &progress)
{
    m_progress = progress;
    m_verifySpan = std::max(
        {m_verifySpan, m_statusEvents + progress.pendingVerification, progress.adbCandidates});
    refreshPhaseBadge();
    const QString text = metricsText();
    m_metrics->setText(text);
    if (m_tasks && !m_taskId.isEmpty()
        && (progress.probed % kTaskDetailEvery == 0 || progress.probed == progress.total))
        m_tasks->setTaskState(m_taskId, int(TaskState::Running), text);
}

void vxScanWifi::onRangeProgressChanged(int rangeIndex, int completed, int total)
{
    if (rangeIndex < 0 || rangeIndex >= m_scannedRows.size())
        return;
    const int row = m_scannedRows.at(rangeIndex);
    if (row < 0 || row >= m_ranges->rowCount())
        return;
    QTableWidgetItem *item = m_ranges->item(row, kStatusColumn);
    if (!item)
        return;
    const bool done = completed >= total;
    item->setData(kDoneRole, done);
    item->setText(done ? tr("完成") : tr("扫描中 %1/%2").arg(completed).arg(total));
    item->setTextAlignment(Qt::AlignCenter);
}

QString vxScanWifi::outcomeText(AdbConnectOutcome outcome)
{
    switch (outcome) {
    case AdbConnectOutcome::Online:
        return tr("● 在线");
    case AdbConnectOutcome::Unauthorized:
        return tr("◆ 未授权");
    case AdbConnectOutcome::Offline:
        return tr("○ 离线");
    case AdbConnectOutcome::Timeout:
        return tr("◷ 超时");
    case AdbConnectOutcome::Cancelled:
        return tr("■ 已取消");
    case AdbConnectOutcome::RecheckScheduled:
        return tr("◷ 待复核");
    default:
        return tr("× 连接失败");
    }
}

QString vxScanWifi::detailsText(AdbConnectOutcome outcome, const QString &details)
{
    QString text = details.trimmed();
    if (outcome == AdbConnectOutcome::Unauthorized
        || text.contains(QLatin1String("failed to authenticate"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("unauthorized"), Qt::CaseInsensitive))
        return tr("ADB 未授权，请在设备无线调试页面确认授权或重新配对");
    if (text.contains(QLatin1String("List of devices attached"), Qt::CaseInsensitive))
        return tr("ADB 未返回在线设备");
    if (text.isEmpty())
        return tr("无附加信息");
    return text;
}

int vxScanWifi::resultRow(const WifiEndpoint &endpoint)
{
    const QString key = endpoint.toString();
    const int known = m_resultRows.value(key, -1);
    if (known >= 0 && known < m_results->rowCount())
        return known;
    const int row = m_results->rowCount();
    m_results->insertRow(row);
    m_results->setItem(row, 0, new EndpointTableItem(endpoint));
    m_resultRows.insert(key, row);
    return row;
}

void vxScanWifi::onEndpointStatusChanged(const WifiEndpoint &endpoint, AdbConnectOutcome outcome,
                                         const QString &details)
{
    if (outcome != AdbConnectOutcome::RecheckScheduled)
        ++m_statusEvents;
    setResultCells(endpoint, outcomeText(outcome), detailsText(outcome, details));
    refreshPhaseBadge();
}

void vxScanWifi::onPairingDeviceDiscovered(const WifiEndpoint &endpoint)
{
    if (m_resultRows.contains(endpoint.toString()))
        return;
    setResultCells(endpoint, tr("◆ 需配对"), tr("请先在设备无线调试页面完成配对"));
}

void vxScanWifi::setResultCells(const WifiEndpoint &endpoint, const QString &state,
                                const QString &details)
{
    const int row = resultRow(endpoint);
    auto *stateItem = new QTableWidgetItem(state);
    stateItem->setTextAlignment(Qt::AlignCenter);
    m_results->setItem(row, 1, stateItem);
    auto *detailItem = new QTableWidgetItem(details);
    detailItem->setToolTip(details);
    m_results->setItem(row, 2, detailItem);
    refreshEmptyStates();
}

void vxScanWifi::refreshPhaseBadge()
{
    QString text;
    QString phase = QStringLiteral("running");
    switch (m_phase) {
    case 0:
        text = tr("准备就绪");
        phase = QStringLiteral("idle");
        break;
    case 1:
        text = tr("端口探测");
        break;
    case 2:
        text = tr("可靠复核");
        break;
    case 3:
        text = tr("重点复核");
        break;
    case 4:
        text = tr("ADB 验证");
        break;
    case 5:
        text = tr("已完成");
        phase = QStringLiteral("success");
        break;
    default:
        text = tr("已停止");
        phase = QStringLiteral("warning");
        break;
    }
    ScanPercentInput in;
    in.phase = m_phase;
    in.probed = m_progress.probed;
    in.total = m_progress.total;
    in.statusEvents = m_statusEvents;
    in.verifySpan = m_verifySpan;
    in.pendingVerification = m_progress.pendingVerification;
    in.lastPercent = m_lastPercent;
    in.barValue = m_progressBar->value();
    const int p = scanPercent(in);
    m_lastPercent = p;
    if (m_badge->property("phase").toString() != phase) {
        m_badge->setProperty("phase", phase);
        repolish(m_badge);
    }
    m_badge->setText(text);
    m_progressBar->setValue(p);
    m_percent->setText(QStringLiteral("%1%").arg(p));
}

void vxScanWifi::onScanFinished(bool cancelled, int onlineDeviceCount)
{
    m_phase = cancelled ? 6 : 5;
    setRangeEditingEnabled(true);
    if (cancelled) {
        for (int row : qAsConst(m_scannedRows)) {
            if (row < 0 || row >= m_ranges->rowCount())
                continue;
            QTableWidgetItem *item = m_ranges->item(row, kStatusColumn);
            if (item && !item->data(kDoneRole).toBool())
                item->setText(tr("已停止"));
        }
    }
    setButtonStyle(m_start, QStringLiteral("primaryButton"), tr("重新扫描"));
    m_start->setEnabled(true);
    m_close->setText(tr("关闭"));

    const double seconds = m_startedAtMs > 0
        ? double(QDateTime::currentMSecsSinceEpoch() - m_startedAtMs) / 1000.0
        : 0.0;
    const QString secondsText = QString::number(seconds, 'f', 1);
    const QString unit = m_multiPort ? tr("IP×端口目标组合") : tr("地址");
    const QString summary = cancelled
        ? tr("扫描已停止：实际完成 %1/%2 个%3，发现 %n 台在线设备，用时 %4 秒。", nullptr,
             onlineDeviceCount)
              .arg(m_progress.probed)
              .arg(m_progress.total)
              .arg(unit)
              .arg(secondsText)
        : tr("扫描完成：检查 %1 个%2，发现 %n 台在线设备，用时 %3 秒。", nullptr, onlineDeviceCount)
              .arg(m_progress.total)
              .arg(unit)
              .arg(secondsText);
    const QString networkError = m_controller->networkError();
    if (!networkError.isEmpty())
        setStatus(networkError, true);
    else
        setStatus(summary, false);

    m_results->sortItems(0, Qt::AscendingOrder);
    m_resultRows.clear();
    for (int row = 0; row < m_results->rowCount(); ++row) {
        if (const QTableWidgetItem *item = m_results->item(row, 0))
            m_resultRows.insert(item->text(), row);
    }
    refreshPhaseBadge();
    refreshEmptyStates();
    if (m_tasks && !m_taskId.isEmpty()) {
        m_tasks->setTaskState(m_taskId,
                              int(cancelled ? TaskState::Cancelled : TaskState::Succeeded),
                              m_status->text());
        m_taskId.clear();
    }
    Q_EMIT scanActivityChanged(false);
    Q_EMIT scanFinished(cancelled, onlineDeviceCount);
    refreshStartAvailability();
}

void vxScanWifi::onTaskCancelRequested(const QString &taskId)
{
    if (!m_taskId.isEmpty() && taskId == m_taskId && isScanning())
        m_controller->stop();
}
