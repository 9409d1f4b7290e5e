#include "core/adb/adbworker.h"

#include "standinadb.h"
#include "tests/support/timingtest.h"

#include <QMutex>
#include <QThread>
#include <QtTest>
#include <atomic>

using lmc::AdbWorker;

// Signals of a worker, recorded on whatever thread they are emitted on.
class WorkerLog
{
public:
    void attach(AdbWorker *worker)
    {
        const auto direct = Qt::DirectConnection;
        QObject::connect(
            worker, &AdbWorker::workFinished, worker,
            [this](const QString &text) { add("workFinished " + text); }, direct);
        QObject::connect(
            worker, &AdbWorker::workFinished2, worker,
            [this](bool ok, const QString &text) {
                add(QStringLiteral("workFinished2 %1 ").arg(ok) + text);
            },
            direct);
        QObject::connect(
            worker, &AdbWorker::workFinishRealTotal, worker,
            [this](bool ok) { add(QStringLiteral("workFinishRealTotal %1").arg(ok)); }, direct);
        QObject::connect(
            worker, &AdbWorker::finishSelfProcess, worker, [this] { add("finishSelfProcess"); },
            direct);
    }
    void add(const QString &entry)
    {
        QMutexLocker lock(&mutex);
        entries << entry;
        threads << QThread::currentThread();
    }
    QStringList all() const
    {
        QMutexLocker lock(&mutex);
        return entries;
    }
    int count(const QString &prefix) const
    {
        const QStringList list = all();
        return int(std::count_if(list.begin(), list.end(),
                                 [&](const QString &e) { return e.startsWith(prefix); }));
    }
    QList<QThread *> emitThreads() const
    {
        QMutexLocker lock(&mutex);
        return threads;
    }

private:
    mutable QMutex mutex;
    QStringList entries;
    QList<QThread *> threads;
};

// Outcome of one runAsync call, filled on the worker's thread.
struct AsyncOutcome
{
    std::atomic<int> calls {0};
    std::atomic<bool> ok {false};
    std::atomic<bool> deleted {false};
    std::atomic<QThread *> thread {nullptr};
    QMutex mutex;
    QString output;
};

class TestAdbWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One command on a self-deleting worker: mapped result, exactly one callback on the
    // worker's thread, the worker gone afterwards.
    void runAsync_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("output"); // contained in the output

        QTest::newRow("success") << "echo 'List of devices attached'; echo 'R58M1\tdevice'" << false
                                 << 20000 << true << "List of devices attached\nR58M1\tdevice";
        QTest::newRow("non-zero exit") << "echo out; echo 'error: no devices' >&2; exit 1" << false
                                       << -1 << false << "error: no devices";
        QTest::newRow("crash") << "echo 'half done' >&2; kill -SEGV $$" << false << -1 << false
                               << "half done";
        QTest::newRow("missing adb") << "" << true << -1 << false << "cannot start";
        QTest::newRow("overrun is killed") << "echo 'waiting for device' >&2; exec sleep 30"
                                           << false << 300 << false << "waiting for device";
        QTest::newRow("time-out 0 never kills")
            << "sleep 0.6; echo late" << false << 0 << true << "late";
        QTest::newRow("time-out -1 never kills")
            << "sleep 0.6; echo late" << false << -1 << true << "late";
    }

    void runAsync()
    {
        QFETCH(QString, script);
        QFETCH(bool, missing);
        QFETCH(int, timeoutMs);
        QFETCH(bool, ok);
        QFETCH(QString, output);

        StandInAdb adb(script);
        if (missing)
            adb.makeMissing();
        AsyncOutcome outcome;
        AdbWorker *worker = AdbWorker::runAsync(
            "R58M1", {"devices"},
            [&outcome](bool success, const QString &text) {
                QMutexLocker lock(&outcome.mutex);
                outcome.ok = success;
                outcome.output = text;
                outcome.thread = QThread::currentThread();
                ++outcome.calls;
            },
            timeoutMs);
        QVERIFY(worker);
        connect(
            worker, &QObject::destroyed, worker, [&outcome] { outcome.deleted = true; },
            Qt::DirectConnection);

        QTRY_VERIFY_WITH_TIMEOUT(outcome.deleted.load(), 15000);
        QCOMPARE(outcome.calls.load(), 1);
        QCOMPARE(outcome.ok.load(), ok);
        QVERIFY(outcome.thread.load() != QThread::currentThread());
        QMutexLocker lock(&outcome.mutex);
        QVERIFY2(outcome.output.contains(output), qPrintable(outcome.output));
        if (!ok)
            QVERIFY(!outcome.output.contains("out\n"));
    }

    void runAsyncQueuedCallsBackOnTheContextThread()
    {
        StandInAdb adb("echo \"$4\"");
        QObject context;
        QString received;
        QThread *thread = nullptr;
        AdbWorker::runAsyncQueued(&context, "R58M1", {"shell", "getprop", "ro.product.model"},
                                  [&](const QString &text) {
                                      received = text;
                                      thread = QThread::currentThread();
                                  });
        QTRY_COMPARE_WITH_TIMEOUT(received, QStringLiteral("getprop"), 10000);
        QCOMPARE(thread, QThread::currentThread());
    }

    // The queued form with the outcome: a failure is told apart from an answer, and a command
    // that overruns the time-out is killed and reported failed.
    void runAsyncQueuedWithOutcomeAndTimeOut()
    {
        StandInAdb adb("if [ \"$4\" = hang ]; then exec sleep 30; fi; echo \"no $4\" >&2; exit 1");
        QObject context;
        QStringList received;
        QElapsedTimer clock;
        const auto run = [&](const char *word) {
            clock.start();
            AdbWorker::runAsyncQueued(
                &context, "R58M1", {"shell", word},
                [&](bool ok, const QString &text) {
                    received << QString("%1 %2 after %3 ms")
                                    .arg(ok)
                                    .arg(text.trimmed())
                                    .arg(clock.elapsed());
                },
                500);
        };
        run("fail");
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 10000);
        QVERIFY2(received.first().startsWith("0 no fail after "), qPrintable(received.first()));
        run("hang");
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 10000);
        QVERIFY2(received.last().startsWith("0 "), qPrintable(received.last()));
        const int afterMs = received.last().section(' ', -2, -2).toInt();
        // The kill timer is a coarse one: it may fire up to 5 % early.
        QVERIFY2(afterMs >= 450 && afterMs < 10000, qPrintable(received.last()));
    }

    // A kept worker runs command after command, in the order given, each reported with its
    // signals in a fixed order on the worker's thread.
    void keptWorkerRunsCommandsInLine()
    {
        StandInAdb adb("sleep 0.2; if [ \"$3\" = fail ]; then echo \"no $4\" >&2; exit 1; fi; "
                       "echo \"$3 $4\"");
        auto *worker = new AdbWorker(false);
        worker->setVerbose(false);
        WorkerLog log;
        log.attach(worker);
        worker->execute("R58M1", {"run", "1"});
        worker->execute("R58M1", {"fail", "2"});
        worker->execute("R58M1", {"run", "3"});
        QTRY_COMPARE_WITH_TIMEOUT(log.count("finishSelfProcess"), 3, 10000);
        QCOMPARE(
            log.all(),
            (QStringList {"workFinished2 1 run 1", "workFinished run 1", "workFinishRealTotal 1",
                          "finishSelfProcess", "workFinished2 0 no 2", "workFinishRealTotal 0",
                          "finishSelfProcess", "workFinished2 1 run 3", "workFinished run 3",
                          "workFinishRealTotal 1", "finishSelfProcess"}));
        for (QThread *thread : log.emitThreads())
            QVERIFY(thread != QThread::currentThread());
        QVERIFY(!worker->isRunning());
        delete worker;
    }

    void tunnelCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("expected");
        QTest::newRow("reverse") << "reverse"
                                 << "-s R58M1 reverse localabstract:scrcpy_1f2e tcp:27183";
        QTest::newRow("forward") << "forward"
                                 << "-s R58M1 forward tcp:27183 localabstract:scrcpy_1f2e";
    }

    void tunnelCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, expected);

        StandInAdb adb("echo \"$*\"");
        auto *worker = new AdbWorker(false);
        WorkerLog log;
        log.attach(worker);
        if (command == "reverse")
            worker->reverse("R58M1", "scrcpy_1f2e", 27183);
        else
            worker->forward("R58M1", 27183, "scrcpy_1f2e");
        QTRY_COMPARE_WITH_TIMEOUT(log.count("finishSelfProcess"), 1, 10000);
        QCOMPARE(log.all().first(), "workFinished2 1 " + expected);
        delete worker;
    }

    // Waiting for idle: at once when idle, bounded while a command runs, released by the end
    // of the command (here a kill invoked from another thread, reported once as a failure).
    void waitIdleAndKill()
    {
        StandInAdb adb("echo 'still here' >&2; exec sleep 30");
        auto *worker = new AdbWorker(false);
        WorkerLog log;
        log.attach(worker);
        QVERIFY(worker->waitIdle(0));

        worker->execute("R58M1", {"wait-for-device"});
        QTRY_VERIFY_WITH_TIMEOUT(worker->isRunning(), 10000);
        QVERIFY(!worker->waitIdle(100));
        QMetaObject::invokeMethod(worker, &AdbWorker::kill, Qt::QueuedConnection);
        QVERIFY(worker->waitIdle(10000));
        QTRY_COMPARE_WITH_TIMEOUT(log.count("finishSelfProcess"), 1, 10000);
        QCOMPARE(log.count("workFinished2"), 1);
        QVERIFY(log.all().contains("workFinished2 0 still here"));
        QCOMPARE(log.count("workFinished "), 0);
        QVERIFY(worker->waitIdle(0));
        delete worker;
    }

    void destroyedWhileRunning()
    {
        VANTU_TIMING_TEST();
        StandInAdb adb("exec sleep 30");
        auto *worker = new AdbWorker(false);
        worker->execute("R58M1", {"wait-for-device"});
        QTRY_VERIFY_WITH_TIMEOUT(worker->isRunning(), 10000);
        QElapsedTimer clock;
        clock.start();
        delete worker; // kills adb on the worker's thread and stops the thread
        QVERIFY(clock.elapsed() < 10000);
    }

    // "push" in any letter case goes to the native client, never to adb; a push that cannot
    // even begin (no local file, or paths missing) fails before any connection is made.
    void pushGoesToTheNativeClient_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("PUSH, no such local file")
            << QStringList {"PUSH", "/no/such/file", "/data/local/tmp/x"} << "";
        QTest::newRow("paths missing")
            << QStringList {"push", "/tmp/x"} << "push needs a local and a remote path";
    }

    void pushGoesToTheNativeClient()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);

        StandInAdb adb("echo should not run");
        auto *worker = new AdbWorker(false);
        WorkerLog log;
        log.attach(worker);
        worker->execute("R58M1", arguments);
        QTRY_COMPARE_WITH_TIMEOUT(log.count("finishSelfProcess"), 1, 10000);
        QCOMPARE(log.all(),
                 (QStringList {"workFinished2 0 " + error, "workFinishRealTotal 0",
                               "finishSelfProcess"}));
        QVERIFY(adb.calls().isEmpty());
        delete worker;
    }
};

QTEST_GUILESS_MAIN(TestAdbWorker)
#include "tst_adbworker.moc"
