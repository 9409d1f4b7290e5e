// The egress check over the real tables of the test's own network namespace, changed with
// ip(8) as the test goes: first only the loopback, then a veth pair, then a policy rule.
#include "discovery/localnetworkpolicy.h"

#include <QProcess>
#include <QtTest>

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

QString refusal(const char *address, const QString &egress)
{
    return QStringLiteral("%1 的网络出口为 %2，未确认本地直连。为避免 VPN "
                          "误报，扫描已停止；请配置该设备范围的本地直连路由后重试。")
        .arg(QString::fromLatin1(address), egress);
}

bool runIp(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    if (!process.waitForFinished(5000) || process.exitCode() != 0) {
        qWarning() << "ip" << arguments << process.readAllStandardError();
        return false;
    }
    return true;
}

const NetworkLink *findLink(const NetworkSnapshot &snapshot, const QString &name)
{
    for (const NetworkLink &link : snapshot.links) {
        if (link.name == name)
            return &link;
    }
    return nullptr;
}

} // namespace

class TestNetworkTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("VANTU_TEST_SCRATCH"))
            QSKIP("changes the network tables: runs only in a namespace of its own");
    }

    void loopbackOnly()
    {
        const NetworkSnapshot snapshot = NetworkTables::read({});
        QCOMPARE(int(snapshot.failure), int(NetworkSnapshot::Failure::None));
        const NetworkLink *lo = findLink(snapshot, QStringLiteral("lo"));
        QVERIFY(lo);
        QVERIFY(lo->up);
        QVERIFY(!lo->local);
        QVERIFY(!snapshot.policyRules);

        LocalNetworkPolicy policy;
        QString described;
        QCOMPARE(policy.check(targets({"10.0.0.5"}), &described),
                 refusal("10.0.0.5", QStringLiteral("不可用网络")));
        QCOMPARE(policy.check(targets({"127.0.0.1", "127.5.5.5"}), nullptr), QString());
        QCOMPARE(policy.check({}, &described), QString());
        QCOMPARE(described, QStringLiteral("本地出口："));
    }

    void vethIsNotLocal()
    {
        QVERIFY(runIp({"link", "add", "v0", "type", "veth", "peer", "name", "v1"}));
        QVERIFY(runIp({"addr", "add", "10.9.0.1/30", "dev", "v0"}));
        QVERIFY(runIp({"link", "set", "v0", "up"}));
        QVERIFY(runIp({"link", "set", "v1", "up"}));
        QTRY_VERIFY_WITH_TIMEOUT(findLink(NetworkTables::read({}), QStringLiteral("v0"))
                                     && findLink(NetworkTables::read({}), QStringLiteral("v0"))->up,
                                 5000);
        const NetworkSnapshot snapshot = NetworkTables::read({});
        const NetworkLink *v0 = findLink(snapshot, QStringLiteral("v0"));
        QVERIFY(!v0->local);
        bool addressSeen = false;
        for (const NetworkAddress &address : snapshot.addresses)
            addressSeen |= address.linkIndex == v0->index && address.ipv4 == ip("10.9.0.1")
                && address.prefixLength == 30;
        QVERIFY(addressSeen);

        LocalNetworkPolicy policy;
        QCOMPARE(policy.check(targets({"10.9.0.2"}), nullptr), refusal("10.9.0.2", "v0"));
    }

    // A bridge whose ports are all virtual is no local adapter; its IFLA_MASTER ports are read.
    void bridgeOfVirtualPorts()
    {
        QVERIFY(runIp({"link", "add", "br9", "type", "bridge"}));
        QVERIFY(runIp({"link", "add", "d9", "type", "veth", "peer", "name", "e9"}));
        QVERIFY(runIp({"link", "set", "d9", "master", "br9"}));
        const NetworkSnapshot snapshot = NetworkTables::read({});
        const NetworkLink *bridge = findLink(snapshot, QStringLiteral("br9"));
        QVERIFY(bridge && findLink(snapshot, QStringLiteral("d9")));
        QVERIFY(!bridge->local);
        QVERIFY(!findLink(snapshot, QStringLiteral("d9"))->local);
        QCOMPARE(findLink(snapshot, QStringLiteral("d9"))->master, bridge->index);
        QVERIFY(runIp({"link", "del", "br9"}));
        QVERIFY(runIp({"link", "del", "d9"}));
    }

    void policyRuleFollowsTheKernel()
    {
        QVERIFY(runIp({"route", "add", "10.9.0.2/32", "dev", "v1", "table", "100"}));
        QVERIFY(runIp({"rule", "add", "to", "10.9.0.2", "lookup", "100"}));
        const NetworkSnapshot snapshot = NetworkTables::read({ip("10.9.0.2")});
        QVERIFY(snapshot.policyRules);
        QCOMPARE(snapshot.lookups.value(ip("10.9.0.2")),
                 findLink(snapshot, QStringLiteral("v1"))->index);

        LocalNetworkPolicy policy;
        QCOMPARE(policy.check(targets({"10.9.0.2"}), nullptr), refusal("10.9.0.2", "v1"));
        // Other addresses still go the main table's way.
        QCOMPARE(policy.check(targets({"10.77.0.1"}), nullptr),
                 refusal("10.77.0.1", QStringLiteral("不可用网络")));
        QVERIFY(runIp({"rule", "del", "to", "10.9.0.2", "lookup", "100"}));
        QCOMPARE(policy.check(targets({"10.9.0.2"}), nullptr), refusal("10.9.0.2", "v0"));
    }
};

QTEST_GUILESS_MAIN(TestNetworkTables)
#include "tst_networktables.moc"
