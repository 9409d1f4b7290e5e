#include "discovery/localnetworkpolicy.h"

#include <QHash>
#include <QSet>

#include <limits>

namespace {

constexpr quint32 kLoopbackTopByte = 127;

bool matches(quint32 address, const NetworkRoute &route)
{
    if (route.prefixLength <= 0) {
        return true;
    }
    const quint32 mask =
        route.prefixLength >= 32 ? 0xffffffffu : ~(0xffffffffu >> route.prefixLength);
    return (address & mask) == (route.destination & mask);
}

quint32 saturatingSum(quint32 a, quint32 b)
{
    return a > std::numeric_limits<quint32>::max() - b ? std::numeric_limits<quint32>::max()
                                                       : a + b;
}

} // namespace

NetworkSnapshot SystemNetworkFacts::snapshot(const QVector<quint32> &addresses)
{
    return NetworkTables::read(addresses);
}

LocalNetworkPolicy::LocalNetworkPolicy(NetworkFactsProvider *provider)
    : m_system(provider ? nullptr : std::make_unique<SystemNetworkFacts>())
    , m_provider(provider ? provider : m_system.get())
{ }

LocalNetworkPolicy::~LocalNetworkPolicy() = default;

QString LocalNetworkPolicy::check(const QVector<WifiEndpoint> &endpoints, QString *description)
{
    if (description) {
        description->clear();
    }
    // Each distinct address once, in list order; the loopback range never leaves the PC.
    QVector<quint32> addresses;
    QSet<quint32> seen;
    for (const WifiEndpoint &endpoint : endpoints) {
        if ((endpoint.ipv4 >> 24) == kLoopbackTopByte || seen.contains(endpoint.ipv4)) {
            continue;
        }
        seen.insert(endpoint.ipv4);
        addresses.append(endpoint.ipv4);
    }
    const NetworkSnapshot snapshot = m_provider->snapshot(addresses);
    if (!m_haveLast || snapshot != m_lastSnapshot || addresses != m_lastAddresses) {
        m_lastDecision = decide(snapshot, addresses);
        m_lastSnapshot = snapshot;
        m_lastAddresses = addresses;
        m_haveLast = true;
    }
    if (description && snapshot.failure == NetworkSnapshot::Failure::None) {
        *description =
            tr("本地出口：%1").arg(m_lastDecision.egressNames.join(QStringLiteral(" / ")));
    }
    return m_lastDecision.error;
}

LocalNetworkPolicy::Decision LocalNetworkPolicy::decide(const NetworkSnapshot &snapshot,
                                                        const QVector<quint32> &addresses) const
{
    Decision decision;
    switch (snapshot.failure) {
    case NetworkSnapshot::Failure::None:
        break;
    case NetworkSnapshot::Failure::Unsupported:
        decision.error = tr("当前平台尚不支持本地直连出口校验");
        return decision;
    case NetworkSnapshot::Failure::Routes:
        decision.error = tr("无法读取本地路由，未启动扫描");
        return decision;
    case NetworkSnapshot::Failure::Links:
        decision.error = tr("无法读取本地网卡，未启动扫描");
        return decision;
    }

    QHash<int, QString> names;
    QHash<int, QString> local;
    QHash<int, quint32> metrics;
    for (const NetworkLink &link : snapshot.links) {
        names.insert(link.index, link.name);
        if (link.up) {
            if (link.local) {
                local.insert(link.index, link.name);
            }
            metrics.insert(link.index, link.metric);
        }
    }

    for (const quint32 address : addresses) {
        int bestLink = 0;
        bool ambiguous = false;
        if (snapshot.policyRules) {
            bestLink = snapshot.lookups.value(address, 0);
        } else {
            int bestLength = -1;
            quint32 bestScore = 0;
            for (const NetworkRoute &route : snapshot.routes) {
                // A route that leads nowhere still counts: it hides the wider ones.
                const bool usable = route.linkIndex == 0 || metrics.contains(route.linkIndex);
                if (!usable || route.prefixLength > 32 || !matches(address, route)) {
                    continue;
                }
                const quint32 score =
                    saturatingSum(route.priority, metrics.value(route.linkIndex, 0));
                if (route.prefixLength > bestLength
                    || (route.prefixLength == bestLength && score < bestScore)) {
                    bestLength = route.prefixLength;
                    bestScore = score;
                    bestLink = route.linkIndex;
                    ambiguous = false;
                } else if (route.prefixLength == bestLength && score == bestScore
                           && route.linkIndex != bestLink) {
                    ambiguous = true;
                }
            }
        }
        if (!local.contains(bestLink) || ambiguous) {
            const QString egress =
                ambiguous ? tr("多个同优先级网卡") : names.value(bestLink, tr("不可用网络"));
            decision.error = tr("%1 的网络出口为 %2，未确认本地直连。为避免 VPN "
                                "误报，扫描已停止；请配置该设备范围的本地直连路由后重试。")
                                 .arg(WifiEndpoint::addressText(address), egress);
            return decision;
        }
        const QString name = local.value(bestLink);
        if (!decision.egressNames.contains(name)) {
            decision.egressNames.append(name);
        }
    }
    return decision;
}
