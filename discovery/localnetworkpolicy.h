#pragma once

#include "discovery/wifiendpoint.h"
#include "platform/networktables.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// Where the routing facts of the egress check come from.
class NetworkFactsProvider
{
public:
    virtual ~NetworkFactsProvider() = default;
    // One snapshot of the tables; addresses to be looked up under policy rules.
    virtual NetworkSnapshot snapshot(const QVector<quint32> &addresses) = 0;
};

// The operating system's own tables (NetworkTables).
class SystemNetworkFacts : public NetworkFactsProvider
{
public:
    NetworkSnapshot snapshot(const QVector<quint32> &addresses) override;
};

// Tells whether every target address leaves the PC through a local wired or wireless adapter,
// so that a scan through a VPN or another virtual adapter is refused before it reaches the
// wrong network. GUI thread.
//
// For each distinct address (127.0.0.0/8 skipped) the best route decides: the longest
// matching prefix, then the lowest metric; two best routes through different links at once are
// ambiguous. Under policy rules the kernel's own lookup decides instead. The tables are read
// afresh on every call; the decision is taken again only when they or the targets changed.
class LocalNetworkPolicy
{
    Q_DECLARE_TR_FUNCTIONS(LocalNetworkPolicy)

public:
    // Without a provider the system's tables are read.
    explicit LocalNetworkPolicy(NetworkFactsProvider *provider = nullptr);
    ~LocalNetworkPolicy();
    LocalNetworkPolicy(const LocalNetworkPolicy &) = delete;
    LocalNetworkPolicy &operator=(const LocalNetworkPolicy &) = delete;

    // Empty when every target leaves through a local adapter, else the user message. The
    // description, when asked for, reads "本地出口：" and the local adapters used so far,
    // joined by " / ", also when the check fails.
    QString check(const QVector<WifiEndpoint> &endpoints, QString *description);

private:
    struct Decision
    {
        QString error;
        QStringList egressNames;
    };

    Decision decide(const NetworkSnapshot &snapshot, const QVector<quint32> &addresses) const;

    std::unique_ptr<NetworkFactsProvider> m_system;
    NetworkFactsProvider *m_provider;
    bool m_haveLast = false;
    NetworkSnapshot m_lastSnapshot;
    QVector<quint32> m_lastAddresses;
    Decision m_lastDecision;
};
