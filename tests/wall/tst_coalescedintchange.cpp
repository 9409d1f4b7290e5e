// The card-size coalescer: previews at most every apply interval, a commit once the value has
// rested or the maximum wait has passed, and the closing flush.
#include "wall/coalescedintchange.h"

#include "tests/support/timingtest.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// What the coalescer handed on, with the time of each call.
struct Calls
{
    QElapsedTimer clock;
    QList<QPair<qint64, int>> applies;
    QList<QPair<qint64, int>> commits;

    Calls() { clock.start(); }
    CoalescedIntChange::Function applyFunction()
    {
        return [this](int value) { applies.append({clock.elapsed(), value}); };
    }
    CoalescedIntChange::Function commitFunction()
    {
        return [this](int value) { commits.append({clock.elapsed(), value}); };
    }
};

QString timesOf(const QList<QPair<qint64, int>> &calls)
{
    QStringList text;
    for (const auto &call : calls)
        text.append(QStringLiteral("%1@%2").arg(call.second).arg(call.first));
    return text.join(QLatin1Char(' '));
}

} // namespace

class TestCoalescedIntChange : public QObject
{
    Q_OBJECT

private slots:
    void burstGivesOneApplyAndOneCommit()
    {
        Calls calls;
        CoalescedIntChange change(200, calls.applyFunction(), calls.commitFunction(), nullptr);
        change.setValue(150);
        change.setValue(151);
        change.setValue(152);
        QTRY_COMPARE(calls.commits.size(), 1);
        QTest::qWait(50);
        QCOMPARE(calls.applies.size(), 1);
        QCOMPARE(calls.applies.first().second, 152);
        QCOMPARE(calls.commits.first().second, 152);
        QCOMPARE(change.applied(), 152);
        QCOMPARE(change.committed(), 152);
    }

    void burstGivesOneApplyAndOneCommitInTime()
    {
        VANTU_TIMING_TEST();
        Calls calls;
        CoalescedIntChange change(200, calls.applyFunction(), calls.commitFunction(), nullptr);
        change.setValue(150);
        QTest::qWait(4);
        change.setValue(151);
        QTest::qWait(4);
        change.setValue(152);
        const qint64 lastMs = calls.clock.elapsed();
        QVERIFY(lastMs < 20);
        QTRY_COMPARE(calls.commits.size(), 1);
        QTest::qWait(50);
        QCOMPARE(calls.applies.size(), 1);
        const qint64 appliedAt = calls.applies.first().first;
        QVERIFY2(appliedAt >= 30 && appliedAt < 80, qPrintable(timesOf(calls.applies)));
        const qint64 committedAfter = calls.commits.first().first - lastMs;
        QVERIFY2(committedAfter >= 240 && committedAfter < 330, qPrintable(timesOf(calls.commits)));
    }

    void equalValueRestartsNothing()
    {
        Calls calls;
        CoalescedIntChange change(200, calls.applyFunction(), calls.commitFunction(), nullptr);
        change.setValue(200);
        QTest::qWait(300);
        QVERIFY(calls.applies.isEmpty());
        QVERIFY(calls.commits.isEmpty());
        // Back to the committed value before the commit: nothing to store.
        change.setValue(210);
        change.setValue(200);
        QTest::qWait(300);
        QVERIFY(calls.commits.isEmpty());
    }

    void longDragCommitsEverySecond()
    {
        VANTU_TIMING_TEST();
        Calls calls;
        CoalescedIntChange change(100, calls.applyFunction(), calls.commitFunction(), nullptr);
        // A value every 10 ms for a little over 3 s, so that the drag goes on past the third
        // maximum wait.
        const qint64 dragMs = 3100;
        int value = 100;
        QTimer drag;
        drag.setTimerType(Qt::PreciseTimer);
        connect(&drag, &QTimer::timeout, this, [&] { change.setValue(++value); });
        calls.clock.restart();
        change.setValue(++value);
        drag.start(10);
        QTest::qWait(int(dragMs));
        drag.stop();
        const qint64 endMs = calls.clock.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(change.committed(), value, 1000);
        QTest::qWait(300);
        const QString seen = timesOf(calls.commits);
        QCOMPARE(calls.commits.size(), 4);
        for (int i = 0; i < 3; ++i) {
            const qint64 at = calls.commits.at(i).first;
            QVERIFY2(at >= 1000 * (i + 1) - 5 && at < 1000 * (i + 1) + 150, qPrintable(seen));
        }
        const qint64 afterEnd = calls.commits.last().first - endMs;
        QVERIFY2(afterEnd >= 200 && afterEnd < 350, qPrintable(seen));
        // Previews at most about every 32 ms.
        QVERIFY2(calls.applies.size() <= int(dragMs / 32) + 2,
                 qPrintable(QString::number(calls.applies.size())));
        QVERIFY(calls.applies.size() >= int(dragMs / 64));
    }

    void flushCommitsWithoutApplying()
    {
        Calls calls;
        CoalescedIntChange change(200, calls.applyFunction(), calls.commitFunction(), nullptr);
        change.setValue(180);
        change.flush();
        QCOMPARE(calls.commits.size(), 1);
        QCOMPARE(calls.commits.first().second, 180);
        change.flush();
        change.setValue(190);
        QVERIFY(change.isClosed());
        QTest::qWait(300);
        QCOMPARE(calls.commits.size(), 1);
        QVERIFY(calls.applies.isEmpty());
        QCOMPARE(change.pending(), 180);
    }

    void flushOfCommittedValueStoresNothing()
    {
        Calls calls;
        CoalescedIntChange change(200, calls.applyFunction(), calls.commitFunction(), nullptr);
        change.flush();
        QVERIFY(calls.commits.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCoalescedIntChange)
#include "tst_coalescedintchange.moc"
