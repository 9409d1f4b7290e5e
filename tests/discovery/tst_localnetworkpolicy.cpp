// The local egress check over routing facts the test makes up.
#include "discovery/localnetworkpolicy.h"

#include <QtTest>

Q_DECLARE_METATYPE(NetworkRoute)

namespace {

quint32 ip(const char *text)
{
    quint32 value = 0;
    WifiEndpoint::parseAddress(QString::fromLatin1(text), &value);
    return value;
}

QVector<WifiEndpoint> targets(std::initializer_list<const char *> addresses)
{
    QVector<WifiEndpoint> list;
    for (const char *address : addresses)
        list.append({ip(address), 5555});
    return list;
}

NetworkLink link(int index, const char *name, bool local, bool up = true)
{
    NetworkLink link;
    link.index = index;
    link.name = QString::fromLatin1(name);
    link.local = local;
    link.up = up;
    return link;
}

NetworkRoute route(const char *destination, int length, int linkIndex, quint32 priority = 0)
{
    NetworkRoute route;
    route.destination = ip(destination);
    route.prefixLength = length;
    route.linkIndex = linkIndex;
    route.priority = priority;
    return route;
}

QString refusal(const char *address, const QString &egress)
{
    return QStringLiteral("%1 的网络出口为 %2，未确认本地直连。为避免 VPN "
                          "误报，扫描已停止；请配置该设备范围的本地直连路由后重试。")
        .arg(QString::fromLatin1(address), egress);
}

// Hands out the snapshot it is given and counts the calls.
class FakeFacts : public NetworkFactsProvider
{
public:
    NetworkSnapshot snapshot(const QVector<quint32> &addresses) override
    {
        ++calls;
        asked = addresses;
        return facts;
    }
    NetworkSnapshot facts;
    QVector<quint32> asked;
    int calls = 0;
};

// A PC with wired eth0 (1), Wi-Fi wlan0 (2), a VPN tunnel tun0 (3), a container bridge br0 (4)
// that holds eth1 (hardware, its member), and docker0 (5), a bridge of veths only.
NetworkSnapshot office()
{
    NetworkSnapshot facts;
    facts.links = {link(1, "eth0", true),  link(2, "wlan0", true),    link(3, "tun0", false),
                   link(4, "br0", true),   link(5, "docker0", false), link(6, "eth9", true, false),
                   link(7, "veth1", false)};
    facts.routes = {
        route("0.0.0.0", 0, 2, 600), // the Wi-Fi's default route
        route("192.168.1.0", 24, 1, 100), // wired LAN
        route("192.168.2.0", 24, 2, 600), // Wi-Fi LAN
        route("10.8.0.0", 16, 3, 0), // pushed by the VPN
        route("10.20.0.0", 16, 4, 0), // LAN behind the bridge
        route("172.17.0.0", 16, 5, 0), // containers
        route("10.30.0.0", 16, 6, 0), // an adapter that is down
        route("10.30.0.0", 15, 1, 0), // ... and the wider route that then applies
        route("10.40.0.0", 16, 0, 0), // blackhole
    };
    return facts;
}

} // namespace

class TestLocalNetworkPolicy : public QObject
{
    Q_OBJECT

private slots:
    void decisions_data()
    {
        QTest::addColumn<QVector<WifiEndpoint>>("endpoints");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("description");
        QTest::newRow("wired LAN") << targets({"192.168.1.20"}) << ""
                                   << "本地出口：eth0";
        QTest::newRow("default route of the Wi-Fi") << targets({"8.8.8.8"}) << ""
                                                    << "本地出口：wlan0";
        QTest::newRow("the VPN's more specific route")
            << targets({"10.8.1.1"}) << refusal("10.8.1.1", "tun0") << "本地出口：";
        QTest::newRow("bridge with a hardware port") << targets({"10.20.3.4"}) << ""
                                                     << "本地出口：br0";
        QTest::newRow("bridge of virtual links")
            << targets({"172.17.0.2"}) << refusal("172.17.0.2", "docker0") << "本地出口：";
        QTest::newRow("down adapter ignored") << targets({"10.30.0.9"}) << ""
                                              << "本地出口：eth0";
        QTest::newRow("blackhole")
            << targets({"10.40.0.1"}) << refusal("10.40.0.1", "不可用网络") << "本地出口：";
        QTest::newRow("loopback never fails") << targets({"127.0.0.1", "127.5.5.5"}) << ""
                                              << "本地出口：";
        QTest::newRow("empty list") << QVector<WifiEndpoint>() << ""
                                    << "本地出口：";
        QTest::newRow("names found before the failure")
            << targets({"192.168.1.2", "192.168.1.3", "10.8.0.1", "192.168.2.9"})
            << refusal("10.8.0.1", "tun0") << "本地出口：eth0";
    }

    void decisions()
    {
        QFETCH(QVector<WifiEndpoint>, endpoints);
        QFETCH(QString, error);
        QFETCH(QString, description);
        FakeFacts facts;
        facts.facts = office();
        LocalNetworkPolicy policy(&facts);
        QString described = QStringLiteral("stale");
        QCOMPARE(policy.check(endpoints, &described), error);
        QCOMPARE(described, description);
        QCOMPARE(policy.check(endpoints, nullptr), error);
    }

    void twoAdaptersNamed()
    {
        FakeFacts facts;
        facts.facts = office();
        LocalNetworkPolicy policy(&facts);
        QString described;
        QCOMPARE(policy.check(targets({"192.168.1.2", "192.168.2.2", "192.168.1.3"}), &described),
                 QString());
        QVERIFY2(described == QStringLiteral("本地出口：eth0 / wlan0")
                     || described == QStringLiteral("本地出口：wlan0 / eth0"),
                 qPrintable(described));
        // Each address is asked once, loopback not at all.
        policy.check(targets({"192.168.1.2", "127.0.0.1", "192.168.1.2"}), nullptr);
        QCOMPARE(facts.asked, QVector<quint32> {ip("192.168.1.2")});
    }

    void routeChoice_data()
    {
        QTest::addColumn<QVector<NetworkRoute>>("routes");
        QTest::addColumn<QString>("error");
        const QString ambiguous = refusal("192.168.5.5", QStringLiteral("多个同优先级网卡"));
        QTest::newRow("no route at all")
            << QVector<NetworkRoute>() << refusal("192.168.5.5", "不可用网络");
        QTest::newRow("ECMP over two local links")
            << QVector<NetworkRoute> {route("192.168.5.0", 24, 1, 10),
                                      route("192.168.5.0", 24, 2, 10)}
            << ambiguous;
        QTest::newRow("lower metric wins")
            << QVector<NetworkRoute> {route("192.168.5.0", 24, 3, 10),
                                      route("192.168.5.0", 24, 1, 5)}
            << "";
        QTest::newRow("a better route clears the tie") << QVector<NetworkRoute> {
            route("192.168.5.0", 24, 1, 10), route("192.168.5.0", 24, 2, 10),
            route("192.168.5.0", 25, 1, 50)} << "";
        QTest::newRow("tie with a virtual link")
            << QVector<NetworkRoute> {route("192.168.5.0", 24, 3, 5),
                                      route("192.168.5.0", 24, 1, 10)}
            << ambiguous;
        QTest::newRow("host route")
            << QVector<NetworkRoute> {route("0.0.0.0", 0, 1), route("192.168.5.5", 32, 3)}
            << refusal("192.168.5.5", "tun0");
        QTest::newRow("metric sum saturates")
            << QVector<NetworkRoute> {route("192.168.5.0", 24, 3, 0xFFFFFFFFu),
                                      route("192.168.5.0", 24, 1, 0xFFFFFFFEu)}
            << "";
    }

    void routeChoice()
    {
        QFETCH(QVector<NetworkRoute>, routes);
        QFETCH(QString, error);
        FakeFacts facts;
        facts.facts.links = {link(1, "eth0", true), link(2, "wlan0", true), link(3, "tun0", false)};
        facts.facts.links[2].metric = 5;
        facts.facts.routes = routes;
        LocalNetworkPolicy policy(&facts);
        QCOMPARE(policy.check(targets({"192.168.5.5"}), nullptr), error);
    }

    void policyRulesFollowTheKernel()
    {
        FakeFacts facts;
        facts.facts = office();
        facts.facts.policyRules = true;
        facts.facts.lookups = {{ip("192.168.1.2"), 3}, {ip("10.8.1.1"), 1}};
        LocalNetworkPolicy policy(&facts);
        // The tables say eth0, the rules send it into the tunnel; and the other way round.
        QCOMPARE(policy.check(targets({"10.8.1.1"}), nullptr), QString());
        QCOMPARE(policy.check(targets({"192.168.1.2"}), nullptr), refusal("192.168.1.2", "tun0"));
        QCOMPARE(policy.check(targets({"192.168.9.9"}), nullptr),
                 refusal("192.168.9.9", "不可用网络"));
    }

    // Which links count as local adapters.
    void localLinks()
    {
        const auto kind = [](int index, bool ethernet, const char *name, int master = 0) {
            NetworkLinkKind link;
            link.index = index;
            link.ethernetFraming = ethernet;
            link.kind = QString::fromLatin1(name);
            link.master = master;
            return link;
        };
        const QVector<NetworkLinkKind> links = {
            kind(1, false, ""), // lo
            kind(2, true, ""), // eth0, hardware
            kind(3, true, ""), // wlan0, hardware
            kind(4, true, "veth"),       kind(5, false, "tun"), // tun
            kind(6, true, "tun"), // tap
            kind(7, false, "wireguard"), kind(8, true, "dummy"),
            kind(9, true, "bridge"), // holds eth1 (10) and a veth (11)
            kind(10, true, "", 9),       kind(11, true, "veth", 9),
            kind(12, true, "bridge"), // holds only a veth (13)
            kind(13, true, "veth", 12),  kind(14, true, "bond"), // holds eth2 (15)
            kind(15, true, "", 14),      kind(16, true, "vlan"),
        };
        QCOMPARE(NetworkTables::localLinks(links), (QVector<int> {2, 3, 9, 10, 14, 15}));
    }

    void readFailures_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("error");
        QTest::newRow("routes") << int(NetworkSnapshot::Failure::Routes)
                                << "无法读取本地路由，未启动扫描";
        QTest::newRow("links") << int(NetworkSnapshot::Failure::Links)
                               << "无法读取本地网卡，未启动扫描";
        QTest::newRow("no routing socket")
            << int(NetworkSnapshot::Failure::Unsupported) << "当前平台尚不支持本地直连出口校验";
    }

    void readFailures()
    {
        QFETCH(int, failure);
        QFETCH(QString, error);
        FakeFacts facts;
        facts.facts = office();
        facts.facts.failure = NetworkSnapshot::Failure(failure);
        LocalNetworkPolicy policy(&facts);
        QString described = QStringLiteral("stale");
        QCOMPARE(policy.check(targets({"192.168.1.2"}), &described), error);
        QCOMPARE(described, QString());
        // Also for an empty list: the tables could not be read.
        QCOMPARE(policy.check({}, nullptr), error);
    }

    // The re-check reads the tables every time and decides again once they change.
    void changedTablesDecideAgain()
    {
        FakeFacts facts;
        facts.facts = office();
        LocalNetworkPolicy policy(&facts);
        const QVector<WifiEndpoint> lan = targets({"192.168.1.2"});
        QCOMPARE(policy.check(lan, nullptr), QString());
        QCOMPARE(policy.check(lan, nullptr), QString());
        QCOMPARE(facts.calls, 2);
        facts.facts.routes.append(route("192.168.1.0", 25, 3));
        QCOMPARE(policy.check(lan, nullptr), refusal("192.168.1.2", "tun0"));
        facts.facts.routes.removeLast();
        QCOMPARE(policy.check(lan, nullptr), QString());
        QCOMPARE(policy.check(targets({"10.8.0.1"}), nullptr), refusal("10.8.0.1", "tun0"));
    }
};

QTEST_GUILESS_MAIN(TestLocalNetworkPolicy)
#include "tst_localnetworkpolicy.moc"
