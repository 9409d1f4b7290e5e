// The session manager driven with fake sessions: connect and queueing rules, ports and session
// ids, the dismantling pump with its budgets, session reports, and the shutdown state machine.
#include "core/session/devicemanage.h"
#include "core/session/threadreaper.h"
#include "fakesession.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

using lmc::DeviceManage;
using lmc::SessionOptions;

namespace {

SessionOptions optionsFor(const QString &serial, bool reverse = true)
{
    SessionOptions options;
    options.serial = serial;
    options.reverseConnect = reverse;
    return options;
}

} // namespace

class TestDeviceManage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceManage> manager;

    FakeSession *connectFake(const QString &serial)
    {
        if (!manager->connectDevice(optionsFor(serial)))
            return nullptr;
        return FakeSession::find(serial);
    }

private slots:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.core.session.info=true"));
    }

    void init()
    {
        FakeSession::stopLog().clear();
        FakeSession::created() = 0;
        FakeSession::acceptStart() = true;
        manager.reset(new DeviceManage([] { return new FakeSession(); }));
    }

    void cleanup()
    {
        manager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(FakeSession::alive().isEmpty());
    }

    void connectRefusals_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("  \t ");
    }

    void connectRefusals()
    {
        QFETCH(QString, serial);
        QVERIFY(!manager->connectDevice(optionsFor(serial)));
        QCOMPARE(FakeSession::created(), 0);
    }

    void connectStoresTheSessionAndRefusesASecondOne()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        FakeSession *session = connectFake(QStringLiteral("a"));
        QVERIFY(session);
        QCOMPARE(manager->device(QStringLiteral("a")).data(), session);
        QCOMPARE(manager->devices().keys(), QStringList {QStringLiteral("a")});
        QVERIFY(!manager->connectDevice(optionsFor(QStringLiteral("a"))));
        QCOMPARE(FakeSession::created(), 1);
        // Connecting itself reports nothing; the session's start result does.
        QCOMPARE(connected.count(), 0);
        session->reportStart(true);
        QCOMPARE(connected.count(), 1);
        QCOMPARE(connected.at(0).at(0).toBool(), true);
        QCOMPARE(connected.at(0).at(1).toString(), QStringLiteral("a"));
        QCOMPARE(connected.at(0).at(3).toSize(), QSize(720, 1280));
    }

    void refusedStartDeletesTheSession()
    {
        FakeSession::acceptStart() = false;
        QVERIFY(!manager->connectDevice(optionsFor(QStringLiteral("a"))));
        QVERIFY(FakeSession::alive().isEmpty());
        QVERIFY(manager->devices().isEmpty());
    }

    void portsAreDistinctInBothModes()
    {
        QTest::ignoreMessage(
            QtInfoMsg, "_____________________________________________________free port 27184");
        QVERIFY(manager->connectDevice(optionsFor(QStringLiteral("r1"), true)));
        QVERIFY(manager->connectDevice(optionsFor(QStringLiteral("f1"), false)));
        QVERIFY(manager->connectDevice(optionsFor(QStringLiteral("f2"), false)));
        QCOMPARE(FakeSession::find(QStringLiteral("r1"))->options.localPort, quint16(27184));
        QCOMPARE(FakeSession::find(QStringLiteral("f1"))->options.localPort, quint16(27185));
        QCOMPARE(FakeSession::find(QStringLiteral("f2"))->options.localPort, quint16(27186));
        QVERIFY(!FakeSession::find(QStringLiteral("f1"))->options.reverseConnect);
    }

    void sessionIdsAreDrawnAndDiffer()
    {
        SessionOptions given = optionsFor(QStringLiteral("given"));
        given.scid = 77;
        QVERIFY(manager->connectDevice(given));
        QCOMPARE(FakeSession::find(QStringLiteral("given"))->options.scid, 77);

        QVERIFY(connectFake(QStringLiteral("a")));
        QVERIFY(connectFake(QStringLiteral("b")));
        const int first = FakeSession::find(QStringLiteral("a"))->options.scid;
        const int second = FakeSession::find(QStringLiteral("b"))->options.scid;
        QVERIFY(first >= 1 && first <= DeviceManage::kMaxScid);
        QVERIFY(second >= 1 && second <= DeviceManage::kMaxScid);
        QVERIFY(first != second);
    }

    void sessionLimit()
    {
        for (int i = 0; i < DeviceManage::kMaxSessions; ++i)
            QVERIFY(manager->connectDevice(optionsFor(QString::number(i))));
        QTest::ignoreMessage(QtInfoMsg, "over the maximum number of connections");
        QVERIFY(!manager->connectDevice(optionsFor(QStringLiteral("one-more"))));
        // Closing sessions count as well.
        QVERIFY(manager->disconnectDevice(QStringLiteral("0")));
        QTest::ignoreMessage(QtInfoMsg, "over the maximum number of connections");
        QVERIFY(!manager->connectDevice(optionsFor(QStringLiteral("one-more"))));
    }

    void disconnectUnknownSerial()
    {
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        QVERIFY(!manager->disconnectDevice(QStringLiteral("nobody")));
        QVERIFY(!manager->disconnectDevice(QString()));
        QCOMPARE(disconnected.count(), 0);
    }

    void disconnectMovesToClosingAndThePumpDeletesWhenIdle()
    {
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        QPointer<FakeSession> session = connectFake(QStringLiteral("a"));
        session->reportStart(true);
        session->pending = QStringLiteral("demux");

        QVERIFY(manager->disconnectDevice(QStringLiteral("a")));
        QCOMPARE(disconnected.count(), 1);
        QVERIFY(session->began);
        QVERIFY(!session->dispatched);
        QVERIFY(manager->device(QStringLiteral("a")).isNull());
        QCOMPARE(manager->closingCount(), 1);

        QTRY_VERIFY(session->dispatched);
        // Busy: it stays, however many ticks pass.
        QTest::qWait(50);
        QVERIFY(session);
        session->pending.clear();
        QTRY_VERIFY(session.isNull());
        QCOMPARE(manager->closingCount(), 0);
        // Deleted after its stop was dispatched: no second report.
        QCOMPARE(disconnected.count(), 1);
    }

    void stopsAreDispatchedNewestFirstAndAtMostSixteenPerTick()
    {
        const int count = 40;
        for (int i = 0; i < count; ++i) {
            FakeSession *session =
                connectFake(QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')));
            session->pending = QStringLiteral("demux");
        }
        for (int i = 0; i < count; ++i)
            manager->disconnectDevice(QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')));

        auto dispatches = [] {
            QStringList list;
            for (const QString &entry : FakeSession::stopLog()) {
                if (entry.startsWith(QLatin1String("dispatch:")))
                    list.append(entry.mid(9));
            }
            return list;
        };
        // One pass of the event loop runs one pump tick.
        QCoreApplication::processEvents();
        QVERIFY(!dispatches().isEmpty());
        QVERIFY2(dispatches().size() <= DeviceManage::kStopsPerTick,
                 qPrintable(QString::number(dispatches().size())));
        QCOMPARE(dispatches().first(), QStringLiteral("s39"));
        QTRY_COMPARE(dispatches().size(), count);
        QCOMPARE(dispatches().last(), QStringLiteral("s00"));

        for (FakeSession *session : FakeSession::alive())
            session->pending.clear();
        QTRY_COMPARE(manager->closingCount(), 0);
    }

    void connectWhileClosingIsQueuedAndStartsAfterTheOldSessionIsGone()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QPointer<FakeSession> old = connectFake(QStringLiteral("a"));
        old->pending = QStringLiteral("server_or_adb");
        QVERIFY(manager->disconnectDevice(QStringLiteral("a")));

        SessionOptions first = optionsFor(QStringLiteral("a"));
        first.maxSize = 111;
        SessionOptions second = optionsFor(QStringLiteral("a"));
        second.maxSize = 222;
        QVERIFY(manager->connectDevice(first));
        QVERIFY(manager->connectDevice(second));
        QCOMPARE(manager->queuedConnectCount(), 1);
        QCOMPARE(FakeSession::created(), 1);
        QVERIFY(manager->device(QStringLiteral("a")).isNull());

        QTRY_VERIFY(old->dispatched);
        QTest::qWait(30);
        QCOMPARE(FakeSession::created(), 1);
        old->pending.clear();
        QTRY_COMPARE(FakeSession::created(), 2);
        QVERIFY(old.isNull());
        FakeSession *fresh = FakeSession::find(QStringLiteral("a"));
        QVERIFY(fresh);
        QCOMPARE(fresh->options.maxSize, quint16(222));
        QCOMPARE(manager->device(QStringLiteral("a")).data(), fresh);
        QCOMPARE(connected.count(), 0);
    }

    void queuedConnectThatFailsIsReported()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        connectFake(QStringLiteral("a"));
        QVERIFY(manager->disconnectDevice(QStringLiteral("a")));
        QVERIFY(manager->connectDevice(optionsFor(QStringLiteral("a"))));
        FakeSession::acceptStart() = false;
        QTRY_COMPARE(connected.count(), 1);
        QCOMPARE(connected.at(0).at(0).toBool(), false);
        QCOMPARE(connected.at(0).at(1).toString(), QStringLiteral("a"));
        QCOMPARE(connected.at(0).at(2).toString(), QString());
        QCOMPARE(connected.at(0).at(3).toSize(), QSize());
    }

    void disconnectOfAClosingSerialDropsItsQueuedConnect()
    {
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        QPointer<FakeSession> old = connectFake(QStringLiteral("a"));
        old->pending = QStringLiteral("demux");
        QVERIFY(manager->disconnectDevice(QStringLiteral("a")));
        QCOMPARE(disconnected.count(), 1);
        // Closing without a queued connect: true, nothing more reported.
        QVERIFY(manager->disconnectDevice(QStringLiteral("a")));
        QCOMPARE(disconnected.count(), 1);

        QVERIFY(manager->connectDevice(optionsFor(QStringLiteral("a"))));
        QVERIFY(manager->disconnectDevice(QStringLiteral("a")));
        QCOMPARE(disconnected.count(), 2);
        QCOMPARE(manager->queuedConnectCount(), 0);
        old->pending.clear();
        QTRY_VERIFY(old.isNull());
        QTest::qWait(30);
        QCOMPARE(FakeSession::created(), 1);
    }

    void failedStartReleasesTheSession()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QPointer<FakeSession> session = connectFake(QStringLiteral("a"));
        session->reportStart(false);
        QCOMPARE(connected.count(), 1);
        QCOMPARE(connected.at(0).at(0).toBool(), false);
        QVERIFY(manager->device(QStringLiteral("a")).isNull());
        QTRY_VERIFY(session.isNull());
        // The serial is free for a new start at once.
        QVERIFY(connectFake(QStringLiteral("a")));
    }

    void reportsOfStaleSessionsAreIgnored()
    {
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        QPointer<FakeSession> old = connectFake(QStringLiteral("a"));
        old->pending = QStringLiteral("demux");
        manager->disconnectDevice(QStringLiteral("a"));
        QCOMPARE(disconnected.count(), 1);
        // A closing session's late start result and stream end go nowhere.
        old->reportStart(true);
        old->reportStreamEnd();
        QCOMPARE(connected.count(), 0);
        QCOMPARE(disconnected.count(), 1);

        // A session the manager does not hold for the serial is foreign.
        QPointer<FakeSession> b = connectFake(QStringLiteral("b"));
        FakeSession foreign;
        foreign.options.serial = QStringLiteral("b");
        connect(&foreign, &lmc::IDevice::deviceConnected, manager.get(),
                &DeviceManage::onDeviceConnected);
        connect(&foreign, &lmc::IDevice::deviceDisconnected, manager.get(),
                &DeviceManage::onDeviceDisconnected);
        foreign.reportStart(true);
        foreign.reportStreamEnd();
        QCOMPARE(connected.count(), 0);
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(manager->device(QStringLiteral("b")).data(), b.data());
        old->pending.clear();
    }

    void streamEndReleasesTheSession()
    {
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        QPointer<FakeSession> session = connectFake(QStringLiteral("a"));
        session->reportStart(true);
        session->reportStreamEnd();
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(disconnected.at(0).at(0).toString(), QStringLiteral("a"));
        QVERIFY(manager->device(QStringLiteral("a")).isNull());
        QTRY_VERIFY(session.isNull());
        QCOMPARE(disconnected.count(), 1);
    }

    void disconnectAllStopsAndDeletesAtOnce()
    {
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);
        connectFake(QStringLiteral("b"))->reportStart(true);
        connectFake(QStringLiteral("a"));
        QPointer<FakeSession> closing = connectFake(QStringLiteral("c"));
        closing->pending = QStringLiteral("demux");
        manager->disconnectDevice(QStringLiteral("c"));
        QVERIFY(manager->connectDevice(optionsFor(QStringLiteral("c"))));
        disconnected.clear();
        FakeSession::stopLog().clear();

        manager->disconnectAllDevices();
        QCOMPARE(FakeSession::stopLog(),
                 QStringList({QStringLiteral("begin:a"), QStringLiteral("server:a"),
                              QStringLiteral("begin:b"), QStringLiteral("server:b")}));
        QVERIFY(manager->devices().isEmpty());
        QCOMPARE(manager->queuedConnectCount(), 0);
        // Only the connected one reports its end, from its destructor.
        QCOMPARE(disconnected.count(), 1);
        QCOMPARE(disconnected.at(0).at(0).toString(), QStringLiteral("b"));
        // The closing one is left to the pump.
        QVERIFY(closing);
        QCOMPARE(FakeSession::alive().size(), 1);
        closing->pending.clear();
        QTRY_VERIFY(closing.isNull());
    }

    void shutdownWithoutSessions_data()
    {
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("4000") << 4000;
    }

    void shutdownWithoutSessions()
    {
        QFETCH(int, timeoutMs);
        QStringList order;
        connect(manager.get(), &lmc::IDeviceManage::shutdownStarted, this,
                [&] { order.append(QStringLiteral("started")); });
        connect(manager.get(), &lmc::IDeviceManage::shutdownProgress, this,
                [&](int remaining, qlonglong) {
                    order.append(QStringLiteral("progress %1").arg(remaining));
                });
        connect(manager.get(), &lmc::IDeviceManage::shutdownTimedOut, this,
                [&](const QStringList &pending) {
                    QVERIFY(pending.isEmpty());
                    order.append(QStringLiteral("timedout"));
                });
        connect(manager.get(), &lmc::IDeviceManage::shutdownFinished, this,
                [&] { order.append(QStringLiteral("finished")); });

        manager->beginShutdown(timeoutMs);
        manager->beginShutdown(timeoutMs);
        QVERIFY(!manager->isShutdownFinished());
        QTRY_VERIFY(manager->isShutdownFinished());
        order.removeAll(QStringLiteral("timedout"));
        QCOMPARE(order,
                 QStringList({QStringLiteral("started"), QStringLiteral("progress 0"),
                              QStringLiteral("finished")}));
    }

    void shutdownRefusesEverythingElse()
    {
        connectFake(QStringLiteral("a"));
        manager->beginShutdown(4000);
        QVERIFY(!manager->connectDevice(optionsFor(QStringLiteral("b"))));
        QVERIFY(!manager->disconnectDevice(QStringLiteral("a")));
        manager->disconnectAllDevices();
        QVERIFY(manager->devices().isEmpty());
        QVERIFY(manager->device(QStringLiteral("a")).isNull());
        QTRY_VERIFY(manager->isShutdownFinished());
        QVERIFY(FakeSession::alive().isEmpty());
    }

    void shutdownWaitsForBusySessionsAndReportsTheTimeOutOnce()
    {
        QSignalSpy progress(manager.get(), &lmc::IDeviceManage::shutdownProgress);
        QSignalSpy timedOut(manager.get(), &lmc::IDeviceManage::shutdownTimedOut);
        QSignalSpy finished(manager.get(), &lmc::IDeviceManage::shutdownFinished);
        QSignalSpy disconnected(manager.get(), &lmc::IDeviceManage::deviceDisconnected);

        QPointer<FakeSession> busy = connectFake(QStringLiteral("busy"));
        busy->reportStart(true);
        busy->pending = QStringLiteral("demux");
        QPointer<FakeSession> quick = connectFake(QStringLiteral("quick"));
        quick->reportStart(true);
        // One closing whose stop was dispatched, one whose stop still waits.
        QPointer<FakeSession> dispatchedOne = connectFake(QStringLiteral("d"));
        dispatchedOne->pending = QStringLiteral("server_or_adb");
        manager->disconnectDevice(QStringLiteral("d"));
        QTRY_VERIFY(dispatchedOne->dispatched);
        QPointer<FakeSession> waitingOne = connectFake(QStringLiteral("w"));
        manager->disconnectDevice(QStringLiteral("w"));
        QVERIFY(!waitingOne->dispatched);
        disconnected.clear();

        manager->beginShutdown(100);
        QVERIFY(busy->began && quick->began && waitingOne->began);
        QTRY_VERIFY(quick.isNull() && waitingOne.isNull());
        QTRY_COMPARE(timedOut.count(), 1);
        QStringList pending = timedOut.at(0).at(0).toStringList();
        pending.sort();
        QCOMPARE(pending,
                 QStringList({QStringLiteral("busy:demux"), QStringLiteral("d:server_or_adb")}));

        QTest::qWait(700);
        QCOMPARE(timedOut.count(), 1);
        QCOMPARE(finished.count(), 0);
        busy->pending.clear();
        dispatchedOne->pending.clear();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(manager->isShutdownFinished());
        QVERIFY(FakeSession::alive().isEmpty());
        // Sessions deleted by the shutdown report nothing.
        QCOMPARE(disconnected.count(), 0);

        QVERIFY(progress.count() >= 3);
        QCOMPARE(progress.last().at(0).toInt(), 0);
        for (int i = 1; i + 1 < progress.count(); ++i) {
            const qlonglong gap =
                progress.at(i).at(1).toLongLong() - progress.at(i - 1).at(1).toLongLong();
            QVERIFY2(gap >= DeviceManage::kProgressIntervalMs, qPrintable(QString::number(gap)));
        }
        QCOMPARE(progress.at(0).at(0).toInt(), 2);
    }

    // A server thread of a session deleted earlier, still finishing on the reaper, is named in
    // the time-out report and holds the end of the shutdown until it has been joined.
    void shutdownWaitsForReapedThreads()
    {
        QSignalSpy timedOut(manager.get(), &lmc::IDeviceManage::shutdownTimedOut);
        QSignalSpy finished(manager.get(), &lmc::IDeviceManage::shutdownFinished);
        QSemaphore release;
        lmc::ThreadReaper &reaper = lmc::ThreadReaper::instance();
        // Even when a check fails, the thread ends before the semaphore goes.
        const auto end = qScopeGuard([&] {
            if (release.available() == 0)
                release.release();
            reaper.waitForAll(-1);
        });
        QThread *busy = QThread::create([&release] { release.acquire(); });
        busy->start();
        reaper.adopt(busy, QStringLiteral("gone"));
        QCOMPARE(reaper.pendingCount(), 1);

        manager->beginShutdown(1);
        QTRY_COMPARE(timedOut.count(), 1);
        QCOMPARE(timedOut.at(0).at(0).toStringList(),
                 QStringList {QStringLiteral("gone:server_or_adb")});
        QTest::qWait(100);
        QCOMPARE(finished.count(), 0);
        release.release();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(reaper.pendingCount(), 0);
        QVERIFY(reaper.waitForAll(0));
    }
};

QTEST_GUILESS_MAIN(TestDeviceManage)
#include "tst_devicemanage.moc"
