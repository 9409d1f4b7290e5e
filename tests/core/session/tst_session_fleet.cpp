// The session manager with many fake phones through a real adb server: the start permits, the
// shutdown with connected and with starting phones, what connect/disconnect cycles leave
// behind, and a connect when the adb server is gone.
#include "core/server/server.h"
#include "core/session/devicemanage.h"

#include "sessiontesting.h"
#include "tests/support/timingtest.h"
#include "tools/probe/stallmeter.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using lmc::DeviceManage;

namespace {

constexpr int kPhones = 24;
constexpr int kConnectTimeoutMs = 30000;

} // namespace

class TestSessionFleet : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet fleet;
    SessionTestSetup setup;
    std::unique_ptr<DeviceManage> manager;

    // Connects the phones and waits until each has reported; true when all succeeded.
    bool connectPhones(int first, int count, QSignalSpy &spy)
    {
        const int before = spy.count();
        for (int i = first; i < first + count; ++i) {
            if (!manager->connectDevice(setup.options(fleet.serial(i))))
                return false;
        }
        if (!QTest::qWaitFor([&] { return spy.count() >= before + count; }, kConnectTimeoutMs))
            return false;
        for (int i = before; i < spy.count(); ++i) {
            if (!spy.at(i).at(0).toBool())
                return false;
        }
        return true;
    }

    bool shutDown(int timeoutMs = 20000)
    {
        manager->beginShutdown(DeviceManage::kDefaultShutdownTimeoutMs);
        return QTest::qWaitFor([&] { return manager->isShutdownFinished(); }, timeoutMs);
    }

    // Every device-side server that was launched on the phone has stopped.
    bool allServersStopped(int phone) const
    {
        return countLog(fleet.events(phone), QStringLiteral("event"), QStringLiteral("stopped"))
            >= fleet.launches(phone).size();
    }

private slots:
    void initTestCase() { QVERIFY2(fleet.start(kPhones), qPrintable(fleet.errorString())); }

    void init() { manager.reset(new DeviceManage()); }

    void cleanup()
    {
        QVERIFY(shutDown());
        manager.reset();
    }

    void startsRespectThePermits()
    {
        // Each phone holds its start a while before it sends its header, so that all of them
        // would be in flight at once without the permits.
        const int delayMs = 1200;
        for (int i = 0; i < kPhones; ++i)
            QVERIFY(fleet.setFault(i, FakePhoneFault::HeaderDelayMs, QString::number(delayMs)));
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QVERIFY(connectPhones(0, kPhones, connected));
        for (int i = 0; i < kPhones; ++i)
            QVERIFY(fleet.setFault(i, FakePhoneFault::HeaderDelayMs, QStringLiteral("0")));

        // From the phones' own clocks: a launch opens a start, its header closes it.
        QList<QPair<qint64, int>> steps;
        for (int i = 0; i < kPhones; ++i) {
            const QList<QJsonObject> launches = fleet.launches(i);
            QVERIFY(!launches.isEmpty());
            steps.append({qint64(launches.last().value(QStringLiteral("timeMs")).toDouble()), +1});
            qint64 headerMs = -1;
            for (const QJsonObject &entry : fleet.events(i)) {
                if (entry.value(QStringLiteral("event")).toString() == QLatin1String("header sent"))
                    headerMs = qint64(entry.value(QStringLiteral("timeMs")).toDouble());
            }
            QVERIFY(headerMs > 0);
            steps.append({headerMs, -1});
        }
        std::sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
        int inFlight = 0, most = 0;
        for (const auto &step : qAsConst(steps)) {
            inFlight += step.second;
            most = std::max(most, inFlight);
        }
        QVERIFY2(most <= lmc::Server::kMaxConcurrentStarts, qPrintable(QString::number(most)));
        QVERIFY2(most >= lmc::Server::kMaxConcurrentStarts - 2, qPrintable(QString::number(most)));
        QTRY_COMPARE(lmc::Server::freeStartPermits(), lmc::Server::kMaxConcurrentStarts);
    }

    void shutdownOfConnectedPhones()
    {
        const int phones = 10;
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QVERIFY(connectPhones(0, phones, connected));
        QSignalSpy progress(manager.get(), &lmc::IDeviceManage::shutdownProgress);
        QSignalSpy finished(manager.get(), &lmc::IDeviceManage::shutdownFinished);
        QSignalSpy timedOut(manager.get(), &lmc::IDeviceManage::shutdownTimedOut);
        StallMeter stall;
        stall.start();
        manager->beginShutdown(4000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(timedOut.count(), 0);
        QVERIFY(manager->isShutdownFinished());
        QVERIFY(manager->devices().isEmpty());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), 0);
        for (int i = 1; i + 1 < progress.count(); ++i) {
            QVERIFY(progress.at(i).at(1).toLongLong() - progress.at(i - 1).at(1).toLongLong()
                    >= DeviceManage::kProgressIntervalMs);
        }
        QVERIFY2(stall.maxStallMs() < 250, qPrintable(QString::number(stall.maxStallMs())));
        for (int i = 0; i < phones; ++i)
            QTRY_VERIFY_WITH_TIMEOUT(allServersStopped(i), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(processcount::adbChildren().isEmpty(), 5000);
    }

    void shutdownWhilePhonesAreStarting()
    {
        const int phones = 10;
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QSignalSpy started(manager.get(), &lmc::IDeviceManage::shutdownStarted);
        for (int i = 0; i < phones; ++i)
            QVERIFY(manager->connectDevice(setup.options(fleet.serial(i))));
        // Some starts are pushing, some tunnelling or launching when the shutdown begins.
        QTest::qWait(150);
        const int reportedBefore = connected.count();
        QVERIFY(shutDown(15000));
        QCOMPARE(started.count(), 1);
        QCOMPARE(connected.count(), reportedBefore);
        for (int i = 0; i < phones; ++i)
            QTRY_VERIFY_WITH_TIMEOUT(allServersStopped(i), 5000);
        QTRY_COMPARE(lmc::Server::freeStartPermits(), lmc::Server::kMaxConcurrentStarts);
        QTRY_VERIFY_WITH_TIMEOUT(processcount::adbChildren().isEmpty(), 5000);
    }

    void connectDisconnectCyclesLeaveNothingBehind()
    {
        const int phones = 5;
        const int rounds = 10;
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        auto cycle = [&] {
            if (!connectPhones(0, phones, connected))
                return false;
            for (int i = 0; i < phones; ++i)
                manager->disconnectDevice(fleet.serial(i));
            return QTest::qWaitFor([&] { return manager->closingCount() == 0; }, 10000);
        };
        // The first round creates what lives for the whole process (timers, pools, the
        // FFmpeg set-up); what it leaves is the baseline.
        QVERIFY(cycle());
        QTRY_VERIFY_WITH_TIMEOUT(processcount::adbChildren().isEmpty(), 5000);
        const int files = processcount::openFiles();
        const int threads = processcount::threads();
        for (int round = 0; round < rounds; ++round)
            QVERIFY2(cycle(), qPrintable(QStringLiteral("round %1").arg(round)));
        QTRY_VERIFY_WITH_TIMEOUT(processcount::adbChildren().isEmpty(), 5000);
        // The baseline may still hold descriptors of the first round that were closing (sockets
        // deleted later, tunnel removals); a leak shows as growth over the rounds.
        QTRY_VERIFY2_WITH_TIMEOUT(processcount::openFiles() <= files,
                                  qPrintable(QStringLiteral("open files %1, baseline %2")
                                                 .arg(processcount::openFiles())
                                                 .arg(files)),
                                  5000);
        QTRY_VERIFY2_WITH_TIMEOUT(processcount::threads() <= threads,
                                  qPrintable(QStringLiteral("threads %1, baseline %2")
                                                 .arg(processcount::threads())
                                                 .arg(threads)),
                                  5000);
    }

    // Last: it takes the adb server away from every later test.
    void connectFailsQuicklyWithoutAdbServer()
    {
        VANTU_TIMING_TEST();
        const FakePhoneFleet::AdbResult killed =
            FakePhoneFleet::runAdb({QStringLiteral("kill-server")});
        QVERIFY(killed.finished);
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        StallMeter stall;
        stall.start();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(manager->connectDevice(setup.options(fleet.serial(0))));
        QVERIFY(manager->connectDevice(setup.options(fleet.serial(1), false)));
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 8000);
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!connected.at(0).at(0).toBool());
        QVERIFY(!connected.at(1).at(0).toBool());
        QVERIFY(manager->devices().isEmpty());
        QVERIFY2(stall.maxStallMs() < 250, qPrintable(QString::number(stall.maxStallMs())));
    }
};

QTEST_MAIN(TestSessionFleet)
#include "tst_session_fleet.moc"
