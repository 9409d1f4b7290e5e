#include "wall/caststartwatch.h"

#include <QLoggingCategory>
#include <QSet>
#include <QtTest>

// The watch of a cast start: how late the GUI thread's ticks came, from the first queued phone
// until none is connecting, driven tick by tick on a clock of the test's.
class TestCastStartWatch : public QObject
{
    Q_OBJECT

private:
    qint64 clockMs = 0;
    QSet<QString> connecting;
    QList<CastStartWatch::Run> runs;

    CastStartWatch *makeWatch()
    {
        auto *watch =
            new CastStartWatch([this](const QString &s) { return connecting.contains(s); }, this,
                               [this] { return clockMs; });
        watch->setFinishedHandler([this](const CastStartWatch::Run &run) { runs << run; });
        return watch;
    }
    // Ticks that came the given milliseconds apart.
    void ticks(CastStartWatch *watch, int count, int apartMs = CastStartWatch::kTickMs)
    {
        for (int i = 0; i < count; ++i) {
            clockMs += apartMs;
            watch->tick();
        }
    }

private Q_SLOTS:
    void init()
    {
        clockMs = 1000;
        connecting.clear();
        runs.clear();
    }

    void lastsUntilNoPhoneConnectsAndNotesTheLatestTick()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.wall.caststart.info=true"));
        CastStartWatch *watch = makeWatch();
        connecting = {"a", "b"};
        watch->queued("a");
        watch->queued("b");
        watch->queued("a"); // the same phone again counts once
        QVERIFY(watch->isRunning());
        ticks(watch, 5);
        ticks(watch, 1, 70); // this one came 60 ms late
        connecting.remove("a");
        ticks(watch, 14);
        QVERIFY(runs.isEmpty()); // b still connects
        connecting.clear();
        QTest::ignoreMessage(QtInfoMsg,
                             "cast start of 2 phones over 360 ms: largest GUI lateness "
                             "60 ms");
        ticks(watch, 10);
        QVERIFY(!watch->isRunning());
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().phones, 2);
        QCOMPARE(runs.first().largestLatenessMs, qint64(60));
        QLoggingCategory::setFilterRules(QString());

        // A later start is a run of its own.
        connecting = {"c"};
        watch->queued("c");
        ticks(watch, 9);
        connecting.clear();
        ticks(watch, 1);
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.last().phones, 1);
        QCOMPARE(runs.last().largestLatenessMs, qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestCastStartWatch)
#include "tst_caststartwatch.moc"
