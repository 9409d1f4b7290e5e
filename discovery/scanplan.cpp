#include "discovery/scanplan.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;

bool portInRange(int port)
{
    return port >= kMinPort && port <= kMaxPort;
}

qint64 targetCount(quint32 startIp, quint32 endIp, int startPort, int endPort)
{
    return (qint64(endPort) - startPort + 1) * (qint64(endIp) - qint64(startIp) + 1);
}

} // namespace

ScanRangeValidation ScanRangeValidator::validate(const QString &startIp, const QString &endIp,
                                                 int startPort, int endPort)
{
    ScanRangeValidation result;
    quint32 start = 0;
    quint32 end = 0;
    if (!portInRange(startPort) || !portInRange(endPort)) {
        result.error = tr("端口必须在 1 到 65535 之间。");
    } else if (startPort > endPort) {
        result.error = tr("开始端口不能大于结束端口。");
    } else if (!WifiEndpoint::parseAddress(startIp, &start)
               || !WifiEndpoint::parseAddress(endIp, &end)) {
        result.error = tr("请输入有效的 IPv4 地址。");
    } else if (start > end) {
        result.error = tr("开始 IP 不能大于结束 IP。");
    } else {
        const qint64 count = targetCount(start, end, startPort, endPort);
        if (count > kMaxRangeTargets) {
            result.error =
                tr("该范围包含 %1 个目标，超过上限 %2。").arg(count).arg(kMaxRangeTargets);
        } else {
            result.ok = true;
            result.count = int(count);
        }
    }
    return result;
}

WifiScanPlan WifiScanPlanBuilder::build(const QVector<ScanRangeInput> &ranges,
                                        const WifiScanOptions &options)
{
    WifiScanPlan plan;
    if (ranges.isEmpty()) {
        plan.error = tr("请至少勾选一个扫描范围。");
        return plan;
    }
    if (options.maxTargets <= 0) {
        plan.error = tr("扫描目标上限配置无效。");
        return plan;
    }
    plan.ranges = ranges;
    QSet<WifiEndpoint> endpoints;
    for (int i = 0; i < ranges.size(); ++i) {
        const ScanRangeInput &range = ranges.at(i);
        const int row = i + 1;
        quint32 start = 0;
        quint32 end = 0;
        if (!WifiEndpoint::parseAddress(range.startIp, &start)
            || !WifiEndpoint::parseAddress(range.endIp, &end)) {
            plan.error = tr("第 %1 行请输入有效的 IPv4 地址。").arg(row);
            return plan;
        }
        if (!portInRange(range.startPort) || !portInRange(range.endPort)) {
            plan.error = tr("第 %1 行端口必须在 1 到 65535 之间。").arg(row);
            return plan;
        }
        if (start > end) {
            plan.error = tr("第 %1 行开始 IP 不能大于结束 IP。").arg(row);
            return plan;
        }
        if (range.startPort > range.endPort) {
            plan.error = tr("第 %1 行开始端口不能大于结束端口。").arg(row);
            return plan;
        }
        const qint64 count = targetCount(start, end, range.startPort, range.endPort);
        if (count > options.maxTargets) {
            plan.error = tr("第 %1 行包含 %2 个目标，超过上限 %3。")
                             .arg(row)
                             .arg(count)
                             .arg(options.maxTargets);
            return plan;
        }
        plan.targetsPerRange.append(int(count));
        for (quint64 address = start; address <= end; ++address) {
            for (int port = range.startPort; port <= range.endPort; ++port) {
                const WifiEndpoint endpoint {quint32(address), quint16(port)};
                endpoints.insert(endpoint);
                QVector<int> &rows = plan.rangeIndices[endpoint];
                if (rows.isEmpty() || rows.last() != i) {
                    rows.append(i);
                }
                if (endpoints.size() > options.maxTargets) {
                    plan.error = tr("去重后扫描目标超过上限 %1。").arg(options.maxTargets);
                    return plan;
                }
            }
        }
    }
    plan.endpoints.reserve(endpoints.size());
    for (const WifiEndpoint &endpoint : qAsConst(endpoints)) {
        plan.endpoints.append(endpoint);
    }
    std::sort(plan.endpoints.begin(), plan.endpoints.end());
    plan.large = plan.endpoints.size() > options.largeScanThreshold;
    plan.ok = true;
    return plan;
}
