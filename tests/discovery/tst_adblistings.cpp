// What the verifier reads from `adb devices -l` and `adb connect`, and the query from
// `adb mdns services`.
#include "discovery/adbconnectexecutor.h"
#include "discovery/adbmdnsdiscovery.h"

#include <QtTest>

using State = AdbConnectExecutor::ListedState;

class TestAdbListings : public QObject
{
    Q_OBJECT

private slots:
    void deviceList_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("serial"); // empty: ignored
        QTest::addColumn<int>("state");
        QTest::newRow("device") << "192.168.1.7:5555  device product:x model:y"
                                << "192.168.1.7:5555" << int(State::Device);
        QTest::newRow("unauthorized") << "10.0.0.2:40001\tunauthorized transport_id:3"
                                      << "10.0.0.2:40001" << int(State::Unauthorized);
        QTest::newRow("offline") << "  10.0.0.2:1 offline"
                                 << "10.0.0.2:1" << int(State::Offline);
        QTest::newRow("mDNS name") << "adb-R5CT1-abc._adb-tls-connect._tcp device"
                                   << "" << 0;
        QTest::newRow("emulator") << "emulator-5554 device"
                                  << "" << 0;
        QTest::newRow("USB serial") << "R5CT1234567 device usb:1-1"
                                    << "" << 0;
        QTest::newRow("IPv6") << "[fe80::1]:5555 device"
                              << "" << 0;
        QTest::newRow("zero address") << "0.0.0.0:5555 device"
                                      << "" << 0;
        QTest::newRow("leading zero") << "010.0.0.1:5555 device"
                                      << "" << 0;
        QTest::newRow("port 0") << "10.0.0.1:0 device"
                                << "" << 0;
        QTest::newRow("port too big") << "10.0.0.1:65536 device"
                                      << "" << 0;
        QTest::newRow("signed port") << "10.0.0.1:+55 device"
                                     << "" << 0;
        QTest::newRow("other state") << "10.0.0.1:5555 authorizing"
                                     << "" << 0;
        QTest::newRow("no state") << "10.0.0.1:5555"
                                  << "" << 0;
        QTest::newRow("header") << "List of devices attached"
                                << "" << 0;
    }
    void deviceList()
    {
        QFETCH(QString, line);
        QFETCH(QString, serial);
        QFETCH(int, state);
        const auto listed = AdbConnectExecutor::parseDeviceList(
            QStringLiteral("List of devices attached\n") + line + QStringLiteral("\n\n"));
        if (serial.isEmpty()) {
            QVERIFY(listed.isEmpty());
            return;
        }
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.constBegin().key().toString(), serial);
        QCOMPARE(int(listed.constBegin().value()), state);
    }

    void connectOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("decided");
        QTest::addColumn<AdbConnectOutcome>("outcome");
        QTest::addColumn<QString>("details");
        const QString auth = QStringLiteral("ADB 认证失败，请在设备无线调试页面确认授权或重新配对");
        QTest::newRow("connected") << "connected to 10.0.0.1:5555\n"
                                   << 0 << false << AdbConnectOutcome::Failed << "";
        QTest::newRow("already") << "already connected to 10.0.0.1:5555" << 0 << false
                                 << AdbConnectOutcome::Failed << "";
        QTest::newRow("failed to authenticate, exit 0")
            << "failed to authenticate to 10.0.0.1:5555" << 0 << true
            << AdbConnectOutcome::Unauthorized << auth;
        QTest::newRow("unauthorized, exit 1")
            << "device UNAUTHORIZED" << 1 << true << AdbConnectOutcome::Unauthorized << auth;
        QTest::newRow("failed, exit 0") << "\n failed to connect to '10.0.0.1:5555': refused \n"
                                        << 0 << true << AdbConnectOutcome::Failed
                                        << "failed to connect to '10.0.0.1:5555': refused";
        QTest::newRow("cannot connect")
            << "cannot connect to 10.0.0.1:5555: No route" << 0 << true << AdbConnectOutcome::Failed
            << "无法连接到 10.0.0.1:5555，请检查设备网络和无线调试端口";
        QTest::newRow("exit 1, no text") << "" << 1 << true << AdbConnectOutcome::Failed << "";
    }
    void connectOutput()
    {
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QFETCH(bool, decided);
        QFETCH(AdbConnectOutcome, outcome);
        QFETCH(QString, details);
        const auto verdict = AdbConnectExecutor::judgeConnectOutput(
            output, exitCode, WifiEndpoint {0x0A000001, 5555});
        QCOMPARE(verdict.decided, decided);
        if (decided) {
            QCOMPARE(verdict.outcome, outcome);
            QCOMPARE(verdict.details, details);
        }
    }

    void mdnsServices()
    {
        const auto entries = AdbMdnsDiscovery::parseServices(QStringLiteral(
            "x\t_adb-tls-connect._tcp.\t192.168.1.7:37123\r\r\n"
            "x\t_ADB-TLS-CONNECT._tcp.\t192.168.1.9:37123\n" // the name is case-sensitive
            "x\t_adb-tls-connect._tcp.\t192.168.1.10:37123x\n" // no white space after the port
            "x\t_adb-tls-connect._tcp.\t0.0.0.0:5555\n"
            "x\t_adb-tls-connect._tcp.\t192.168.1.300:5555\n"
            "x\t_adb-tls-connect._tcp.\t192.168.1.11:65535 extra\n"
            "x\t_adb-tls-pairing._tcp.\t192.168.1.12:4100"));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].endpoint.toString(), QStringLiteral("192.168.1.7:37123"));
        QCOMPARE(entries[1].endpoint.toString(), QStringLiteral("192.168.1.11:65535"));
        QVERIFY(!entries[1].pairing);
        QCOMPARE(entries[2].endpoint.toString(), QStringLiteral("192.168.1.12:4100"));
        QVERIFY(entries[2].pairing);
    }
};

QTEST_GUILESS_MAIN(TestAdbListings)
#include "tst_adblistings.moc"
