// Scan ranges as the user enters them and the plan built from the ticked ones.
#include "discovery/scanplan.h"

#include <QtTest>

Q_DECLARE_METATYPE(ScanRangeInput)

namespace {

ScanRangeInput row(const QString &startIp, const QString &endIp, int startPort, int endPort)
{
    return ScanRangeInput {startIp, endIp, startPort, endPort};
}

quint32 ip(const char *text)
{
    quint32 value = 0;
    WifiEndpoint::parseAddress(QString::fromLatin1(text), &value);
    return value;
}

} // namespace

class TestScanPlan : public QObject
{
    Q_OBJECT

private slots:
    void parseAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("value");
        QTest::newRow("plain") << "192.168.1.20" << true << 0xC0A80114u;
        QTest::newRow("white space around") << "  10.0.0.1\t" << true << 0x0A000001u;
        QTest::newRow("zeros") << "0.0.0.0" << true << 0u;
        QTest::newRow("top") << "255.255.255.255" << true << 0xFFFFFFFFu;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("three parts") << "192.168.1" << false << 0u;
        QTest::newRow("one number") << "10" << false << 0u;
        QTest::newRow("octal") << "010.0.0.1" << false << 0u;
        QTest::newRow("hex") << "0x0A.0.0.1" << false << 0u;
        QTest::newRow("hex number") << "0xC0A80101" << false << 0u;
        QTest::newRow("part above 255") << "192.168.1.256" << false << 0u;
        QTest::newRow("five parts") << "1.2.3.4.5" << false << 0u;
        QTest::newRow("empty part") << "1..3.4" << false << 0u;
        QTest::newRow("sign") << "+1.2.3.4" << false << 0u;
        QTest::newRow("inner space") << "1.2. 3.4" << false << 0u;
        QTest::newRow("ipv6") << "::1" << false << 0u;
        QTest::newRow("ipv4 in ipv6") << "::ffff:1.2.3.4" << false << 0u;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١.2.3.4") << false << 0u;
    }

    void parseAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(quint32, value);
        quint32 parsed = 0xdeadbeef;
        QCOMPARE(WifiEndpoint::parseAddress(text, &parsed), ok);
        if (ok)
            QCOMPARE(parsed, value);
    }

    void endpointText()
    {
        QCOMPARE((WifiEndpoint {0xC0A80114u, 5555}).toString(),
                 QStringLiteral("192.168.1.20:5555"));
        QVERIFY((WifiEndpoint {1, 9}) < (WifiEndpoint {2, 1}));
        QVERIFY((WifiEndpoint {1, 1}) < (WifiEndpoint {1, 2}));
        QVERIFY((WifiEndpoint {1, 1}) < (WifiEndpoint {0x80000000u, 1}));
    }

    void validate_data()
    {
        QTest::addColumn<QString>("startIp");
        QTest::addColumn<QString>("endIp");
        QTest::addColumn<int>("startPort");
        QTest::addColumn<int>("endPort");
        QTest::addColumn<int>("count"); // 0: refused
        QTest::addColumn<QString>("error");
        const QString badPort = QStringLiteral("端口必须在 1 到 65535 之间。");
        const QString badIp = QStringLiteral("请输入有效的 IPv4 地址。");
        QTest::newRow("one target") << "10.0.0.5"
                                    << "10.0.0.5" << 5555 << 5555 << 1 << "";
        QTest::newRow("65536 on one port") << "192.168.0.0"
                                           << "192.168.255.255" << 5555 << 5555 << 65536 << "";
        QTest::newRow("two ports too many") << "192.168.0.0"
                                            << "192.168.255.255" << 5555 << 5556 << 0
                                            << "该范围包含 131072 个目标，超过上限 65536。";
        QTest::newRow("port 0") << "10.0.0.1"
                                << "10.0.0.2" << 0 << 5555 << 0 << badPort;
        QTest::newRow("port 65536") << "10.0.0.1"
                                    << "10.0.0.2" << 5555 << 65536 << 0 << badPort;
        QTest::newRow("ports reversed")
            << "10.0.0.1"
            << "10.0.0.2" << 5556 << 5555 << 0 << "开始端口不能大于结束端口。";
        QTest::newRow("ports before addresses") << "x"
                                                << "y" << 0 << 1 << 0 << badPort;
        QTest::newRow("empty address") << ""
                                       << "10.0.0.2" << 5555 << 5555 << 0 << badIp;
        QTest::newRow("ipv6") << "fe80::1"
                              << "fe80::2" << 5555 << 5555 << 0 << badIp;
        QTest::newRow("shortened") << "192.168.1"
                                   << "192.168.1.9" << 5555 << 5555 << 0 << badIp;
        QTest::newRow("octal") << "010.0.0.1"
                               << "10.0.0.9" << 5555 << 5555 << 0 << badIp;
        QTest::newRow("hex") << "0x0a.0.0.1"
                             << "10.0.0.9" << 5555 << 5555 << 0 << badIp;
        QTest::newRow("addresses reversed")
            << "10.0.0.9"
            << "10.0.0.1" << 5555 << 5555 << 0 << "开始 IP 不能大于结束 IP。";
        QTest::newRow("unsigned order")
            << "1.0.0.0"
            << "200.0.0.0" << 1 << 1 << 0 << "该范围包含 3338665985 个目标，超过上限 65536。";
    }

    void validate()
    {
        QFETCH(QString, startIp);
        QFETCH(QString, endIp);
        QFETCH(int, startPort);
        QFETCH(int, endPort);
        QFETCH(int, count);
        QFETCH(QString, error);
        const ScanRangeValidation result =
            ScanRangeValidator::validate(startIp, endIp, startPort, endPort);
        QCOMPARE(result.ok, count > 0);
        QCOMPARE(result.count, count);
        QCOMPARE(result.error, error);
    }

    void buildRefusals_data()
    {
        QTest::addColumn<QVector<ScanRangeInput>>("ranges");
        QTest::addColumn<int>("maxTargets");
        QTest::addColumn<QString>("error");
        const ScanRangeInput good = row("10.0.0.1", "10.0.0.4", 5555, 5555);
        QTest::newRow("no rows") << QVector<ScanRangeInput>() << 65536
                                 << "请至少勾选一个扫描范围。";
        QTest::newRow("no limit") << QVector<ScanRangeInput> {good} << 0
                                  << "扫描目标上限配置无效。";
        QTest::newRow("address of row 2")
            << QVector<ScanRangeInput> {good, row("10.0.0.1", "010.0.0.4", 5555, 5555)} << 65536
            << "第 2 行请输入有效的 IPv4 地址。";
        QTest::newRow("addresses before ports")
            << QVector<ScanRangeInput> {row("x", "10.0.0.4", 0, 5555)} << 65536
            << "第 1 行请输入有效的 IPv4 地址。";
        QTest::newRow("port of row 1")
            << QVector<ScanRangeInput> {row("10.0.0.1", "10.0.0.4", 0, 5555), good} << 65536
            << "第 1 行端口必须在 1 到 65535 之间。";
        QTest::newRow("addresses reversed")
            << QVector<ScanRangeInput> {good, good, row("10.0.0.4", "10.0.0.1", 1, 1)} << 65536
            << "第 3 行开始 IP 不能大于结束 IP。";
        QTest::newRow("ports reversed")
            << QVector<ScanRangeInput> {row("10.0.0.1", "10.0.0.4", 9, 8)} << 65536
            << "第 1 行开始端口不能大于结束端口。";
        QTest::newRow("row above the limit")
            << QVector<ScanRangeInput> {row("10.0.0.1", "10.0.0.4", 1, 3)} << 10
            << "第 1 行包含 12 个目标，超过上限 10。";
        QTest::newRow("together above the limit")
            << QVector<ScanRangeInput> {row("10.0.0.1", "10.0.0.8", 1, 1),
                                        row("10.0.1.1", "10.0.1.8", 1, 1)}
            << 10 << "去重后扫描目标超过上限 10。";
        QTest::newRow("65536 twice over distinct addresses")
            << QVector<ScanRangeInput> {row("192.168.0.0", "192.168.255.255", 5555, 5555),
                                        row("10.0.0.1", "10.0.0.1", 5555, 5555)}
            << 65536 << "去重后扫描目标超过上限 65536。";
    }

    void buildRefusals()
    {
        QFETCH(QVector<ScanRangeInput>, ranges);
        QFETCH(int, maxTargets);
        QFETCH(QString, error);
        WifiScanOptions options;
        options.maxTargets = maxTargets;
        const WifiScanPlan plan = WifiScanPlanBuilder::build(ranges, options);
        QVERIFY(!plan.ok);
        QCOMPARE(plan.error, error);
    }

    void overlappingRows()
    {
        // 10.0.0.1-4 and 10.0.0.3-6 on ports 1-2: 16 targets, 12 distinct.
        const QVector<ScanRangeInput> ranges = {row("10.0.0.1", "10.0.0.4", 1, 2),
                                                row(" 10.0.0.3", "10.0.0.6 ", 1, 2)};
        WifiScanOptions options;
        options.maxTargets = 12; // the sum of the rows exceeds it, the distinct count does not
        const WifiScanPlan plan = WifiScanPlanBuilder::build(ranges, options);
        QVERIFY2(plan.ok, qPrintable(plan.error));
        QVERIFY(!plan.large);
        QCOMPARE(plan.targetsPerRange, (QVector<int> {8, 8}));
        QCOMPARE(plan.endpoints.size(), 12);
        QVERIFY(std::is_sorted(plan.endpoints.begin(), plan.endpoints.end()));
        QCOMPARE(plan.endpoints.first(), (WifiEndpoint {ip("10.0.0.1"), 1}));
        QCOMPARE(plan.endpoints.at(1), (WifiEndpoint {ip("10.0.0.1"), 2}));
        QCOMPARE(plan.endpoints.last(), (WifiEndpoint {ip("10.0.0.6"), 2}));
        QCOMPARE(plan.rangeIndices.size(), 12);
        QCOMPARE(plan.rangeIndices.value({ip("10.0.0.1"), 1}), QVector<int> {0});
        QCOMPARE(plan.rangeIndices.value({ip("10.0.0.4"), 2}), (QVector<int> {0, 1}));
        QCOMPARE(plan.rangeIndices.value({ip("10.0.0.6"), 1}), QVector<int> {1});
        QCOMPARE(plan.ranges.size(), 2);
    }

    void identicalRows()
    {
        const ScanRangeInput same = row("172.16.0.250", "172.16.1.5", 5555, 5557);
        const WifiScanPlan plan = WifiScanPlanBuilder::build({same, same}, WifiScanOptions());
        QVERIFY2(plan.ok, qPrintable(plan.error));
        QCOMPARE(plan.endpoints.size(), 12 * 3);
        QCOMPARE(plan.targetsPerRange.at(0) + plan.targetsPerRange.at(1),
                 2 * plan.endpoints.size());
        for (const WifiEndpoint &endpoint : plan.endpoints)
            QCOMPARE(plan.rangeIndices.value(endpoint), (QVector<int> {0, 1}));
    }

    void largeThreshold_data()
    {
        QTest::addColumn<int>("ports");
        QTest::addColumn<bool>("large");
        QTest::newRow("4096") << 4096 << false;
        QTest::newRow("4097") << 4097 << true;
    }

    void largeThreshold()
    {
        QFETCH(int, ports);
        QFETCH(bool, large);
        const WifiScanPlan plan =
            WifiScanPlanBuilder::build({row("10.0.0.1", "10.0.0.1", 1, ports)}, WifiScanOptions());
        QVERIFY(plan.ok);
        QCOMPARE(plan.endpoints.size(), ports);
        QCOMPARE(plan.large, large);
    }

    void fullRangeOnOnePort()
    {
        const WifiScanPlan plan = WifiScanPlanBuilder::build(
            {row("192.168.0.0", "192.168.255.255", 5555, 5555)}, WifiScanOptions());
        QVERIFY2(plan.ok, qPrintable(plan.error));
        QCOMPARE(plan.endpoints.size(), 65536);
        QCOMPARE(plan.endpoints.last(), (WifiEndpoint {ip("192.168.255.255"), 5555}));
        QVERIFY(plan.large);
    }
};

QTEST_GUILESS_MAIN(TestScanPlan)
#include "tst_scanplan.moc"
