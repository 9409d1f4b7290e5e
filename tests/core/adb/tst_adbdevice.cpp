#include "core/adb/adbclient.h"
#include "core/adb/adbprocess.h"
#include "core/adb/adbworker.h"
#include "core/adb/filehandler.h"

#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>

#include <sys/stat.h>

using lmc::AdbClient;
using lmc::AdbProcess;
using lmc::AdbWorker;
using lmc::FileHandler;

Q_DECLARE_METATYPE(lmc::FileHandler::FILE_HANDLER_RESULT)

namespace {

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs one command on an AdbProcess and waits for its final result.
struct ProcessRun
{
    explicit ProcessRun(const std::function<void(AdbProcess &)> &command)
    {
        QObject::connect(&process, &AdbProcess::adbProcessResult,
                         [this](AdbProcess::ADB_EXEC_RESULT r) { results << r; });
        command(process);
    }
    bool wait()
    {
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (!results.isEmpty() && results.last() != AdbProcess::ADB_STARTED
                && !process.isRunning())
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    AdbProcess::ADB_EXEC_RESULT final() const { return results.last(); }

    AdbProcess process;
    QList<AdbProcess::ADB_EXEC_RESULT> results;
};

// The outcome of one worker command, as seen on the worker's thread.
struct WorkerOutcome
{
    void attach(AdbWorker *worker)
    {
        QObject::connect(
            worker, &AdbWorker::workFinished2, worker,
            [this](bool ok, const QString &text) {
                QMutexLocker lock(&mutex);
                results << qMakePair(ok, text);
                threads << QThread::currentThread();
            },
            Qt::DirectConnection);
        QObject::connect(
            worker, &AdbWorker::workFinishRealTotal, worker,
            [this](bool ok) {
                QMutexLocker lock(&mutex);
                totals << ok;
            },
            Qt::DirectConnection);
    }
    int count() const
    {
        QMutexLocker lock(&mutex);
        return totals.size();
    }
    QPair<bool, QString> last() const
    {
        QMutexLocker lock(&mutex);
        return results.last();
    }

    mutable QMutex mutex;
    QList<QPair<bool, QString>> results;
    QList<bool> totals;
    QList<QThread *> threads;
};

} // namespace

// The ADB layer for real: Debian's adb server with fake phones attached, and the scripted
// smart-socket server for the answers a real server never gives.
class TestAdbDevice : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet fleet;
    QTemporaryDir dir;
    QString serial;

    QString writeLocal(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    QByteArray phoneFile(const QString &phonePath) const
    {
        QFile file(fleet.localPath(0, phonePath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString adbText(const QStringList &args)
    {
        return QString::fromUtf8(FakePhoneFleet::runAdb(args).out);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<FileHandler::FILE_HANDLER_RESULT>();
        QVERIFY(dir.isValid());
        QVERIFY2(fleet.start(1), qPrintable(fleet.errorString()));
        serial = fleet.serial(0);
    }

    void nativePushKeepsContentAndMode()
    {
        const QByteArray content = randomBytes(200 * 1024);
        const QString local = writeLocal("big.bin", content);
        const QString remote = "/data/local/tmp/big.bin";
        AdbClient client(serial, AdbClient::defaultPort);
        QStringList progress;
        connect(&client, &AdbClient::newStatus,
                [&](const QVariantMap &m) { progress << m.value("value").toString(); });

        QVERIFY2(client.pushFile(local, remote, 0644), qPrintable(client.lastError()));
        QVERIFY(phoneFile(remote) == content);
        const QJsonObject push = fleet.pushes(0).last();
        QCOMPARE(push.value("path").toString(), remote);
        QCOMPARE(push.value("mode").toInt(), 420);
        QCOMPARE(push.value("size").toInt(), content.size());
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(fleet.localPath(0, remote)).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, 0644u);
        QCOMPARE(progress, (QStringList {"32.0%", "64.0%", "96.0%", "100.0%"}));
    }

    void nativeInstall_data()
    {
        QTest::addColumn<bool>("validApk");
        QTest::addColumn<QString>("error");
        QTest::newRow("valid APK") << true << "";
        QTest::newRow("not an APK") << false << "INSTALL_FAILED_INVALID_APK";
    }

    void nativeInstall()
    {
        QFETCH(bool, validApk);
        QFETCH(QString, error);

        const QString apk = dir.filePath("demo.apk");
        if (validApk)
            QVERIFY(FakePhoneFleet::writeTestApk(apk, "com.example.native"));
        else
            writeLocal("demo.apk", "not a zip");
        const int shellBefore = int(fleet.shellCommands(0).size());
        AdbClient client(serial, AdbClient::defaultPort);
        QStringList statuses;
        connect(&client, &AdbClient::newStatus, [&](const QVariantMap &m) {
            if (m.value("type") == "install")
                statuses << m.value("statusKey").toString();
        });

        QCOMPARE(client.installApk(apk, "-r"), validApk);
        QVERIFY2(error.isEmpty() ? client.lastError().isEmpty()
                                 : client.lastError().startsWith(error),
                 qPrintable(client.lastError()));
        QCOMPARE(statuses, (QStringList {"installing", validApk ? "installed" : "installFailed"}));

        const QStringList commands = fleet.shellCommands(0).mid(shellBefore);
        const QRegularExpression chmod("^chmod 644 (/data/local/tmp/[0-9]+\\.apk)$");
        const int chmodAt = int(commands.indexOf(chmod));
        QVERIFY2(chmodAt >= 0, qPrintable(commands.join(" | ")));
        const QString remote = chmod.match(commands.at(chmodAt)).captured(1);
        const int installAt = int(commands.indexOf("pm install -r " + remote));
        const int removeAt = int(commands.indexOf("rm " + remote));
        QVERIFY2(chmodAt < installAt && installAt < removeAt, qPrintable(commands.join(" | ")));
        // The remote name is a random number, which may hold "777" itself.
        QVERIFY(commands.filter(QRegularExpression("^chmod 0?777 ")).isEmpty());
        QCOMPARE(fleet.installs(0).last().value("ok").toBool(), validApk);
        QVERIFY(QDir(fleet.localPath(0, "/data/local/tmp")).entryList({"*.apk"}).isEmpty());
    }

    // A cancel between two DATA frames: the scripted server sees the first frame and then QUIT,
    // never DONE; through the real server, the phone keeps no file.
    void cancelBetweenDataFrames()
    {
        const QString local =
            writeLocal("three-blocks.bin", randomBytes(3 * AdbClient::maxDataBytes));
        ScriptedAdbServer server;
        QVERIFY2(server.start("connection\nexpect host:transport:*\nokay\nexpect sync:\nokay\n"
                              "sync-read QUIT\n",
                              0),
                 qPrintable(server.errorString()));
        for (const quint16 port : {server.port(), quint16(AdbClient::defaultPort)}) {
            AdbClient client(serial, port);
            bool stop = false;
            connect(&client, &AdbClient::newStatus, [&] { stop = true; });
            QVERIFY(!client.pushFile(local, "/data/local/tmp/cancelled.bin", 0644,
                                     [&] { return stop; }));
            QCOMPARE(client.lastError(), QStringLiteral("cancelled"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(server.log().contains("1 sync QUIT 0"), 5000);
        const QStringList log = server.log();
        QCOMPARE(log.filter(" sync ").size(), 3); // SEND, one DATA, QUIT
        QVERIFY(log.contains("1 sync DATA 65536"));
        QVERIFY(log.filter("DONE").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(
            !QFileInfo::exists(fleet.localPath(0, "/data/local/tmp/cancelled.bin")), 5000);
    }

    // What the answers of an ADB server mean for a push.
    void scriptedServer_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("quitSent");

        const QString sync = "connection\nexpect host:transport:*\nokay\nexpect sync:\nokay\n"
                             "sync-read DONE\n";
        QTest::newRow("transport FAIL")
            << "connection\nexpect host:transport:*\nfail device 'FAKE01' not found\n"
            << false << "device 'FAKE01' not found" << false;
        QTest::newRow("FAIL after DONE")
            << sync + "sync-fail remote couldn't create file: Is a directory\nsync-read QUIT\n"
            << false << "remote couldn't create file: Is a directory" << true;
        QTest::newRow("closed after DONE") << sync + "close\n"
                                           << false << "no reply to DONE" << false;
        QTest::newRow("late reply, after 8 s") << sync + "sleep 8000\nsync-okay\nsync-read QUIT\n"
                                               << true << "" << true;
        QTest::newRow("silence") << sync + "silence\n" << false << "no reply to DONE" << true;
    }

    void scriptedServer()
    {
        VANTU_TIMING_TEST();
        QFETCH(QString, script);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QFETCH(bool, quitSent);

        ScriptedAdbServer server;
        QVERIFY2(server.start(script, 0), qPrintable(server.errorString()));
        const QString local = writeLocal("small.bin", randomBytes(5000));
        AdbClient client("FAKE01", server.port());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(client.pushFile(local, "/data/local/tmp/small.bin", 0644), ok);
        QCOMPARE(client.lastError(), error);
        if (QByteArray(QTest::currentDataTag()) == "silence")
            QVERIFY(clock.elapsed() >= AdbClient::doneReplyTimeoutMs - 1000);
        if (quitSent)
            QTRY_VERIFY_WITH_TIMEOUT(!server.log().filter(QRegularExpression("QUIT")).isEmpty(),
                                     5000);
        else
            QVERIFY(server.log().filter(QRegularExpression("QUIT")).isEmpty());
    }

    // A kept worker runs adb for the phone on its own thread: a command, a forward and a
    // reverse, whose removals through AdbProcess take effect.
    void workerAndProcessDriveThePhone()
    {
        auto *worker = new AdbWorker(false);
        WorkerOutcome outcome;
        outcome.attach(worker);

        worker->execute(serial, {"shell", "getprop", "ro.product.model"});
        QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 1, 20000);
        QCOMPARE(outcome.last(), qMakePair(true, QStringLiteral("Fake Phone 1")));
        QVERIFY(outcome.threads.first() != QThread::currentThread());

        const quint16 port = freePort();
        const QString forwardRule = QStringLiteral("tcp:%1 localabstract:vantu_fwd").arg(port);
        worker->forward(serial, port, "vantu_fwd");
        worker->reverse(serial, "vantu_rev", 27183);
        QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 3, 20000);
        QCOMPARE(outcome.totals, (QList<bool> {true, true, true}));
        QVERIFY(adbText({"forward", "--list"}).contains(serial + " " + forwardRule));
        QVERIFY(adbText({"-s", serial, "reverse", "--list"})
                    .contains("localabstract:vantu_rev tcp:27183"));

        ProcessRun removeForward([&](AdbProcess &p) { p.removeForward(serial, port); });
        ProcessRun removeReverse([&](AdbProcess &p) { p.removeReverse(serial, "vantu_rev"); });
        QVERIFY(removeForward.wait());
        QVERIFY(removeReverse.wait());
        QCOMPARE(removeForward.final(), AdbProcess::ADB_FINISHED);
        QCOMPARE(removeReverse.final(), AdbProcess::ADB_FINISHED);
        QVERIFY(!adbText({"forward", "--list"}).contains("vantu_fwd"));
        QVERIFY(!adbText({"-s", serial, "reverse", "--list"}).contains("vantu_rev"));

        // Removing what is gone: adb ends with exit code 1 and says why.
        ProcessRun again([&](AdbProcess &p) { p.removeReverse(serial, "vantu_rev"); });
        QVERIFY(again.wait());
        QCOMPARE(again.final(), AdbProcess::ADB_EXEC_FAILED);
        QVERIFY2(
            again.process.errorOutput().contains("listener 'localabstract:vantu_rev' not found"),
            qPrintable(again.process.errorOutput()));
        worker->execute(serial, {"reverse", "--remove", "localabstract:vantu_rev"});
        QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 4, 20000);
        QCOMPARE(outcome.last().first, false);
        QVERIFY(outcome.last().second.contains("not found"));

        // "push" goes to the native client through the same server.
        const QByteArray content = randomBytes(70000);
        worker->push(serial, writeLocal("by-worker.bin", content), "/data/local/tmp/by-worker.bin");
        QTRY_COMPARE_WITH_TIMEOUT(outcome.count(), 5, 20000);
        QCOMPARE(outcome.totals.last(), true);
        QVERIFY(phoneFile("/data/local/tmp/by-worker.bin") == content);
        QCOMPARE(fleet.pushes(0).last().value("mode").toInt(), 420);
        delete worker;
    }

    void killedCommand()
    {
        VANTU_TIMING_TEST();
        std::atomic<int> calls {0};
        std::atomic<bool> ok {true};
        QElapsedTimer clock;
        clock.start();
        AdbWorker::runAsync(
            serial, {"shell", "sleep", "30"},
            [&](bool success, const QString &) {
                ok = success;
                ++calls;
            },
            500);
        QTRY_COMPARE_WITH_TIMEOUT(calls.load(), 1, 20000);
        QCOMPARE(ok.load(), false);
        QVERIFY(clock.elapsed() < 20000);
    }

    void showTouchesReachesTheSettings()
    {
        for (const bool show : {true, false}) {
            ProcessRun run([&](AdbProcess &p) { p.setShowTouch(serial, show); });
            QVERIFY(run.wait());
            QCOMPARE(run.final(), AdbProcess::ADB_FINISHED);
            QCOMPARE(fleet.setting(0, "system", "show_touches"),
                     show ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }

    // The session's file requests through adb for real: one result each.
    void fileHandlerRequests()
    {
        FileHandler handler;
        QSignalSpy results(&handler, &FileHandler::fileHandlerResult);
        QSignalSpy maps(&handler, &FileHandler::adbStatusChange);
        const QByteArray content = randomBytes(100000);
        handler.onPushFileRequest(serial, writeLocal("handler.bin", content),
                                  "/data/local/tmp/handler.bin");
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
        QCOMPARE(results.at(0).at(0).value<FileHandler::FILE_HANDLER_RESULT>(),
                 FileHandler::FILE_HANDLER_SUCCESS);
        QVERIFY2(results.at(0).at(1).toString().contains("1 file pushed"),
                 qPrintable(results.at(0).at(1).toString()));
        QCOMPARE(results.at(0).at(2).toBool(), false);
        QVERIFY(phoneFile("/data/local/tmp/handler.bin") == content);

        const QString apk = dir.filePath("handler.apk");
        QVERIFY(FakePhoneFleet::writeTestApk(apk, "com.example.handler"));
        handler.onInstallApkRequest(serial, apk);
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 20000);
        QCOMPARE(results.at(1).at(0).value<FileHandler::FILE_HANDLER_RESULT>(),
                 FileHandler::FILE_HANDLER_SUCCESS);
        QVERIFY(results.at(1).at(1).toString().contains("Success"));
        QCOMPARE(results.at(1).at(2).toBool(), true);
        QCOMPARE(fleet.installs(0).last().value("package").toString(),
                 QStringLiteral("com.example.handler"));
    }
};

QTEST_GUILESS_MAIN(TestAdbDevice)
#include "tst_adbdevice.moc"
