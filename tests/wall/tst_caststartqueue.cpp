// The cast start queue on a clock of the test's own, and the wall's queueing, starting and
// split of casting actions over a roster and fake sessions.
#include "wall/caststartqueue.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"

#include "fakedevicemanage.h"
#include "wallfixture.h"

#include <QtTest>

#include <algorithm>

namespace {

QStringList serials(int count, const QString &prefix = QStringLiteral("phone-"))
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QString::number(i));
    return list;
}

} // namespace

class TestCastStartQueue : public QObject
{
    Q_OBJECT

private:
    qint64 nowMs = 0;
    MsClock clock()
    {
        return [this] { return nowMs; };
    }

private slots:
    void init() { nowMs = 0; }

    void ticksStartAtMostSixteen()
    {
        QStringList started;
        CastStartQueue queue([&](const QString &serial) { started.append(serial); }, nullptr,
                             clock());
        const QStringList phones = serials(20);
        for (const QString &phone : phones)
            QVERIFY(queue.enqueue(phone));
        QVERIFY(queue.tickTimerActive());
        QVERIFY(started.isEmpty()); // nothing starts inside the handler that queued
        queue.processBatch();
        QCOMPARE(started, phones.mid(0, 16));
        QVERIFY(queue.tickTimerActive());
        queue.processBatch();
        QCOMPARE(started, phones);
        QVERIFY(!queue.tickTimerActive());
        QCOMPARE(queue.queuedCount(), 0);
    }

    void ticksEndOnceTheirTimeIsUp_data()
    {
        QTest::addColumn<int>("startMs");
        QTest::addColumn<int>("perTick");
        QTest::newRow("5 ms each") << 5 << 1;
        QTest::newRow("1 ms each") << 1 << 4;
        QTest::newRow("3 ms each") << 3 << 2;
    }
    void ticksEndOnceTheirTimeIsUp()
    {
        QFETCH(int, startMs);
        QFETCH(int, perTick);
        QStringList started;
        CastStartQueue queue(
            [&](const QString &serial) {
                started.append(serial);
                nowMs += startMs;
            },
            nullptr, clock());
        for (const QString &phone : serials(8))
            queue.enqueue(phone);
        queue.processBatch();
        QCOMPARE(started.size(), perTick);
        queue.processBatch();
        QCOMPARE(started.size(), 2 * perTick);
    }

    void timerRunsTheTicks()
    {
        QStringList started;
        CastStartQueue queue([&](const QString &serial) { started.append(serial); }, nullptr);
        const QStringList phones = serials(40);
        for (const QString &phone : phones)
            queue.enqueue(phone);
        QTRY_COMPARE(started, phones);
        QVERIFY(!queue.tickTimerActive());
    }

    void cancelThenRequeueStartsOnce()
    {
        QStringList started;
        CastStartQueue queue([&](const QString &serial) { started.append(serial); }, nullptr,
                             clock());
        QVERIFY(queue.enqueue("A"));
        QVERIFY(queue.enqueue("B"));
        QVERIFY(!queue.enqueue("A")); // pending
        QVERIFY(!queue.enqueue(QString()));
        queue.cancel("A");
        QVERIFY(!queue.isPending("A"));
        QVERIFY(queue.enqueue("A"));
        QCOMPARE(queue.queuedCount(), 3);
        queue.processBatch();
        QCOMPARE(started, QStringList({"B", "A"}));
    }

    void cancelOfTheLastEmptiesTheQueue()
    {
        int starts = 0;
        CastStartQueue queue([&](const QString &) { ++starts; }, nullptr, clock());
        queue.enqueue("A");
        queue.enqueue("B");
        queue.cancel("A");
        queue.cancel("B");
        QCOMPARE(queue.queuedCount(), 0);
        QVERIFY(!queue.tickTimerActive());
        QTest::qWait(20);
        QCOMPARE(starts, 0);
    }

    void queueStaysWithinItsBound()
    {
        CastStartQueue queue([](const QString &) {}, nullptr, clock());
        QVERIFY(queue.enqueue("P"));
        int longest = 0;
        for (int i = 0; i < 200; ++i) {
            const QString serial = QStringLiteral("X%1").arg(i);
            QVERIFY(queue.enqueue(serial));
            QVERIFY2(queue.queuedCount()
                         <= 2 * queue.pendingCount() + CastStartQueue::kCompactionSlack,
                     qPrintable(QString::number(queue.queuedCount())));
            longest = std::max(longest, queue.queuedCount());
            queue.cancel(serial);
        }
        QCOMPARE(longest, 2 * 2 + CastStartQueue::kCompactionSlack);
    }

    // With one phone pending the queue is compacted once it holds more than 66 entries: a
    // starter queues a new phone while the stale entries of many cancelled ones remain.
    void compactsAboveSixtySixWithOnePending_data()
    {
        QTest::addColumn<int>("stale");
        QTest::addColumn<int>("entries");
        QTest::newRow("66 entries") << 65 << 66;
        QTest::newRow("67 entries") << 66 << 1;
    }
    void compactsAboveSixtySixWithOnePending()
    {
        QFETCH(int, stale);
        QFETCH(int, entries);
        int seen = -1;
        CastStartQueue *queue = nullptr;
        CastStartQueue owned(
            [&](const QString &serial) {
                if (serial != "L")
                    return;
                queue->enqueue("N");
                QCOMPARE(queue->pendingCount(), 1);
                seen = queue->queuedCount();
            },
            nullptr, clock());
        queue = &owned;
        owned.enqueue("P");
        owned.enqueue("L");
        for (int i = 0; i < stale; ++i) {
            const QString serial = QStringLiteral("X%1").arg(i);
            owned.enqueue(serial);
            owned.cancel(serial);
        }
        owned.cancel("P");
        QCOMPARE(owned.queuedCount(), stale + 2);
        owned.processBatch(); // P (stale), then L, whose start queues N
        QCOMPARE(seen, entries);
    }

    void stopRefusesEverything()
    {
        int starts = 0;
        CastStartQueue queue([&](const QString &) { ++starts; }, nullptr, clock());
        queue.enqueue("A");
        queue.stop();
        QVERIFY(queue.isStopped());
        QVERIFY(!queue.enqueue("B"));
        QCOMPARE(queue.pendingCount(), 0);
        QCOMPARE(queue.queuedCount(), 0);
        QVERIFY(!queue.tickTimerActive());
        queue.processBatch();
        QTest::qWait(20);
        QCOMPARE(starts, 0);
    }

    void starterMayDeleteTheQueue()
    {
        QStringList started;
        CastStartQueue *queue = nullptr;
        queue = new CastStartQueue(
            [&](const QString &serial) {
                started.append(serial);
                delete queue;
            },
            nullptr, clock());
        queue->enqueue("A");
        queue->enqueue("B");
        queue->processBatch();
        QCOMPARE(started, QStringList({"A"}));
    }

    void starterMayQueueAgain()
    {
        QStringList started;
        CastStartQueue *queue = nullptr;
        CastStartQueue owned(
            [&](const QString &serial) {
                started.append(serial);
                if (serial == "A")
                    queue->enqueue("A2");
            },
            nullptr, clock());
        queue = &owned;
        owned.enqueue("A");
        owned.processBatch();
        QCOMPARE(started, QStringList({"A", "A2"}));
        QVERIFY(!owned.tickTimerActive());
    }

    void castActionsSplitByLinkState()
    {
        TestRoster roster;
        roster.add({"off"}, LinkOffline);
        roster.add({"connecting"}, LinkConnecting);
        roster.add({"casting"}, LinkCasting);
        roster.add({"online", " spaced "}, LinkOnline);
        roster.add({"error"}, LinkError);
        roster.add({"   "}, LinkOnline);
        FakeDeviceManage sessions;
        GroupController group(&sessions);
        DeviceWall wall(&sessions, &roster.list, &group, {}, {});
        const CastActionSerials split = wall.castActionSerials(
            {"off", "casting", "connecting", "online", "error", "unknown", " spaced ", "   "});
        QCOMPARE(split.startable, QStringList({"online", "spaced"}));
        QCOMPARE(split.stoppable, QStringList({"casting", "connecting"}));
    }

    void queueingMarksConnectingAndStartsLater()
    {
        TestRoster roster;
        roster.add({"A", "B", "live"});
        roster.add({"gone"}, LinkOffline);
        roster.add({"broken"}, LinkError);
        FakeDeviceManage sessions;
        sessions.addFake("live");
        QStringList connects;
        int reloads = 0;
        GroupController group(&sessions);
        DeviceWall wall(
            &sessions, &roster.list, &group, [&](const QString &s) { connects.append(s); },
            [&] { ++reloads; });

        wall.queueCastStart(QString());
        wall.queueCastStart("live"); // has a session
        QVERIFY(!wall.castStartQueue());
        QCOMPARE(reloads, 0);
        QCOMPARE(roster.list.linkStatus("live"), int(LinkOnline));

        for (const char *serial : {"A", "B", "gone", "broken", "norecord"})
            wall.queueCastStart(serial);
        QCOMPARE(reloads, 5);
        for (const char *serial : {"A", "B", "gone", "broken"})
            QCOMPARE(roster.list.linkStatus(serial), int(LinkConnecting));
        wall.queueCastStart("A"); // pending: nothing, not even a reload
        QCOMPARE(reloads, 5);
        QVERIFY(connects.isEmpty());

        // B's request was cancelled and its state set back before its turn.
        wall.castStartQueue()->cancel("B");
        roster.list.setLinkStatus("B", LinkOnline);
        // A got a session meanwhile.
        sessions.addFake("A");
        QTRY_VERIFY(!wall.castStartQueue()->tickTimerActive());
        QCOMPARE(connects, QStringList({"gone", "broken"}));
    }

    void nothingWhileClosing()
    {
        TestRoster roster;
        roster.add({"A", "B"});
        FakeDeviceManage sessions;
        QStringList connects;
        int reloads = 0;
        GroupController group(&sessions);
        DeviceWall wall(
            &sessions, &roster.list, &group, [&](const QString &s) { connects.append(s); },
            [&] { ++reloads; });
        wall.queueCastStart("A");
        wall.setClosing(true);
        wall.queueCastStart("B");
        QCOMPARE(roster.list.linkStatus("B"), int(LinkOnline));
        QTest::qWait(20);
        QVERIFY(connects.isEmpty()); // A's start came after the closing began
        QCOMPARE(reloads, 1);
    }
};

QTEST_GUILESS_MAIN(TestCastStartQueue)
#include "tst_caststartqueue.moc"
