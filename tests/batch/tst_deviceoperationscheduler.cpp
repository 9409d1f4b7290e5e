#include "batch/deviceoperationscheduler.h"

#include <QMutex>
#include <QSet>
#include <QThread>
#include <QWaitCondition>
#include <QtTest>

#include <thread>

namespace {

constexpr int latchWaitMs = 5000;

// Bodies that start, then hold their slot until the test opens their latch or their cancel
// flag is raised. Each body is named by the test; the log records what the bodies saw.
class Latches
{
public:
    std::function<void(const CancelFlag &)> body(const QString &name)
    {
        return [this, name](const CancelFlag &cancelled) {
            QMutexLocker lock(&m_mutex);
            m_started << name;
            m_changed.wakeAll();
            while (!m_open.contains(name) && !cancelled->load()) {
                m_changed.wait(&m_mutex, 2);
            }
            if (cancelled->load()) {
                m_sawCancel << name;
            }
        };
    }
    void open(const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        m_open.insert(name);
        m_changed.wakeAll();
    }
    QStringList started() const
    {
        QMutexLocker lock(&m_mutex);
        return m_started;
    }
    QStringList sawCancel() const
    {
        QMutexLocker lock(&m_mutex);
        return m_sawCancel;
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QSet<QString> m_open;
    QStringList m_started;
    QStringList m_sawCancel;
};

// The scheduler's signals: ids in order, with the thread each came on.
struct SchedulerLog
{
    explicit SchedulerLog(DeviceOperationScheduler *scheduler)
    {
        QObject::connect(
            scheduler, &DeviceOperationScheduler::operationStarted, scheduler,
            [this](const QString &id) {
                QMutexLocker lock(&mutex);
                started << id;
            },
            Qt::DirectConnection);
        QObject::connect(
            scheduler, &DeviceOperationScheduler::operationFinished, scheduler,
            [this](const QString &id, const QString &, bool cancelled) {
                QMutexLocker lock(&mutex);
                finished << id;
                finishedCancelled << cancelled;
                finishThreads << QThread::currentThread();
            },
            Qt::DirectConnection);
    }
    QStringList startedIds() const
    {
        QMutexLocker lock(&mutex);
        return started;
    }
    QStringList finishedIds() const
    {
        QMutexLocker lock(&mutex);
        return finished;
    }

    mutable QMutex mutex;
    QStringList started;
    QStringList finished;
    QVector<bool> finishedCancelled;
    QVector<QThread *> finishThreads;
};

DeviceOperationRequest request(const QString &serial, std::function<void(const CancelFlag &)> run,
                               int priority = 1)
{
    DeviceOperationRequest r;
    r.deviceSerial = serial;
    r.priority = priority;
    r.run = std::move(run);
    return r;
}

} // namespace

class TestDeviceOperationScheduler : public QObject
{
    Q_OBJECT

private slots:
    void tenPhonesStartSixThenInOrder()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        for (int i = 1; i <= 10; ++i) {
            const QString name = QStringLiteral("op-%1").arg(i);
            QCOMPARE(
                scheduler.submit(request(QStringLiteral("phone-%1").arg(i), latches.body(name))),
                name);
        }
        QCOMPARE(log.startedIds(), QStringList({"op-1", "op-2", "op-3", "op-4", "op-5", "op-6"}));
        QTRY_COMPARE_WITH_TIMEOUT(latches.started().size(), 6, latchWaitMs);
        for (int next = 7; next <= 10; ++next) {
            latches.open(QStringLiteral("op-%1").arg(next - 6));
            QTRY_COMPARE_WITH_TIMEOUT(log.startedIds().size(), next, latchWaitMs);
            QCOMPARE(log.startedIds().last(), QStringLiteral("op-%1").arg(next));
        }
        for (int i = 5; i <= 10; ++i) {
            latches.open(QStringLiteral("op-%1").arg(i));
        }
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds().size(), 10, latchWaitMs);
        for (QThread *thread : log.finishThreads) {
            QCOMPARE(thread, QThread::currentThread());
        }
    }

    void onePhoneAtATime()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        scheduler.submit(request("A", latches.body("A1")));
        scheduler.submit(request("A", latches.body("A2")));
        scheduler.submit(request("A", latches.body("A3")));
        scheduler.submit(request("B", latches.body("B1")));
        QCOMPARE(log.startedIds(), QStringList({"op-1", "op-4"}));
        QTRY_COMPARE_WITH_TIMEOUT(latches.started().size(), 2, latchWaitMs);
        QTest::qWait(20);
        QCOMPARE(log.startedIds().size(), 2);
        latches.open("A1");
        QTRY_COMPARE_WITH_TIMEOUT(log.startedIds(), QStringList({"op-1", "op-4", "op-2"}),
                                  latchWaitMs);
        latches.open("A2");
        latches.open("A3");
        latches.open("B1");
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds().size(), 4, latchWaitMs);
    }

    void higherPriorityOvertakes()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        scheduler.setLimits(1, 1);
        SchedulerLog log(&scheduler);
        scheduler.submit(request("X", latches.body("blocker")));
        scheduler.submit(request("A", latches.body("first")));
        scheduler.submit(request("B", latches.body("second")));
        scheduler.submit(request("C", latches.body("urgent"), 2));
        for (const char *name : {"blocker", "urgent", "first", "second"}) {
            latches.open(name);
        }
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds().size(), 4, latchWaitMs);
        QCOMPARE(log.startedIds(), QStringList({"op-1", "op-4", "op-2", "op-3"}));
        QCOMPARE(latches.started(), QStringList({"blocker", "urgent", "first", "second"}));
    }

    void limitsBelowOneBecomeOneAndRaisingStartsWaiting()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        scheduler.setLimits(0, -3);
        scheduler.submit(request("A", latches.body("A1")));
        scheduler.submit(request("B", latches.body("B1")));
        scheduler.submit(request("A", latches.body("A2")));
        QCOMPARE(log.startedIds(), QStringList({"op-1"}));

        // More room overall starts B at once; A still has its one-per-phone limit.
        scheduler.setLimits(3, -3);
        QCOMPARE(log.startedIds(), QStringList({"op-1", "op-2"}));
        QTest::qWait(20);
        QCOMPARE(log.startedIds().size(), 2);
        for (const char *name : {"A1", "B1", "A2"}) {
            latches.open(name);
        }
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds().size(), 3, latchWaitMs);
    }

    void cancelOfAWaitingOperationIsSilent()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        scheduler.submit(request("A", latches.body("A1")));
        const QString waiting = scheduler.submit(request("A", latches.body("A2")));
        QVERIFY(scheduler.cancel(waiting));
        QVERIFY(!scheduler.cancel(waiting));
        QVERIFY(!scheduler.cancel("op-99"));
        latches.open("A1");
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds(), QStringList({"op-1"}), latchWaitMs);
        QTest::qWait(30);
        QCOMPARE(log.startedIds(), QStringList({"op-1"}));
        QCOMPARE(log.finishedIds(), QStringList({"op-1"}));
        QCOMPARE(latches.started(), QStringList({"A1"}));
        QVERIFY(!scheduler.cancel("op-1")); // finished
    }

    void cancelOfARunningOperation()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        const QString id = scheduler.submit(request("A", latches.body("A1")));
        QTRY_COMPARE_WITH_TIMEOUT(latches.started().size(), 1, latchWaitMs);
        QVERIFY(scheduler.cancel(id));
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds(), QStringList({id}), latchWaitMs);
        QCOMPARE(log.finishedCancelled, QVector<bool>({true}));
        QCOMPARE(latches.sawCancel(), QStringList({"A1"}));
    }

    void cancelBeforeTheRunnerStartsRunsNoBody()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        // operationStarted comes after the dispatch and before the runner is handed to the pool.
        connect(
            &scheduler, &DeviceOperationScheduler::operationStarted, this,
            [&scheduler](const QString &id) { QVERIFY(scheduler.cancel(id)); },
            Qt::DirectConnection);
        const QString id = scheduler.submit(request("A", latches.body("A1")));
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds(), QStringList({id}), latchWaitMs);
        QCOMPARE(log.finishedCancelled, QVector<bool>({true}));
        QVERIFY(latches.started().isEmpty());
    }

    void asyncCompletionCountsOnce()
    {
        Latches latches;
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        DeviceOperationRequest twice;
        twice.deviceSerial = "A";
        bool syncBodyRan = false;
        twice.run = [&syncBodyRan](const CancelFlag &) { syncBodyRan = true; };
        twice.runAsync = [](const CancelFlag &, const std::function<void()> &done) {
            // Finished elsewhere, and reported twice from two threads.
            std::thread([done] {
                done();
                done();
            }).detach();
            done();
        };
        scheduler.submit(twice);
        scheduler.submit(request("A", latches.body("A2")));
        scheduler.submit(request("A", latches.body("A3")));
        QTRY_COMPARE_WITH_TIMEOUT(log.startedIds(), QStringList({"op-1", "op-2"}), latchWaitMs);
        QTest::qWait(30);
        QCOMPARE(log.finishedIds(), QStringList({"op-1"}));
        QCOMPARE(log.startedIds().size(), 2); // the phone's one slot was freed once
        QCOMPARE(log.finishThreads.at(0), QThread::currentThread());
        QVERIFY(!syncBodyRan);
        latches.open("A2");
        latches.open("A3");
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds().size(), 3, latchWaitMs);
    }

    void emptyRequestKeepsTheCounter()
    {
        DeviceOperationScheduler scheduler;
        SchedulerLog log(&scheduler);
        DeviceOperationRequest empty;
        empty.deviceSerial = "A";
        QCOMPARE(scheduler.submit(empty), QString());
        QCOMPARE(scheduler.submit(request("", [](const CancelFlag &) {})), QString("op-1"));
        QTRY_COMPARE_WITH_TIMEOUT(log.finishedIds(), QStringList({"op-1"}), latchWaitMs);
        QVERIFY(log.startedIds() == QStringList({"op-1"}));
    }

    void destructionCancelsAndWaits()
    {
        Latches latches;
        std::atomic<int> bodiesReturned {0};
        QString lateSubmission = "unset";
        std::function<void()> lateDone;
        {
            DeviceOperationScheduler scheduler;
            scheduler.setLimits(2, 1);
            auto counted = [&](const QString &name) {
                auto body = latches.body(name);
                return [&, body](const CancelFlag &flag) {
                    body(flag);
                    ++bodiesReturned;
                };
            };
            scheduler.submit(request("A", counted("A1")));
            DeviceOperationRequest resubmits;
            resubmits.deviceSerial = "B";
            resubmits.run = [&](const CancelFlag &flag) {
                latches.body("B1")(flag);
                // The destructor has begun: nothing new is taken.
                lateSubmission = scheduler.submit(request("C", counted("C1")));
                ++bodiesReturned;
            };
            scheduler.submit(resubmits);
            DeviceOperationRequest async;
            async.deviceSerial = "D";
            async.runAsync = [&](const CancelFlag &, const std::function<void()> &done) {
                lateDone = done;
            };
            scheduler.submit(request("A", counted("A2")));
            scheduler.submit(async);
            QTRY_COMPARE_WITH_TIMEOUT(latches.started().size(), 2, latchWaitMs);
        }
        QCOMPARE(bodiesReturned.load(), 2);
        QCOMPARE(lateSubmission, QString());
        QStringList sawCancel = latches.sawCancel();
        sawCancel.sort();
        QCOMPARE(sawCancel, QStringList({"A1", "B1"}));
        QVERIFY(!latches.started().contains("A2"));
        QVERIFY(!lateDone); // never started: it waited behind the two running ones
        QCoreApplication::processEvents();
    }

    void completionAfterDestructionIsIgnored()
    {
        std::function<void()> lateDone;
        std::atomic<bool> started {false};
        {
            DeviceOperationScheduler scheduler;
            SchedulerLog log(&scheduler);
            DeviceOperationRequest async;
            async.runAsync = [&](const CancelFlag &, const std::function<void()> &done) {
                lateDone = done;
                started = true;
            };
            scheduler.submit(async);
            QTRY_VERIFY_WITH_TIMEOUT(started.load(), latchWaitMs);
        }
        lateDone();
        QCoreApplication::processEvents();
    }
};

QTEST_GUILESS_MAIN(TestDeviceOperationScheduler)
#include "tst_deviceoperationscheduler.moc"
