#include "core/adb/backgroundadb.h"

#include "standinadb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <functional>
#include <thread>

using lmc::BackgroundAdb;

namespace {

constexpr int kWaitMs = 10000;
// Set in the environment of the copy of this program that exits with a command still running.
const char kExitChildVariable[] = "VANTU_BACKGROUND_ADB_EXIT_CHILD";

// Polls without running the calling thread's event loop.
bool waitBusy(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool processAlive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// The copy of this program: an application that hands over a command which never ends on its
// own, waits until it runs and exits. Its process must be stopped with the application.
int runExitChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString pidFile = qEnvironmentVariable(kExitChildVariable);
    StandInAdb adb(
        QStringLiteral("echo $$ > '%1.part' && mv '%1.part' '%1'; exec sleep 60").arg(pidFile));
    BackgroundAdb::run(QStringLiteral("R58M1"), {QStringLiteral("wait-for-device")});
    return waitBusy([&] { return QFile::exists(pidFile); }, kWaitMs) ? 0 : 3;
}

} // namespace

// One-shot adb commands started off the caller's thread, counted until they end, and stopped
// with the application.
class TestBackgroundAdb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The caller's thread never has to run its event loop, nor have one, for the command to
    // start, run and end, however it ends.
    void runsWithoutTheCallersEventLoop_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("fromPlainThread");

        QTest::newRow("success") << "exit 0" << false << false;
        QTest::newRow("failure") << "echo no >&2; exit 1" << false << false;
        QTest::newRow("crash") << "kill -9 $$" << false << false;
        QTest::newRow("adb missing") << "" << true << false;
        QTest::newRow("from a thread without event loop") << "exit 0" << false << true;
    }

    void runsWithoutTheCallersEventLoop()
    {
        QFETCH(QString, script);
        QFETCH(bool, missing);
        QFETCH(bool, fromPlainThread);

        StandInAdb adb(script);
        if (missing)
            adb.makeMissing();
        // Tunnel commands start no process (they are spoken to the ADB server); the show-touches
        // switch does.
        const QStringList args {"shell", "settings", "put", "system", "show_touches", "1"};
        bool accepted = false;
        if (fromPlainThread) {
            std::thread caller([&] { accepted = BackgroundAdb::run("R58M1", args); });
            caller.join();
        } else {
            accepted = BackgroundAdb::run("R58M1", args);
        }
        QVERIFY(accepted);
        QVERIFY(waitBusy([] { return BackgroundAdb::pendingCount() == 0; }, kWaitMs));
        QCOMPARE(adb.calls(),
                 missing ? QStringList() : QStringList {"-s R58M1 " + args.join(QLatin1Char(' '))});
    }

    void manyCommandsAllEnd()
    {
        StandInAdb adb(QStringLiteral("exit 0"));
        constexpr int kCommands = 40;
        for (int i = 0; i < kCommands; ++i)
            QVERIFY(BackgroundAdb::run(QString(), {QStringLiteral("n%1").arg(i)}));
        QVERIFY(waitBusy([] { return BackgroundAdb::pendingCount() == 0; }, kWaitMs));
        QCOMPARE(adb.calls().size(), kCommands);
    }

    // A command still running when the application object goes is killed with it.
    void runningCommandStoppedAtExit()
    {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kExitChildVariable), pidFile);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(kWaitMs));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 pid = file.readAll().trimmed().toLongLong();
        QVERIFY(pid > 0);
        // Its parent is gone, so a zombie left behind would be reaped by init at once.
        const bool ended = waitBusy([pid] { return !processAlive(pid); }, kWaitMs);
        if (!ended)
            ::kill(pid_t(pid), SIGKILL);
        QVERIFY2(ended, "the command outlived the application");
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kExitChildVariable))
        return runExitChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestBackgroundAdb test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backgroundadb.moc"
