// The scan controller over fake workers: passes, counters, the verifier's and mDNS's signals,
// the egress check and stopping.
#include "tests/discovery/fakescanworkers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// One controller over fakes, with spies on the signals a test reads.
struct Rig
{
    FakeProbe *probe = new FakeProbe;
    FakeVerifier *verifier = new FakeVerifier;
    FakeMdns *mdns = new FakeMdns;
    QStringList egressAnswers; // taken one per check; the last one stays
    int egressChecks = 0;
    std::unique_ptr<WifiScanController> controller;
    std::unique_ptr<QSignalSpy> phases, finished, online, status, network, summary, ranges;

    Rig()
    {
        probe->clock.start();
        WifiScanWorkers workers {probe, verifier, mdns,
                                 [this](const QVector<WifiEndpoint> &, QString *description) {
                                     ++egressChecks;
                                     if (description)
                                         *description = QStringLiteral("本地出口：lo");
                                     return egressAnswers.size() > 1 ? egressAnswers.takeFirst()
                                         : egressAnswers.isEmpty()   ? QString()
                                                                     : egressAnswers.first();
                                 }};
        controller = std::make_unique<WifiScanController>(workers);
        phases = std::make_unique<QSignalSpy>(controller.get(), &WifiScanController::phaseChanged);
        finished =
            std::make_unique<QSignalSpy>(controller.get(), &WifiScanController::scanFinished);
        online = std::make_unique<QSignalSpy>(controller.get(),
                                              &WifiScanController::onlineDeviceDiscovered);
        status = std::make_unique<QSignalSpy>(controller.get(),
                                              &WifiScanController::endpointStatusChanged);
        network = std::make_unique<QSignalSpy>(controller.get(),
                                               &WifiScanController::networkStatusChanged);
        summary = std::make_unique<QSignalSpy>(controller.get(),
                                               &WifiScanController::summaryProgressChanged);
        ranges = std::make_unique<QSignalSpy>(controller.get(),
                                              &WifiScanController::rangeProgressChanged);
    }

    void start(const QVector<ScanRangeInput> &rows)
    {
        const WifiScanPlan plan = WifiScanPlanBuilder::build(rows, WifiScanOptions());
        QVERIFY2(plan.ok, qPrintable(plan.error));
        controller->start(plan, WifiScanOptions());
    }
    void startSimple() { start({ScanRangeInput {"10.0.0.1", "10.0.0.2", 5555, 5555}}); }

    QList<WifiScanPhase> phaseList() const
    {
        QList<WifiScanPhase> list;
        for (const QList<QVariant> &args : *phases)
            list.append(args.at(0).value<WifiScanPhase>());
        return list;
    }
    WifiScanProgress progress() const { return controller->progress(); }
};

using P = WifiScanPhase;
using T = TcpProbeOutcome;

} // namespace

class TestWifiScanController : public QObject
{
    Q_OBJECT

private slots:
    void allRefusedInOnePass()
    {
        Rig rig;
        rig.startSimple();
        QCOMPARE(rig.network->size(), 1);
        QCOMPARE(rig.network->at(0).at(0).toString(), QStringLiteral("本地出口：lo"));
        QCOMPARE(rig.verifier->starts, (QVector<QVector<int>> {{8, 2000, 5000}}));
        QCOMPARE(rig.mdns->startTimeouts, QVector<int> {1500});
        QCOMPARE(rig.probe->batches.size(), 1);
        QCOMPARE(rig.probe->batches[0].concurrency, 96);
        QCOMPARE(rig.probe->batches[0].timeoutMs, 400);
        rig.probe->play({{ep("10.0.0.1", 5555), T::Refused}, {ep("10.0.0.2", 5555), T::NotAdb}});
        QCOMPARE(rig.progress().probed, 2);
        QCOMPARE(rig.verifier->closes, 0); // mDNS has not answered yet
        QVERIFY(rig.finished->isEmpty());
        Q_EMIT rig.mdns->finished(false);
        QCOMPARE(rig.verifier->closes, 1);
        QCOMPARE(rig.phaseList(), (QList<P> {P::Probing, P::Verifying, P::Finished}));
        QCOMPARE(rig.finished->size(), 1);
        QCOMPARE(rig.finished->at(0), (QList<QVariant> {false, 0}));
        QCOMPARE(rig.probe->batches.size(), 1);
        QCOMPARE(rig.ranges->last(), (QList<QVariant> {0, 2, 2}));
        QVERIFY(!rig.controller->isRunning());
    }

    void timeoutRetriedSlowerAndCountedOnce()
    {
        Rig rig;
        rig.startSimple();
        const WifiEndpoint a = ep("10.0.0.1", 5555), b = ep("10.0.0.2", 5555);
        rig.probe->play({{a, T::Timeout}, {b, T::Error}});
        QCOMPARE(rig.progress().probed, 0);
        QCOMPARE(rig.controller->phase(), P::RetryingUnreachable);
        const qint64 endedAt = rig.probe->clock.elapsed();
        QTRY_COMPARE(rig.probe->batches.size(), 2);
        QVERIFY(rig.probe->batches[1].startedAtMs - endedAt >= 240);
        QCOMPARE(rig.probe->batches[1].endpoints, (QVector<WifiEndpoint> {a, b}));
        QCOMPARE(rig.probe->batches[1].concurrency, 40);
        QCOMPARE(rig.probe->batches[1].timeoutMs, 1500);
        rig.probe->play({{a, T::Timeout}, {b, T::Refused}});
        QCOMPARE(rig.progress().probed, 2);
        QCOMPARE(rig.progress().probeTimeouts, 1);
        Q_EMIT rig.mdns->finished(true);
        QCOMPARE(rig.phaseList(),
                 (QList<P> {P::Probing, P::RetryingUnreachable, P::Verifying, P::Finished}));
        QCOMPARE(rig.finished->size(), 1);
    }

    void knownEndpointRecheckedAndPreferred()
    {
        Rig rig;
        const WifiEndpoint a = ep("10.0.0.1", 5555), b = ep("10.0.0.2", 5555);
        rig.startSimple();
        rig.probe->play({{a, T::Open}, {b, T::Refused}});
        QCOMPARE(rig.verifier->offers, (QVector<QPair<WifiEndpoint, bool>> {{a, false}}));
        Q_EMIT rig.mdns->finished(false);
        rig.verifier->settle(a, AdbConnectOutcome::Online);
        QCOMPARE(rig.finished->last(), (QList<QVariant> {false, 1}));

        // The next scan: the phone now refuses, so it is probed once more after 1000 ms and
        // only that outcome counts; an answer is offered with priority.
        rig.verifier->offers.clear();
        rig.startSimple();
        rig.probe->play({{a, T::Refused}, {b, T::Refused}});
        QCOMPARE(rig.progress().probed, 1);
        QCOMPARE(rig.controller->phase(), P::RecheckingKnown);
        const qint64 endedAt = rig.probe->clock.elapsed();
        QTRY_COMPARE(rig.probe->batches.size(), 3);
        QVERIFY(rig.probe->batches[2].startedAtMs - endedAt >= 990);
        QCOMPARE(rig.probe->batches[2].endpoints, QVector<WifiEndpoint> {a});
        QCOMPARE(rig.probe->batches[2].timeoutMs, 1500);
        rig.probe->play({{a, T::Open}});
        QCOMPARE(rig.verifier->offers, (QVector<QPair<WifiEndpoint, bool>> {{a, true}}));
        QCOMPARE(rig.progress().probed, 2);
        QCOMPARE(rig.progress().adbCandidates, 1);
        Q_EMIT rig.mdns->finished(false);
        rig.verifier->settle(a, AdbConnectOutcome::Online);
        QCOMPARE(rig.finished->last(), (QList<QVariant> {false, 1}));
        QCOMPARE(rig.phaseList().mid(3),
                 (QList<P> {P::Probing, P::RecheckingKnown, P::Verifying, P::Finished}));
    }

    void alreadyConnectedPhoneReportedOnce()
    {
        Rig rig;
        const WifiEndpoint a = ep("10.0.0.1", 5555), b = ep("10.0.0.2", 5555);
        rig.startSimple();
        Q_EMIT rig.verifier->onlineEndpointObserved(a);
        Q_EMIT rig.verifier->onlineEndpointObserved(a);
        Q_EMIT rig.verifier->onlineEndpointObserved(ep("10.0.0.9", 5555)); // not planned
        QCOMPARE(rig.online->size(), 1);
        QCOMPARE(rig.online->at(0).at(0).toString(), QStringLiteral("10.0.0.1:5555"));
        QCOMPARE(rig.status->size(), 1);
        QCOMPARE(rig.status->at(0).at(1).value<AdbConnectOutcome>(), AdbConnectOutcome::Online);
        QCOMPARE(rig.status->at(0).at(2).toString(), QStringLiteral("ADB 已在线"));
        rig.probe->play({{a, T::Open}, {b, T::Refused}});
        QVERIFY(rig.verifier->offers.isEmpty()); // no adb connect for it
        QCOMPARE(rig.progress().probed, 2);
        QCOMPARE(rig.progress().online, 1);
        Q_EMIT rig.mdns->finished(false);
        QCOMPARE(rig.finished->last(), (QList<QVariant> {false, 1}));
    }

    void mdnsEndpointOnUnplannedPortVerifiedFirst()
    {
        Rig rig;
        rig.start({ScanRangeInput {"192.168.1.1", "192.168.1.254", 5555, 5555}});
        const WifiEndpoint announced = ep("192.168.1.7", 37123);
        rig.probe->play({}); // keeps the batch running below
        rig.probe->running = true;
        Q_EMIT rig.mdns->endpointDiscovered(ep("192.168.2.7", 37123)); // outside every range
        Q_EMIT rig.mdns->endpointDiscovered(announced);
        Q_EMIT rig.mdns->pairingEndpointDiscovered(ep("192.168.1.8", 41000));
        Q_EMIT rig.mdns->pairingEndpointDiscovered(ep("10.1.1.8", 41000));
        QCOMPARE(rig.verifier->offers, (QVector<QPair<WifiEndpoint, bool>> {{announced, true}}));
        QCOMPARE(rig.progress().pendingVerification, 1);
        for (const FakeProbe::Batch &batch : rig.probe->batches)
            QVERIFY(!batch.endpoints.contains(announced));
        // Announced again while it still waits: offered again with priority.
        Q_EMIT rig.mdns->endpointDiscovered(announced);
        QCOMPARE(rig.verifier->offers.size(), 2);
        QCOMPARE(rig.progress().pendingVerification, 1);
    }

    void mdnsPairingReported()
    {
        Rig rig;
        QSignalSpy pairing(rig.controller.get(), &WifiScanController::pairingDeviceDiscovered);
        rig.start({ScanRangeInput {"192.168.1.1", "192.168.1.254", 5555, 5555}});
        Q_EMIT rig.mdns->pairingEndpointDiscovered(ep("192.168.1.8", 41000));
        Q_EMIT rig.mdns->pairingEndpointDiscovered(ep("10.1.1.8", 41000));
        QCOMPARE(pairing.size(), 1);
        QCOMPARE(pairing.at(0).at(0).value<WifiEndpoint>(), ep("192.168.1.8", 41000));
    }

    void egressRefusedAtStart()
    {
        Rig rig;
        rig.egressAnswers = QStringList {QStringLiteral("目标不经本地网卡")};
        rig.startSimple();
        QCOMPARE(rig.phaseList(), QList<P> {P::Stopped});
        QCOMPARE(rig.finished->size(), 1);
        QCOMPARE(rig.finished->at(0), (QList<QVariant> {true, 0}));
        QVERIFY(rig.network->isEmpty());
        QCOMPARE(rig.controller->networkError(), QStringLiteral("目标不经本地网卡"));
        QVERIFY(rig.probe->batches.isEmpty());
        QVERIFY(rig.verifier->starts.isEmpty());
        QVERIFY(!rig.controller->isRunning());
    }

    void egressRefusedDuringScanStops()
    {
        Rig rig;
        rig.egressAnswers = QStringList {QString(), QStringLiteral("出口已变")};
        rig.startSimple();
        QVERIFY(rig.controller->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(rig.finished->size(), 1, 3000);
        QCOMPARE(rig.finished->at(0), (QList<QVariant> {true, 0}));
        QCOMPARE(rig.controller->phase(), P::Stopped);
        QCOMPARE(rig.controller->networkError(), QStringLiteral("出口已变"));
        QCOMPARE(rig.mdns->stops, 1);
        QVERIFY(!rig.probe->running);
        QTest::qWait(1200);
        QCOMPARE(rig.finished->size(), 1);
        QCOMPARE(rig.egressChecks, 2);
    }

    void stopWhileVerifying()
    {
        Rig rig;
        const WifiEndpoint a = ep("10.0.0.1", 5555), b = ep("10.0.0.2", 5555);
        rig.startSimple();
        rig.probe->play({{a, T::Open}, {b, T::Open}});
        Q_EMIT rig.mdns->finished(false);
        rig.verifier->settle(a, AdbConnectOutcome::Online);
        QCOMPARE(rig.controller->phase(), P::Verifying);
        rig.controller->stop();
        rig.controller->stop();
        QCOMPARE(rig.finished->size(), 1);
        QCOMPARE(rig.finished->at(0), (QList<QVariant> {true, 1}));
        QCOMPARE(rig.status->last().at(0).value<WifiEndpoint>(), b);
        QCOMPARE(rig.status->last().at(1).value<AdbConnectOutcome>(), AdbConnectOutcome::Cancelled);
        QCOMPARE(rig.progress().pendingVerification, 0);
        QCOMPARE(rig.phaseList().last(), P::Stopped);
    }

    void startWhileRunningIgnored()
    {
        Rig rig;
        rig.startSimple();
        rig.start({ScanRangeInput {"10.0.0.5", "10.0.0.9", 5555, 5555}});
        QCOMPARE(rig.probe->batches.size(), 1);
        QCOMPARE(rig.verifier->starts.size(), 1);
        QCOMPARE(rig.progress().total, 2);
        QCOMPARE(rig.phases->size(), 1);
    }

    void pendingVerificationNeverNegative()
    {
        Rig rig;
        rig.startSimple();
        rig.verifier->settle(ep("10.0.0.1", 5555), AdbConnectOutcome::Failed);
        rig.verifier->settle(ep("10.0.0.2", 5555), AdbConnectOutcome::Timeout);
        QCOMPARE(rig.progress().pendingVerification, 0);
        QCOMPARE(rig.progress().failed, 1);
        QCOMPARE(rig.progress().adbTimeouts, 1);
        Q_EMIT rig.verifier->endpointRetrying(ep("10.0.0.1", 5555), QStringLiteral("x"));
        QCOMPARE(rig.progress().recheckScheduled, 1);
        QCOMPARE(rig.status->last().at(1).value<AdbConnectOutcome>(),
                 AdbConnectOutcome::RecheckScheduled);
    }
};

QTEST_GUILESS_MAIN(TestWifiScanController)
#include "tst_wifiscancontroller.moc"
