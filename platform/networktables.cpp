#include "platform/networktables.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <functional>

#include <linux/fib_rules.h>
#include <linux/if.h>
#include <linux/if_arp.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr int kReceiveBufferBytes = 64 * 1024;
// A kernel that does not answer within this time counts as a read failure.
constexpr int kReceiveTimeoutMs = 2000;
constexpr quint32 kDefaultRulePriorityLocal = 0;
constexpr quint32 kDefaultRulePriorityMain = 32766;
constexpr quint32 kDefaultRulePriorityDefault = 32767;

struct LinkFacts
{
    NetworkLink link;
    NetworkLinkKind kind;
};

// Walks the attributes of one message part.
void forEachAttribute(const rtattr *first, int length,
                      const std::function<void(const rtattr *)> &each)
{
    for (const rtattr *attribute = first; RTA_OK(attribute, length);
         attribute = RTA_NEXT(attribute, length)) {
        each(attribute);
    }
}

bool readU32(const rtattr *attribute, quint32 *value)
{
    if (RTA_PAYLOAD(attribute) < sizeof(quint32)) {
        return false;
    }
    std::memcpy(value, RTA_DATA(attribute), sizeof(quint32));
    return true;
}

QString readString(const rtattr *attribute)
{
    const char *data = static_cast<const char *>(RTA_DATA(attribute));
    const int size = int(RTA_PAYLOAD(attribute));
    return QString::fromUtf8(data, int(strnlen(data, size_t(size))));
}

quint32 readAddress(const rtattr *attribute)
{
    quint32 network = 0;
    readU32(attribute, &network);
    return qFromBigEndian(network);
}

// A routing socket of the caller's network namespace.
class KernelChannel : public NetlinkChannel
{
public:
    ~KernelChannel() override
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    bool open()
    {
        m_fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
        if (m_fd < 0) {
            return false;
        }
        sockaddr_nl local {};
        local.nl_family = AF_NETLINK;
        timeval timeout {};
        timeout.tv_sec = kReceiveTimeoutMs / 1000;
        timeout.tv_usec = (kReceiveTimeoutMs % 1000) * 1000;
        return ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0
            && ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0;
    }

    bool send(const void *message, int length) override
    {
        sockaddr_nl kernel {};
        kernel.nl_family = AF_NETLINK;
        return ::sendto(m_fd, message, size_t(length), 0, reinterpret_cast<sockaddr *>(&kernel),
                        sizeof kernel)
            == ssize_t(length);
    }

    qint64 receive(char *buffer, int capacity) override
    {
        for (;;) {
            const ssize_t received = ::recv(m_fd, buffer, size_t(capacity), 0);
            if (received < 0 && errno == EINTR) {
                continue;
            }
            return received;
        }
    }

private:
    int m_fd = -1;
};

// Numbered requests over a channel and the walk over their answers.
class RoutingSocket
{
public:
    explicit RoutingSocket(NetlinkChannel &channel)
        : m_channel(channel)
    { }

    // Sends the request (a header followed by its body) and hands every answer message to
    // `each`, until the end of a dump or the single answer of a plain request. False on a
    // transport failure or an error answer, whose code then lands in *kernelError.
    bool request(nlmsghdr *header, const std::function<void(const nlmsghdr *)> &each,
                 int *kernelError = nullptr)
    {
        header->nlmsg_seq = ++m_sequence;
        if (!m_channel.send(header, int(header->nlmsg_len))) {
            return false;
        }
        const bool dump = (header->nlmsg_flags & NLM_F_DUMP) == NLM_F_DUMP;
        alignas(nlmsghdr) static thread_local char buffer[kReceiveBufferBytes];
        for (;;) {
            const qint64 received = m_channel.receive(buffer, int(sizeof buffer));
            if (received <= 0) {
                return false;
            }
            int length = int(qMin(received, qint64(sizeof buffer)));
// The kernel's NLMSG_OK compares the message's unsigned length with the signed byte count.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
            for (const nlmsghdr *message = reinterpret_cast<const nlmsghdr *>(buffer);
                 NLMSG_OK(message, length); message = NLMSG_NEXT(message, length)) {
#pragma GCC diagnostic pop
                if (message->nlmsg_seq != m_sequence) {
                    continue; // a late answer to an earlier request
                }
                if (message->nlmsg_type == NLMSG_DONE) {
                    return true;
                }
                if (message->nlmsg_type == NLMSG_ERROR) {
                    if (message->nlmsg_len < NLMSG_LENGTH(sizeof(nlmsgerr))) {
                        return false;
                    }
                    const auto *error = static_cast<const nlmsgerr *>(NLMSG_DATA(message));
                    if (kernelError) {
                        *kernelError = -error->error;
                    }
                    return error->error == 0;
                }
                each(message);
                if (!dump) {
                    return true;
                }
            }
        }
    }

private:
    NetlinkChannel &m_channel;
    quint32 m_sequence = 0;
};

template<typename Body> struct Request
{
    nlmsghdr header;
    Body body;
    char attributes[64];
};

template<typename Body> void prepare(Request<Body> *request, quint16 type, quint16 flags)
{
    std::memset(request, 0, sizeof *request);
    request->header.nlmsg_len = NLMSG_LENGTH(sizeof(Body));
    request->header.nlmsg_type = type;
    request->header.nlmsg_flags = NLM_F_REQUEST | flags;
}

bool readLinks(RoutingSocket &socket, QVector<NetworkLink> *links)
{
    Request<ifinfomsg> request;
    prepare(&request, RTM_GETLINK, NLM_F_DUMP);
    request.body.ifi_family = AF_UNSPEC;
    QVector<LinkFacts> facts;
    const bool ok = socket.request(&request.header, [&](const nlmsghdr *message) {
        if (message->nlmsg_type != RTM_NEWLINK
            || message->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg))) {
            return;
        }
        const auto *info = static_cast<const ifinfomsg *>(NLMSG_DATA(message));
        LinkFacts link;
        link.link.index = info->ifi_index;
        quint32 operState = IF_OPER_UNKNOWN;
        forEachAttribute(IFLA_RTA(info), int(IFLA_PAYLOAD(message)), [&](const rtattr *a) {
            switch (a->rta_type) {
            case IFLA_IFNAME:
                link.link.name = readString(a);
                break;
            case IFLA_OPERSTATE:
                if (RTA_PAYLOAD(a) >= 1) {
                    operState = *static_cast<const quint8 *>(RTA_DATA(a));
                }
                break;
            case IFLA_MASTER: {
                quint32 master = 0;
                if (readU32(a, &master)) {
                    link.kind.master = int(master);
                }
                break;
            }
            case IFLA_LINKINFO:
                forEachAttribute(static_cast<const rtattr *>(RTA_DATA(a)), int(RTA_PAYLOAD(a)),
                                 [&](const rtattr *nested) {
                                     if (nested->rta_type == IFLA_INFO_KIND) {
                                         link.kind.kind = readString(nested);
                                     }
                                 });
                break;
            default:
                break;
            }
        });
        const quint32 running = IFF_UP | IFF_RUNNING;
        link.link.up = operState == IF_OPER_UP
            || (operState == IF_OPER_UNKNOWN && (info->ifi_flags & running) == running);
        link.kind.index = info->ifi_index;
        link.kind.ethernetFraming = info->ifi_type == ARPHRD_ETHER;
        facts.append(link);
    });
    if (!ok) {
        return false;
    }
    QVector<NetworkLinkKind> kinds;
    for (const LinkFacts &link : qAsConst(facts)) {
        kinds.append(link.kind);
    }
    const QVector<int> local = NetworkTables::localLinks(kinds);
    for (LinkFacts &link : facts) {
        link.link.local = local.contains(link.link.index);
        link.link.master = link.kind.master;
        links->append(link.link);
    }
    return true;
}

bool readAddresses(RoutingSocket &socket, QVector<NetworkAddress> *addresses)
{
    Request<ifaddrmsg> request;
    prepare(&request, RTM_GETADDR, NLM_F_DUMP);
    request.body.ifa_family = AF_INET;
    return socket.request(&request.header, [&](const nlmsghdr *message) {
        if (message->nlmsg_type != RTM_NEWADDR
            || message->nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg))) {
            return;
        }
        const auto *info = static_cast<const ifaddrmsg *>(NLMSG_DATA(message));
        if (info->ifa_family != AF_INET) {
            return;
        }
        NetworkAddress address;
        address.linkIndex = int(info->ifa_index);
        address.prefixLength = info->ifa_prefixlen;
        bool haveLocal = false;
        forEachAttribute(IFA_RTA(info), int(IFA_PAYLOAD(message)), [&](const rtattr *a) {
            if (a->rta_type == IFA_LOCAL) {
                address.ipv4 = readAddress(a);
                haveLocal = true;
            } else if (a->rta_type == IFA_ADDRESS && !haveLocal) {
                address.ipv4 = readAddress(a);
            }
        });
        addresses->append(address);
    });
}

bool readRoutes(RoutingSocket &socket, QVector<NetworkRoute> *routes)
{
    Request<rtmsg> request;
    prepare(&request, RTM_GETROUTE, NLM_F_DUMP);
    request.body.rtm_family = AF_INET;
    return socket.request(&request.header, [&](const nlmsghdr *message) {
        if (message->nlmsg_type != RTM_NEWROUTE
            || message->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) {
            return;
        }
        const auto *info = static_cast<const rtmsg *>(NLMSG_DATA(message));
        const bool leads = info->rtm_type == RTN_UNICAST || info->rtm_type == RTN_LOCAL;
        const bool nowhere = info->rtm_type == RTN_BLACKHOLE || info->rtm_type == RTN_UNREACHABLE
            || info->rtm_type == RTN_PROHIBIT;
        if (info->rtm_family != AF_INET || (!leads && !nowhere) || info->rtm_dst_len > 32) {
            return;
        }
        quint32 table = info->rtm_table;
        NetworkRoute route;
        route.prefixLength = info->rtm_dst_len;
        QVector<int> nextHops;
        forEachAttribute(RTM_RTA(info), int(RTM_PAYLOAD(message)), [&](const rtattr *a) {
            switch (a->rta_type) {
            case RTA_TABLE:
                readU32(a, &table);
                break;
            case RTA_DST:
                route.destination = readAddress(a);
                break;
            case RTA_PRIORITY:
                readU32(a, &route.priority);
                break;
            case RTA_OIF: {
                quint32 link = 0;
                if (readU32(a, &link)) {
                    nextHops.append(int(link));
                }
                break;
            }
            case RTA_MULTIPATH: {
                int left = int(RTA_PAYLOAD(a));
                const auto *hop = static_cast<const rtnexthop *>(RTA_DATA(a));
                while (left >= int(sizeof(rtnexthop)) && hop->rtnh_len >= sizeof(rtnexthop)
                       && int(hop->rtnh_len) <= left) {
                    nextHops.append(hop->rtnh_ifindex);
                    left -= RTNH_ALIGN(hop->rtnh_len);
                    hop = RTNH_NEXT(hop);
                }
                break;
            }
            default:
                break;
            }
        });
        if (table != RT_TABLE_MAIN && table != RT_TABLE_LOCAL) {
            return;
        }
        if (nowhere || nextHops.isEmpty()) {
            nextHops = {0};
        }
        for (const int link : qAsConst(nextHops)) {
            route.linkIndex = link;
            routes->append(route);
        }
    });
}

// Whether a rule other than the three the kernel starts with exists.
bool readPolicyRules(RoutingSocket &socket, bool *policy)
{
    Request<fib_rule_hdr> request;
    prepare(&request, RTM_GETRULE, NLM_F_DUMP);
    request.body.family = AF_INET;
    *policy = false;
    return socket.request(&request.header, [&](const nlmsghdr *message) {
        if (message->nlmsg_type != RTM_NEWRULE
            || message->nlmsg_len < NLMSG_LENGTH(sizeof(fib_rule_hdr))) {
            return;
        }
        const auto *rule = static_cast<const fib_rule_hdr *>(NLMSG_DATA(message));
        quint32 table = rule->table;
        quint32 priority = 0;
        bool selectors = rule->src_len != 0 || rule->dst_len != 0 || rule->tos != 0;
        const int length = int(message->nlmsg_len - NLMSG_LENGTH(sizeof(fib_rule_hdr)));
        const auto *first = reinterpret_cast<const rtattr *>(reinterpret_cast<const char *>(rule)
                                                             + NLMSG_ALIGN(sizeof(fib_rule_hdr)));
        forEachAttribute(first, length, [&](const rtattr *a) {
            switch (a->rta_type) {
            case FRA_TABLE:
                readU32(a, &table);
                break;
            case FRA_PRIORITY:
                readU32(a, &priority);
                break;
            case FRA_IIFNAME:
            case FRA_OIFNAME:
            case FRA_FWMARK:
            case FRA_SRC:
            case FRA_DST:
                selectors = true;
                break;
            default:
                break;
            }
        });
        const bool standard = rule->action == FR_ACT_TO_TBL && !selectors
            && ((priority == kDefaultRulePriorityLocal && table == RT_TABLE_LOCAL)
                || (priority == kDefaultRulePriorityMain && table == RT_TABLE_MAIN)
                || (priority == kDefaultRulePriorityDefault && table == RT_TABLE_DEFAULT));
        if (!standard) {
            *policy = true;
        }
    });
}

// The kernel's own choice of link towards an address; 0 when it has no way there.
bool lookUp(RoutingSocket &socket, quint32 address, int *link)
{
    Request<rtmsg> request;
    prepare(&request, RTM_GETROUTE, 0);
    request.body.rtm_family = AF_INET;
    request.body.rtm_dst_len = 32;
    auto *attribute = reinterpret_cast<rtattr *>(reinterpret_cast<char *>(&request.header)
                                                 + NLMSG_ALIGN(request.header.nlmsg_len));
    attribute->rta_type = RTA_DST;
    attribute->rta_len = RTA_LENGTH(sizeof(quint32));
    const quint32 network = qToBigEndian(address);
    std::memcpy(RTA_DATA(attribute), &network, sizeof network);
    request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + attribute->rta_len;
    *link = 0;
    int kernelError = 0;
    const bool ok = socket.request(
        &request.header,
        [&](const nlmsghdr *message) {
            if (message->nlmsg_type != RTM_NEWROUTE
                || message->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) {
                return;
            }
            const auto *info = static_cast<const rtmsg *>(NLMSG_DATA(message));
            if (info->rtm_type != RTN_UNICAST && info->rtm_type != RTN_LOCAL) {
                return;
            }
            forEachAttribute(RTM_RTA(info), int(RTM_PAYLOAD(message)), [&](const rtattr *a) {
                quint32 index = 0;
                if (a->rta_type == RTA_OIF && readU32(a, &index)) {
                    *link = int(index);
                }
            });
        },
        &kernelError);
    // No route, a blackhole, unreachable or prohibited: the answer is "nowhere".
    return ok || kernelError != 0;
}

} // namespace

QVector<int> NetworkTables::localLinks(const QVector<NetworkLinkKind> &links)
{
    const auto hardware = [](const NetworkLinkKind &link) {
        return link.ethernetFraming && link.kind.isEmpty();
    };
    QVector<int> local;
    for (const NetworkLinkKind &link : links) {
        bool isLocal = hardware(link);
        if (link.kind == QLatin1String("bridge") || link.kind == QLatin1String("bond")) {
            for (const NetworkLinkKind &port : links) {
                isLocal = isLocal || (port.master == link.index && hardware(port));
            }
        }
        if (isLocal) {
            local.append(link.index);
        }
    }
    return local;
}

NetworkSnapshot NetworkTables::read(const QVector<quint32> &lookupAddresses)
{
    KernelChannel channel;
    if (!channel.open()) {
        NetworkSnapshot snapshot;
        snapshot.failure = NetworkSnapshot::Failure::Unsupported;
        return snapshot;
    }
    return read(channel, lookupAddresses);
}

NetworkSnapshot NetworkTables::read(NetlinkChannel &channel,
                                    const QVector<quint32> &lookupAddresses)
{
    NetworkSnapshot snapshot;
    RoutingSocket socket(channel);
    if (!readRoutes(socket, &snapshot.routes) || !readPolicyRules(socket, &snapshot.policyRules)) {
        snapshot.failure = NetworkSnapshot::Failure::Routes;
        return snapshot;
    }
    if (!readLinks(socket, &snapshot.links) || !readAddresses(socket, &snapshot.addresses)) {
        snapshot.failure = NetworkSnapshot::Failure::Links;
        return snapshot;
    }
    if (snapshot.policyRules) {
        for (int i = 0; i < lookupAddresses.size() && i < kMaxLookups; ++i) {
            const quint32 address = lookupAddresses.at(i);
            if (snapshot.lookups.contains(address)) {
                continue;
            }
            int link = 0;
            if (!lookUp(socket, address, &link)) {
                snapshot.failure = NetworkSnapshot::Failure::Routes;
                return snapshot;
            }
            snapshot.lookups.insert(address, link);
        }
    }
    return snapshot;
}
