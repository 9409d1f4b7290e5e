// The pool of parked wall cards and the reaper that deletes objects in time slices, both on a
// clock of the test's own.
#include "wall/guiobjectreaper.h"
#include "wall/idlecanvaspool.h"
#include "wall/idlecardpool.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Pool = IdleCardPool<QObject>;

// The wall's pool is the same class over its cards.
static_assert(IdleCanvasPool::kMaxParked == 128, "the wall parks at most 128 cards");

// An object whose deletion takes time on the test clock and is written down.
class TimedObject : public QObject
{
public:
    TimedObject(qint64 *clock, qint64 costMs, QStringList *log, const QString &name)
        : clock(clock)
        , costMs(costMs)
        , log(log)
    {
        setObjectName(name);
    }
    ~TimedObject() override
    {
        *clock += costMs;
        if (log)
            log->append(objectName());
    }

private:
    qint64 *clock;
    qint64 costMs;
    QStringList *log;
};

struct Report
{
    int remaining;
    qint64 elapsedMs;
    qint64 maxSliceMs;
};

} // namespace

class TestCardPool : public QObject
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

    void capacityGivesUpTheOldest()
    {
        QObject parent;
        QList<QPointer<QObject>> released;
        Pool pool(
            &parent, [&](const QList<QPointer<QObject>> &cards) { released += cards; }, 30000,
            clock());
        std::vector<QObject *> cards;
        for (int i = 0; i < 20; ++i) {
            cards.push_back(new QObject(&parent));
            pool.park(cards.back());
        }
        pool.park(cards.front()); // parked once only
        QCOMPARE(pool.parkedCount(), 20);
        pool.setCapacity(5, 20);
        QCOMPARE(pool.capacity(), 15);
        QCOMPARE(released.size(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(released.at(i).data(), cards.at(i));
        QCOMPARE(pool.parkedCount(), 15);
        QCOMPARE(pool.parkedCards().first().card.data(), cards.at(5));
        QCOMPARE(pool.takeNewest().data(), cards.back());
    }

    void capacityBounds_data()
    {
        QTest::addColumn<int>("inUse");
        QTest::addColumn<int>("budget");
        QTest::addColumn<int>("capacity");
        QTest::newRow("under the cap") << 10 << 200 << 118;
        QTest::newRow("more bound than the cap") << 130 << 200 << 0;
        QTest::newRow("negative budget") << 3 << -4 << 0;
        QTest::newRow("negative in use") << -5 << 20 << 20;
    }
    void capacityBounds()
    {
        QFETCH(int, inUse);
        QFETCH(int, budget);
        QFETCH(int, capacity);
        Pool pool(nullptr, {}, 30000, clock());
        pool.setCapacity(inUse, budget);
        QCOMPARE(pool.capacity(), capacity);
    }

    void parkedCardExpiresAfterTheIdleTime()
    {
        QObject parent;
        QList<QPointer<QObject>> released;
        Pool pool(
            &parent, [&](const QList<QPointer<QObject>> &cards) { released += cards; }, 30000,
            clock());
        nowMs = 1000;
        auto *card = new QObject(&parent);
        pool.park(card);
        QVERIFY(pool.expiryTimerActive());
        QCOMPARE(pool.expiryIntervalMs(), 30000);
        nowMs = 30999;
        pool.evictExpired();
        QVERIFY(released.isEmpty());
        QCOMPARE(pool.expiryIntervalMs(), 1);
        nowMs = 45000; // late: the timer still waits at least 1 ms
        pool.rearmExpiry();
        QCOMPARE(pool.expiryIntervalMs(), 1);
        nowMs = 31000;
        pool.evictExpired();
        QCOMPARE(released.size(), 1);
        QCOMPARE(released.first().data(), card);
        QVERIFY(!pool.expiryTimerActive());
    }

    void expiryTimerReleasesCardsAndGoneCards()
    {
        QObject parent;
        QList<QPointer<QObject>> released;
        Pool pool(
            &parent, [&](const QList<QPointer<QObject>> &cards) { released += cards; }, 0);
        QCOMPARE(pool.idleMs(), 1);
        auto *gone = new QObject(&parent);
        pool.park(gone);
        pool.park(new QObject(&parent));
        delete gone;
        QTRY_COMPARE(released.size(), 2);
        QCOMPARE(std::count_if(released.cbegin(), released.cend(),
                               [](const QPointer<QObject> &card) { return card.isNull(); }),
                 1);
        QCOMPARE(pool.parkedCount(), 0);
    }

    void clearForgetsWithoutReleasing()
    {
        QObject parent;
        int releases = 0;
        Pool pool(
            &parent, [&](const QList<QPointer<QObject>> &) { ++releases; }, 30000, clock());
        pool.setCapacity(0, 10);
        pool.park(new QObject(&parent));
        pool.clear();
        QCOMPARE(pool.parkedCount(), 0);
        QCOMPARE(pool.capacity(), 0);
        QVERIFY(!pool.expiryTimerActive());
        QCOMPARE(releases, 0);
        QCOMPARE(parent.children().size(), 2); // the card and the pool: nothing deleted
    }

    void reaperOfNothingReportsAndFinishes()
    {
        nowMs = 7;
        QList<Report> reports;
        int finished = 0;
        QPointer<GuiObjectReaper> reaper = new GuiObjectReaper(
            {},
            [&](int left, qint64 elapsed, qint64 longest) {
                reports.append({left, elapsed, longest});
            },
            [&] { ++finished; }, nullptr, {}, clock());
        QTRY_VERIFY(reaper.isNull());
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().remaining, 0);
        QCOMPARE(reports.first().elapsedMs, 0);
        QCOMPARE(reports.first().maxSliceMs, 0);
        QCOMPARE(finished, 1);
    }

    void reaperSlicesByTime()
    {
        const int objects = 1000;
        QList<QPointer<QObject>> list;
        for (int i = 0; i < objects; ++i)
            list.append(new TimedObject(&nowMs, 1, nullptr, QString()));
        QList<Report> reports;
        int finished = 0;
        QPointer<GuiObjectReaper> reaper = new GuiObjectReaper(
            list,
            [&](int left, qint64 elapsed, qint64 longest) {
                reports.append({left, elapsed, longest});
            },
            [&] { ++finished; }, nullptr, {}, clock());
        // Slices run by hand, without the event loop, to count what each one deletes.
        int slices = 0;
        while (reaper->remaining() > 0 && slices < objects) {
            const int before = reaper->remaining();
            reaper->processSlice();
            ++slices;
            QCOMPARE(before - reaper->remaining(), 4);
        }
        QCOMPARE(slices, objects / 4);
        QCOMPARE(finished, 1);
        QCOMPARE(reports.size(), 4);
        // About every 250 ms (a slice lasts 4 ms), then the last one when the list is empty.
        for (int i = 0; i < reports.size(); ++i) {
            const qint64 gap = reports.at(i).elapsedMs - (i ? reports.at(i - 1).elapsedMs : 0);
            if (i + 1 < reports.size())
                QVERIFY2(gap >= 250 && gap < 254, qPrintable(QString::number(gap)));
            QCOMPARE(reports.at(i).maxSliceMs, 4);
        }
        QCOMPARE(reports.last().elapsedMs, objects);
        QCOMPARE(reports.last().remaining, 0);
        QVERIFY(list.last().isNull());
        QTRY_VERIFY(reaper.isNull());
    }

    void refusedObjectComesLastAfterAPause()
    {
        QStringList deleted;
        qint64 ignored = 0;
        QList<QPointer<QObject>> list;
        for (const char *name : {"A", "B", "X"})
            list.append(new TimedObject(&ignored, 0, &deleted, name));
        QObject *x = list.last();
        int asked = 0;
        auto reaper = new GuiObjectReaper(
            list, {}, {}, nullptr, [&](QObject *object) { return object != x || ++asked > 1; });
        QElapsedTimer clock;
        clock.start();
        reaper->processSlice();
        QCOMPARE(deleted, QStringList({"B", "A"}));
        QCOMPARE(reaper->remaining(), 1);
        QCOMPARE(reaper->sliceIntervalMs(), 16);
        QTRY_COMPARE(deleted.size(), 3);
        QCOMPARE(deleted.last(), QString("X"));
        QVERIFY2(clock.elapsed() >= 15, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(asked, 2);
    }

    void objectsGoneMeanwhileAreSkipped()
    {
        QList<QPointer<QObject>> list {new QObject, new QObject};
        delete list.first().data();
        int finished = 0;
        QPointer<GuiObjectReaper> reaper = new GuiObjectReaper(
            list, {}, [&] { ++finished; }, nullptr);
        QTRY_VERIFY(reaper.isNull());
        QCOMPARE(finished, 1);
        QVERIFY(list.last().isNull());
    }
};

QTEST_GUILESS_MAIN(TestCardPool)
#include "tst_cardpool.moc"
