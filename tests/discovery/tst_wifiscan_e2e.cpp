// A whole wireless scan over 127.0.0.1-127.0.0.2 against fake phones behind Debian's adb.
#include "discovery/wifiscancontroller.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

namespace {

// adb processes whose parent is this test.
int adbChildren()
{
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        const QByteArray name = line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (name == "adb" && rest.value(1).toLongLong() == getpid())
            ++count;
    }
    return count;
}

} // namespace

class TestWifiScanEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void scanOverFakePhones()
    {
        FakePhoneFleet fleet;
        FakePhoneFleet::Options options;
        options.connectPhones = false;
        options.initialFaults = QStringList {
            QStringLiteral("1:handshake=unauthorized"), QStringLiteral("2:handshake=probe-only"),
            QStringLiteral("3:handshake=offline"), QStringLiteral("4:cnxn_delay_ms=800")};
        QVERIFY2(fleet.start({QStringLiteral("port=5601"), QStringLiteral("port=5603"),
                              QStringLiteral("port=5605"), QStringLiteral("port=5607"),
                              QStringLiteral("port=5602,listen=127.0.0.2")},
                             options),
                 qPrintable(fleet.errorString()));
        QCOMPARE(fleet.serial(4), QStringLiteral("127.0.0.2:5602"));

        const WifiScanOptions scanOptions;
        const WifiScanPlan plan = WifiScanPlanBuilder::build(
            {ScanRangeInput {"127.0.0.1", "127.0.0.2", 5600, 5610}}, scanOptions);
        QVERIFY(plan.ok);
        QCOMPARE(plan.endpoints.size(), 22);

        WifiScanController controller(QStringLiteral("adb"));
        QSignalSpy phases(&controller, &WifiScanController::phaseChanged);
        QSignalSpy status(&controller, &WifiScanController::endpointStatusChanged);
        QSignalSpy online(&controller, &WifiScanController::onlineDeviceDiscovered);
        QSignalSpy finished(&controller, &WifiScanController::scanFinished);
        QSignalSpy network(&controller, &WifiScanController::networkStatusChanged);
        controller.start(plan, scanOptions);
        QCOMPARE(network.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(finished.at(0), (QList<QVariant> {false, 2}));

        QList<WifiScanPhase> phaseList;
        for (const QList<QVariant> &args : phases)
            phaseList.append(args.at(0).value<WifiScanPhase>());
        QCOMPARE(phaseList,
                 (QList<WifiScanPhase> {WifiScanPhase::Probing, WifiScanPhase::RetryingUnreachable,
                                        WifiScanPhase::Verifying, WifiScanPhase::Finished}));

        QHash<QString, AdbConnectOutcome> finals;
        QStringList rechecked;
        for (const QList<QVariant> &args : status) {
            const QString serial = args.at(0).value<WifiEndpoint>().toString();
            const auto outcome = args.at(1).value<AdbConnectOutcome>();
            if (outcome == AdbConnectOutcome::RecheckScheduled)
                rechecked.append(serial);
            else
                finals.insert(serial, outcome);
        }
        QCOMPARE(finals.value("127.0.0.1:5601"), AdbConnectOutcome::Online);
        QCOMPARE(finals.value("127.0.0.2:5602"), AdbConnectOutcome::Online);
        QCOMPARE(finals.value("127.0.0.1:5603"), AdbConnectOutcome::Unauthorized);
        QCOMPARE(finals.value("127.0.0.1:5605"), AdbConnectOutcome::Offline);
        QCOMPARE(finals.size(), 4);
        QCOMPARE(rechecked, QStringList {"127.0.0.1:5605"});
        QStringList serials;
        for (const QList<QVariant> &args : online)
            serials.append(args.at(0).toString());
        serials.sort();
        QCOMPARE(serials, (QStringList {"127.0.0.1:5601", "127.0.0.2:5602"}));

        const WifiScanProgress progress = controller.progress();
        QCOMPARE(progress.total, 22);
        QCOMPARE(progress.probed, 22);
        QCOMPARE(progress.adbCandidates, 4);
        QCOMPARE(progress.probeTimeouts, 1); // :5607
        QCOMPARE(progress.online, 2);
        QCOMPARE(progress.unauthorized, 1);
        QCOMPARE(progress.failed, 1);
        QCOMPARE(progress.pendingVerification, 0);
        QCOMPARE(progress.recheckScheduled, 1);
        QTRY_COMPARE_WITH_TIMEOUT(adbChildren(), 0, 3000);
        QVERIFY(!controller.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestWifiScanEndToEnd)
#include "tst_wifiscan_e2e.moc"
