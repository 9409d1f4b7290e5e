#include "batch/scheduledrundispatcher.h"
#include "batch/taskcenter.h"

#include <QtTest>

// How the scheduled runs reach the console, the text distribution and the script run.
class TestScheduledRunDispatcher : public QObject
{
    Q_OBJECT

    struct Console
    {
        bool busy = false;
        QStringList started; // titles, in start order
    };

    static ScheduledRunDispatcher::Hooks hooksFor(Console *console, QStringList *log)
    {
        ScheduledRunDispatcher::Hooks hooks;
        hooks.consoleBusy = [console] { return console->busy; };
        hooks.runCommand = [console](const QStringList &, const QString &title,
                                     const QString &command) {
            // The console refuses while busy; a started run makes it busy.
            QVERIFY(!console->busy);
            console->busy = true;
            console->started << title + '|' + command;
        };
        hooks.distribute = [log](const QString &text, const QStringList &serials,
                                 const QString &title) {
            *log << "text|" + text + '|' + serials.join(',') + '|' + title;
        };
        hooks.runScript = [log](const QString &taskId, const QStringList &serials,
                                const QString &baseName, const QString &path) {
            *log << "script|" + taskId + '|' + serials.join(',') + '|' + baseName + '|' + path;
        };
        return hooks;
    }

private slots:
    void busyConsoleRunsWaitInOrder()
    {
        Console console;
        QStringList log;
        ScheduledRunDispatcher dispatcher(nullptr, hooksFor(&console, &log));
        dispatcher.dispatch("adb", "shell input keyevent 26", {"A"}, "定时任务：one");
        dispatcher.dispatch("adb", "shell input keyevent 3", {"A"}, "定时任务：two");
        dispatcher.dispatch("adb", "shell input keyevent 4", {"B"}, "定时任务：three");
        QCOMPARE(console.started, QStringList {"定时任务：one|shell input keyevent 26"});
        QCOMPARE(dispatcher.waitingAdbRuns(), 2);

        dispatcher.onConsoleBusyChanged(true); // no idle yet
        QCOMPARE(console.started.size(), 1);
        console.busy = false;
        dispatcher.onConsoleBusyChanged(false);
        QCOMPARE(console.started.size(), 2);
        QCOMPARE(console.started.last(), QStringLiteral("定时任务：two|shell input keyevent 3"));
        // A run handed over while others wait queues behind them, even at an idle moment.
        console.busy = false;
        dispatcher.dispatch("adb", "shell input keyevent 5", {"B"}, "定时任务：four");
        QCOMPARE(console.started.last(), QStringLiteral("定时任务：three|shell input keyevent 4"));
        console.busy = false;
        dispatcher.onConsoleBusyChanged(false);
        QCOMPARE(console.started.last(), QStringLiteral("定时任务：four|shell input keyevent 5"));
        QCOMPARE(dispatcher.waitingAdbRuns(), 0);
        QVERIFY(log.isEmpty());
    }

    void waitingRunsAreBounded()
    {
        Console console;
        console.busy = true;
        QStringList log;
        ScheduledRunDispatcher dispatcher(nullptr, hooksFor(&console, &log));
        for (int i = 0; i < ScheduledRunDispatcher::maxWaitingAdbRuns + 5; ++i) {
            dispatcher.dispatch("adb", "shell true", {"A"}, QString::number(i));
        }
        QCOMPARE(dispatcher.waitingAdbRuns(), ScheduledRunDispatcher::maxWaitingAdbRuns);
    }

    void textScriptAndUnknownTypes()
    {
        Console console;
        QStringList log;
        TaskCenter center {QString()};
        ScheduledRunDispatcher dispatcher(&center, hooksFor(&console, &log));
        dispatcher.dispatch("text", "hello", {"A", "B"}, "定时任务：t");
        dispatcher.dispatch("script", "/home/u/scripts/daily.check.js", {"A"}, "定时任务：s");
        dispatcher.dispatch("shell", "x", {"A"}, "定时任务：u");
        dispatcher.dispatch("script", "/home/u/x.js", {}, "定时任务：none");
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0), QStringLiteral("text|hello|A,B|定时任务：t"));
        const QStringList script = log.at(1).split('|');
        QCOMPARE(script.at(0), QStringLiteral("script"));
        QCOMPARE(script.at(2), QStringLiteral("A"));
        QCOMPARE(script.at(3), QStringLiteral("daily.check"));
        QCOMPARE(script.at(4), QStringLiteral("/home/u/scripts/daily.check.js"));
        const TaskRecord task = center.task(script.at(1));
        QCOMPARE(task.type, QStringLiteral("script"));
        QCOMPARE(task.title, QStringLiteral("定时任务：s"));
        QCOMPARE(task.detail, QStringLiteral("daily.check.js"));
        QVERIFY(console.started.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScheduledRunDispatcher)
#include "tst_scheduledrundispatcher.moc"
