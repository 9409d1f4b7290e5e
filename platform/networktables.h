#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// The IPv4 routing facts of the caller's network namespace, read in one go from the kernel's
// routing socket (rtnetlink) on each call; sysfs is not asked, since it shows the namespace it
// was mounted in.
struct NetworkLink
{
    int index = 0;
    QString name;
    // Operational state up, or unknown while the link is administratively up and running
    // (the loopback reports unknown).
    bool up = false;
    // A hardware Ethernet or Wi-Fi link (Ethernet framing without a virtual link kind), or a
    // bridge or bond that has such a link among its ports. veth, tun/tap, WireGuard, dummy,
    // VLAN and other virtual links are not local.
    bool local = false;
    quint32 metric = 0; // Linux links carry no metric of their own
    int master = 0; // the bridge or bond the link is a port of

    bool operator==(const NetworkLink &other) const
    {
        return index == other.index && name == other.name && up == other.up && local == other.local
            && metric == other.metric && master == other.master;
    }
};

struct NetworkAddress
{
    int linkIndex = 0;
    quint32 ipv4 = 0; // host order
    int prefixLength = 0;

    bool operator==(const NetworkAddress &other) const
    {
        return linkIndex == other.linkIndex && ipv4 == other.ipv4
            && prefixLength == other.prefixLength;
    }
};

// One way out of a route of the main or the local table; a multipath route gives one per
// next hop. Blackhole, unreachable and prohibit routes lead nowhere: link index 0.
struct NetworkRoute
{
    quint32 destination = 0; // host order
    int prefixLength = 0;
    int linkIndex = 0;
    quint32 priority = 0; // the route's metric

    bool operator==(const NetworkRoute &other) const
    {
        return destination == other.destination && prefixLength == other.prefixLength
            && linkIndex == other.linkIndex && priority == other.priority;
    }
};

struct NetworkSnapshot
{
    enum class Failure {
        None,
        Unsupported, // no routing socket on this system
        Routes, // the routes or the routing rules could not be read
        Links, // the links or their addresses could not be read
    };

    Failure failure = Failure::None;
    QVector<NetworkLink> links;
    QVector<NetworkAddress> addresses;
    QVector<NetworkRoute> routes;
    // Routing rules besides the three defaults exist (policy routing, as VPN tools set up):
    // the tables alone do not tell the way out, the kernel's own lookup does.
    bool policyRules = false;
    // With policy rules: the link the kernel routes each asked address through (0: none).
    QHash<quint32, int> lookups;

    bool operator==(const NetworkSnapshot &other) const
    {
        return failure == other.failure && links == other.links && addresses == other.addresses
            && routes == other.routes && policyRules == other.policyRules
            && lookups == other.lookups;
    }
    bool operator!=(const NetworkSnapshot &other) const { return !(*this == other); }
};

// What decides whether a link is local: its framing, its link kind and its master.
struct NetworkLinkKind
{
    int index = 0;
    bool ethernetFraming = false; // ARPHRD_ETHER
    QString kind; // IFLA_INFO_KIND: empty for hardware, "veth", "bridge", "bond", "tun", ...
    int master = 0; // the bridge or bond the link is a port of
};

// The routing socket's transport: requests out, the kernel's answer datagrams in. The system's
// is a NETLINK_ROUTE socket of the caller's network namespace; a test or a fuzzer hands in
// recorded answers instead.
class NetlinkChannel
{
public:
    virtual ~NetlinkChannel() = default;
    // Sends one request message; false on failure.
    virtual bool send(const void *message, int length) = 0;
    // Receives one answer datagram into buffer, at most capacity bytes: its length; 0 or less
    // on failure or when nothing more comes.
    virtual qint64 receive(char *buffer, int capacity) = 0;
};

class NetworkTables
{
public:
    // The indices of the local links among them (see NetworkLink::local).
    static QVector<int> localLinks(const QVector<NetworkLinkKind> &links);

    // Most addresses looked up one by one under policy rules; the rest count as unrouted.
    static constexpr int kMaxLookups = 65536;

    // One snapshot. Under policy rules each of the addresses (host order) is looked up.
    static NetworkSnapshot read(const QVector<quint32> &lookupAddresses);
    // The same over another channel. Its requests are numbered 1, 2, ... in the order sent:
    // routes, rules, links, addresses, then one lookup per address.
    static NetworkSnapshot read(NetlinkChannel &channel, const QVector<quint32> &lookupAddresses);
};
