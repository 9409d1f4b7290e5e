// The adb connect verifier and the mDNS query against fake phones behind Debian's adb server,
// with a stub at the adb path that answers "connect" and "mdns services" from canned texts.
#include "discovery/adbconnectexecutor.h"
#include "discovery/adbmdnsdiscovery.h"
#include "discovery/tcpprobeexecutor.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr quint16 kNormalPort = 5611;
constexpr quint16 kRejectingPort = 5613;
constexpr quint16 kSilentPort = 5615;
constexpr quint16 kNobodyPort = 5619;
constexpr quint32 kLoopback = 0x7F000001;

WifiEndpoint local(quint16 port)
{
    return WifiEndpoint {kLoopback, port};
}

// The stub adb in a folder of its own.
class StubAdb
{
public:
    StubAdb()
    {
        QFile::copy(QStringLiteral(VANTU_STUB_ADB), path());
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("adb")); }
    void answer(const QString &command, const QByteArray &out, int exitCode = 0,
                const QString &sleepSeconds = QString())
    {
        write(command + QStringLiteral(".out"), out);
        write(command + QStringLiteral(".rc"), QByteArray::number(exitCode));
        if (!sleepSeconds.isEmpty())
            write(command + QStringLiteral(".sleep"), sleepSeconds.toUtf8());
    }
    void hang(const QString &command) { write(command + QStringLiteral(".hang"), {}); }
    QStringList calls() const
    {
        QFile file(m_dir.filePath(QStringLiteral("calls.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList connectCalls() const { return calls().filter(QRegularExpression("^connect ")); }

private:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_dir;
};

// One executor with spies on its signals.
struct Verifier
{
    explicit Verifier(const QString &adbPath)
        : executor(adbPath)
        , outcomes(&executor, &AdbConnectExecutor::endpointFinished)
        , retrying(&executor, &AdbConnectExecutor::endpointRetrying)
        , finished(&executor, &AdbConnectExecutor::finished)
        , active(&executor, &AdbConnectExecutor::activeCountChanged)
    { }
    // The outcome of an endpoint, waiting for it.
    bool waitFor(const WifiEndpoint &endpoint, int timeoutMs, AdbConnectOutcome *outcome,
                 QString *details)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            for (const QList<QVariant> &args : qAsConst(outcomes)) {
                if (args.at(0).value<WifiEndpoint>() == endpoint) {
                    *outcome = args.at(1).value<AdbConnectOutcome>();
                    *details = args.at(2).toString();
                    return true;
                }
            }
            QTest::qWait(20);
        }
        return false;
    }
    int maxActive() const
    {
        int most = 0;
        for (const QList<QVariant> &args : active)
            most = qMax(most, args.at(0).toInt());
        return most;
    }
    int count(AdbConnectOutcome outcome) const
    {
        int n = 0;
        for (const QList<QVariant> &args : outcomes)
            n += args.at(1).value<AdbConnectOutcome>() == outcome ? 1 : 0;
        return n;
    }

    AdbConnectExecutor executor;
    QSignalSpy outcomes;
    QSignalSpy retrying;
    QSignalSpy finished;
    QSignalSpy active;
};

void disconnectAll()
{
    FakePhoneFleet::runAdb({QStringLiteral("disconnect")});
}

} // namespace

class TestAdbVerify : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FakePhoneFleet::Options options;
        options.connectPhones = false;
        options.initialFaults = QStringList {QStringLiteral("1:handshake=unauthorized"),
                                             QStringLiteral("2:handshake=offline")};
        QVERIFY2(m_fleet.start({QStringLiteral("port=%1").arg(kNormalPort),
                                QStringLiteral("port=%1").arg(kRejectingPort),
                                QStringLiteral("port=%1").arg(kSilentPort)},
                               options),
                 qPrintable(m_fleet.errorString()));
    }
    void cleanup() { disconnectAll(); }

    void phonesThroughDebianAdb_data()
    {
        QTest::addColumn<quint16>("port");
        QTest::addColumn<AdbConnectOutcome>("outcome");
        QTest::addColumn<QString>("details");
        QTest::newRow("normal") << kNormalPort << AdbConnectOutcome::Online
                                << QStringLiteral("ADB 已在线");
        QTest::newRow("rejects the key")
            << kRejectingPort << AdbConnectOutcome::Unauthorized << QString();
        QTest::newRow("nothing listening")
            << kNobodyPort << AdbConnectOutcome::Failed
            << QStringLiteral("failed to connect to '127.0.0.1:%1': Connection refused")
                   .arg(kNobodyPort);
    }
    void phonesThroughDebianAdb()
    {
        QFETCH(quint16, port);
        QFETCH(AdbConnectOutcome, outcome);
        QFETCH(QString, details);
        StubAdb stub;
        Verifier verifier(stub.path());
        verifier.executor.start(8, 2000, 5000);
        verifier.executor.enqueue(local(port), false);
        verifier.executor.closeInput();
        AdbConnectOutcome got;
        QString text;
        QVERIFY(verifier.waitFor(local(port), 10000, &got, &text));
        QCOMPARE(got, outcome);
        if (!details.isEmpty())
            QCOMPARE(text, details);
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 5000);
        QCOMPARE(verifier.outcomes.size(), 1);
        QVERIFY(verifier.retrying.isEmpty());
        QCOMPARE(stub.connectCalls(),
                 QStringList {QStringLiteral("connect 127.0.0.1:%1").arg(port)});
    }

    void silentPhoneRecheckedThenOffline()
    {
        StubAdb stub;
        Verifier verifier(stub.path());
        verifier.executor.start(8, 2000, 5000);
        verifier.executor.enqueue(local(kSilentPort), false);
        verifier.executor.closeInput();
        QTRY_COMPARE_WITH_TIMEOUT(verifier.retrying.size(), 1, 6000);
        QCOMPARE(verifier.retrying.at(0).at(1).toString(),
                 QStringLiteral("首次验证超时或离线，等待一次复核"));
        QElapsedTimer recheck;
        recheck.start();
        AdbConnectOutcome got;
        QString text;
        QVERIFY(verifier.waitFor(local(kSilentPort), 9000, &got, &text));
        QVERIFY2(recheck.elapsed() >= 4900, qPrintable(QString::number(recheck.elapsed())));
        QCOMPARE(got, AdbConnectOutcome::Offline);
        QCOMPARE(text, QStringLiteral("ADB 设备离线"));
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 3000);
        QCOMPARE(stub.connectCalls().size(), 2);
    }

    void alreadyListedIsOnlineWithoutConnect()
    {
        QCOMPARE(FakePhoneFleet::runAdb({QStringLiteral("connect"), local(kNormalPort).toString()})
                     .exitCode,
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            FakePhoneFleet::runAdb({QStringLiteral("devices")}).out.contains("5611\tdevice"),
            10000);
        // A probe's own connection to the port adb holds is answered and leaves adb's alone.
        TcpProbeExecutor probe;
        QSignalSpy probed(&probe, &TcpProbeExecutor::endpointFinished);
        probe.start({local(kNormalPort)}, 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(probed.size(), 1, 3000);
        QCOMPARE(probed.at(0).at(1).value<TcpProbeOutcome>(), TcpProbeOutcome::Open);
        QTest::qWait(300);
        QVERIFY(FakePhoneFleet::runAdb({QStringLiteral("devices")}).out.contains("5611\tdevice"));

        StubAdb stub;
        Verifier verifier(stub.path());
        QSignalSpy observed(&verifier.executor, &AdbConnectExecutor::onlineEndpointObserved);
        verifier.executor.start(8, 2000, 5000);
        verifier.executor.enqueue(local(kNormalPort), false);
        verifier.executor.closeInput();
        AdbConnectOutcome got;
        QString text;
        QVERIFY(verifier.waitFor(local(kNormalPort), 5000, &got, &text));
        QCOMPARE(got, AdbConnectOutcome::Online);
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 3000);
        QVERIFY(stub.connectCalls().isEmpty());
        QVERIFY(stub.calls().contains(QStringLiteral("devices -l")));
        QVERIFY(!observed.isEmpty());
    }

    void cannedConnectAnswers_data()
    {
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<AdbConnectOutcome>("outcome");
        QTest::addColumn<QString>("details");
        QTest::newRow("cannot connect")
            << QByteArray("cannot connect to 127.0.0.1:5619: Connection refused\n") << 0
            << AdbConnectOutcome::Failed
            << QStringLiteral("无法连接到 127.0.0.1:5619，请检查设备网络和无线调试端口");
        QTest::newRow("exit 1") << QByteArray("  something odd\n") << 1 << AdbConnectOutcome::Failed
                                << QStringLiteral("something odd");
        QTest::newRow("unauthorized, exit 0")
            << QByteArray("127.0.0.1:5619 unauthorized\n") << 0 << AdbConnectOutcome::Unauthorized
            << QStringLiteral("ADB 认证失败，请在设备无线调试页面确认授权或重新配对");
    }
    void cannedConnectAnswers()
    {
        QFETCH(QByteArray, out);
        QFETCH(int, exitCode);
        QFETCH(AdbConnectOutcome, outcome);
        QFETCH(QString, details);
        StubAdb stub;
        stub.answer(QStringLiteral("connect"), out, exitCode);
        Verifier verifier(stub.path());
        verifier.executor.start(8, 2000, 5000);
        verifier.executor.enqueue(local(kNobodyPort), false);
        verifier.executor.closeInput();
        AdbConnectOutcome got;
        QString text;
        QVERIFY(verifier.waitFor(local(kNobodyPort), 5000, &got, &text));
        QCOMPARE(got, outcome);
        QCOMPARE(text, details);
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 3000);
    }

    void atMostEightAtOnce()
    {
        StubAdb stub;
        stub.answer(QStringLiteral("connect"), "failed to connect\n", 0, QStringLiteral("0.4"));
        Verifier verifier(stub.path());
        verifier.executor.start(8, 5000, 5000);
        for (quint16 port = 6000; port < 6012; ++port)
            verifier.executor.enqueue(local(port), false);
        verifier.executor.enqueue(local(6000), true); // offered twice: tried once
        verifier.executor.closeInput();
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 10000);
        QCOMPARE(verifier.count(AdbConnectOutcome::Failed), 12);
        QCOMPARE(verifier.maxActive(), 8);
        QCOMPARE(stub.connectCalls().size(), 12);
    }

    void cancelReportsEveryEndpointOnce()
    {
        StubAdb stub;
        stub.hang(QStringLiteral("connect"));
        Verifier verifier(stub.path());
        verifier.executor.start(3, 300, 5000);
        verifier.executor.enqueue(local(6100), false);
        QTRY_COMPARE_WITH_TIMEOUT(verifier.retrying.size(), 1, 3000); // waits for its re-check
        for (quint16 port = 6101; port <= 6105; ++port)
            verifier.executor.enqueue(local(port), false); // three run, two wait
        QTRY_COMPARE_WITH_TIMEOUT(stub.connectCalls().size(), 4, 3000);
        QVERIFY(verifier.outcomes.isEmpty());
        verifier.executor.cancel();
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 3000);
        QCOMPARE(verifier.outcomes.size(), 6);
        QCOMPARE(verifier.count(AdbConnectOutcome::Cancelled), 6);
        QTest::qWait(600);
        QCOMPARE(verifier.finished.size(), 1);
        QVERIFY(!verifier.executor.isRunning());
        QCOMPARE(verifier.executor.findChildren<QProcess *>().size(), 0);
    }

    void closeWithNothingOffered()
    {
        StubAdb stub;
        Verifier verifier(stub.path());
        QSignalSpy observed(&verifier.executor, &AdbConnectExecutor::onlineEndpointObserved);
        verifier.executor.start(8, 2000, 5000);
        verifier.executor.closeInput();
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 3000);
        QVERIFY(verifier.outcomes.isEmpty());
        QVERIFY(verifier.retrying.isEmpty());
        QVERIFY(verifier.active.isEmpty());
        QVERIFY(observed.isEmpty());
    }

    void missingAdbFailsToStart()
    {
        Verifier verifier(QStringLiteral("/nonexistent/adb"));
        verifier.executor.start(8, 2000, 5000);
        verifier.executor.enqueue(local(kNormalPort), false);
        verifier.executor.closeInput();
        AdbConnectOutcome got;
        QString text;
        QVERIFY(verifier.waitFor(local(kNormalPort), 3000, &got, &text));
        QCOMPARE(got, AdbConnectOutcome::Failed);
        QCOMPARE(text, QStringLiteral("ADB 无法启动"));
        QTRY_COMPARE_WITH_TIMEOUT(verifier.finished.size(), 1, 3000);
    }

    void mdnsListing()
    {
        StubAdb stub;
        stub.answer(QStringLiteral("mdns"),
                    "List of discovered mdns services\r\n"
                    "adb-R5CT1-abc\t_adb-tls-connect._tcp.\t192.168.1.7:37123\n"
                    "adb-R5CT1-abc\t_adb-tls-pairing._tcp.\t192.168.1.7:41000\n\n"
                    "adb-six\t_adb-tls-connect._tcp.\t192.168.1.8:123456\n"
                    "adb-zero\t_adb-tls-connect._tcp.\t192.168.1.9:0\n"
                    "adb-v6\t_adb-tls-connect._tcp.\t[fe80::1]:5555\n"
                    "adb-old\t_adb._tcp.\t10.0.0.5:5555\n"
                    "again\t_adb-tls-pairing._tcp.\t192.168.1.7:37123\n"
                    "printer\t_ipp._tcp.\t192.168.1.20:631\n");
        AdbMdnsDiscovery query(stub.path());
        QSignalSpy found(&query, &AdbMdnsDiscovery::endpointDiscovered);
        QSignalSpy pairing(&query, &AdbMdnsDiscovery::pairingEndpointDiscovered);
        QSignalSpy finished(&query, &AdbMdnsDiscovery::finished);
        query.start(3000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).at(0).value<WifiEndpoint>().toString(),
                 QStringLiteral("192.168.1.7:37123"));
        QCOMPARE(found.at(1).at(0).value<WifiEndpoint>().toString(),
                 QStringLiteral("10.0.0.5:5555"));
        QCOMPARE(pairing.size(), 1);
        QCOMPARE(pairing.at(0).at(0).value<WifiEndpoint>().toString(),
                 QStringLiteral("192.168.1.7:41000"));
        QCOMPARE(stub.calls(), QStringList {QStringLiteral("mdns services")});
    }

    void mdnsUnsupported_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("missing binary") << "missing";
        QTest::newRow("Debian's adb") << "debian";
        QTest::newRow("hangs") << "hang";
    }
    void mdnsUnsupported()
    {
        VANTU_TIMING_TEST();
        QFETCH(QString, how);
        StubAdb stub;
        if (how == QLatin1String("hang"))
            stub.hang(QStringLiteral("mdns"));
        AdbMdnsDiscovery query(how == QLatin1String("missing") ? QStringLiteral("/nonexistent/adb")
                                                               : stub.path());
        QSignalSpy found(&query, &AdbMdnsDiscovery::endpointDiscovered);
        QSignalSpy finished(&query, &AdbMdnsDiscovery::finished);
        QElapsedTimer clock;
        clock.start();
        query.start(1500);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // The time-out is a coarse timer, which may fire up to 5% early (1425 ms here).
        if (how == QLatin1String("hang"))
            QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(300);
        QCOMPARE(finished.size(), 1);
        QVERIFY(found.isEmpty());
    }

    void mdnsStopAndRestartAreSilent()
    {
        StubAdb stub;
        stub.hang(QStringLiteral("mdns"));
        AdbMdnsDiscovery query(stub.path());
        QSignalSpy finished(&query, &AdbMdnsDiscovery::finished);
        query.start(400);
        query.start(400);
        QTest::qWait(100);
        query.stop();
        QTest::qWait(700);
        QVERIFY(finished.isEmpty());
    }

private:
    FakePhoneFleet m_fleet;
};

QTEST_GUILESS_MAIN(TestAdbVerify)
#include "tst_adbverify.moc"
