#include "batch/scriptrunner.h"
#include "batch/taskcenter.h"
#include "tests/support/timingtest.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Script runs without phones: the path rules, the refusals before any adb run, and cancel and
// retry with a stand-in adb that writes its arguments down and then waits.
class TestScriptRunner : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return file.fileName();
    }

    // A stand-in adb: every start appends its arguments as one line, then it waits.
    QString standInAdb(int waitSeconds)
    {
        const QString log = m_dir.filePath(QStringLiteral("adb-calls.txt"));
        QFile::remove(log);
        const QString path =
            writeFile(QStringLiteral("adb-%1").arg(waitSeconds),
                      QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\nexec sleep %2\n")
                          .arg(log)
                          .arg(waitSeconds)
                          .toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QStringList adbCalls() const
    {
        QFile file(m_dir.filePath(QStringLiteral("adb-calls.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static bool isFinal(const TaskCenter &center, const QString &id)
    {
        const int state = center.task(id).state;
        return state != TaskState::Waiting && state != TaskState::Running;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void remotePaths_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<bool>("supported");
        QTest::newRow("plain") << "/sdcard/hello.js" << true;
        QTest::newRow("space and signs") << "/sdcard/my script+v2,a=b@c:d_e-f.js" << true;
        QTest::newRow("chinese") << "/sdcard/脚本 一.js" << true;
        QTest::newRow("semicolon") << "/sdcard/a;touch PWNED.js" << false;
        QTest::newRow("single quote") << "/sdcard/it's.js" << false;
        QTest::newRow("double quote") << "/sdcard/\"x\".js" << false;
        QTest::newRow("dollar") << "/sdcard/$(id).js" << false;
        QTest::newRow("backtick") << "/sdcard/`id`.js" << false;
        QTest::newRow("ampersand") << "/sdcard/a&b.js" << false;
        QTest::newRow("pipe and redirect") << "/sdcard/a|b>c.js" << false;
        QTest::newRow("backslash") << "/sdcard/a\\b.js" << false;
        QTest::newRow("tab") << "/sdcard/a\tb.js" << false;
        QTest::newRow("line feed") << "/sdcard/a\nb.js" << false;
        QTest::newRow("star") << "/sdcard/*.js" << false;
        QTest::newRow("empty") << "" << false;
    }
    void remotePaths()
    {
        QFETCH(QString, remote);
        QFETCH(bool, supported);
        QCOMPARE(ScriptRunner::isSupportedRemotePath(remote), supported);
    }

    void shellQuoting()
    {
        QCOMPARE(ScriptRunner::shellQuoted(QStringLiteral("/sdcard/my script.js")),
                 QStringLiteral("'/sdcard/my script.js'"));
        QCOMPARE(ScriptRunner::shellQuoted(QStringLiteral("a'b")), QStringLiteral("'a'\\''b'"));
        // No separator is added between the folder and the name.
        QCOMPARE(ScriptRunner::remotePath(QStringLiteral("/sdcard"), QStringLiteral("x.js")),
                 QStringLiteral("/sdcardx.js"));
    }

    void noTickedPhoneCreatesNothing()
    {
        TaskCenter center {QString()};
        DeviceOperationScheduler scheduler;
        ScriptRunner runner(&center, &scheduler);
        runner.setTickedSerialsSource([] { return QStringList(); });
        QSignalSpy missing(&runner, &ScriptRunner::selectionMissing);
        QVERIFY(runner.runScript(QStringLiteral("hello"), writeFile("hello.js", "x")).isEmpty());
        QCOMPARE(missing.count(), 1);
        QVERIFY(center.tasks().isEmpty());
    }

    // Before or at the adb start: the phones fail without any push.
    void failuresWithoutAPush_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("createFile");
        QTest::addColumn<QString>("adb");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file")
            << "gone.js" << false << "stand-in" << QStringLiteral("上传或启动失败");
        QTest::newRow("adb does not start")
            << "there.js" << true << "/nonexistent/adb" << QStringLiteral("上传或启动失败");
        QTest::newRow("shell word in the name") << "a;touch PWNED.js" << true << "stand-in"
                                                << QStringLiteral("脚本路径含有不支持的字符");
    }
    void failuresWithoutAPush()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, createFile);
        QFETCH(QString, adb);
        QFETCH(QString, message);
        const QString path =
            createFile ? writeFile(fileName, "x") : m_dir.filePath(QStringLiteral("gone.js"));
        TaskCenter center {QString()};
        DeviceOperationScheduler scheduler;
        ScriptRunner runner(&center, &scheduler);
        runner.setAdbProgram(adb == QLatin1String("stand-in") ? standInAdb(0) : adb);
        runner.setTickedSerialsSource([] { return QStringList {"p1", "p2"}; });
        const QString id = runner.runScript(QStringLiteral("x"), path);
        QTRY_VERIFY_WITH_TIMEOUT(isFinal(center, id), 10000);
        const TaskRecord task = center.task(id);
        QCOMPARE(task.state, int(TaskState::Failed));
        for (const TaskDeviceResult &row : task.devices) {
            QCOMPARE(row.message, message);
            QCOMPARE(row.progress, 100);
        }
        QVERIFY(adbCalls().isEmpty());
    }

    // One phone at a time: the first blocks in its push, the others wait in the queue. Cancel
    // ends the running adb at once and starts none for the queued phones.
    void cancelEndsTheRunningPushAndDropsTheQueue()
    {
        TaskCenter center {QString()};
        DeviceOperationScheduler scheduler;
        scheduler.setLimits(1, 1);
        ScriptRunner runner(&center, &scheduler);
        runner.setAdbProgram(standInAdb(60));
        runner.setTickedSerialsSource([] { return QStringList {"p1", "p2", "p3"}; });
        QSignalSpy finished(&scheduler, &DeviceOperationScheduler::operationFinished);
        const QString id = runner.runScript(QStringLiteral("x"), writeFile("x.js", "x"));
        for (const TaskDeviceResult &row : center.task(id).devices) {
            QCOMPARE(row.state, int(TaskState::Running));
            QCOMPARE(row.message, QStringLiteral("正在上传脚本"));
            QCOMPARE(row.progress, 5);
        }
        QTRY_COMPARE_WITH_TIMEOUT(adbCalls().size(), 1, 10000);

        QElapsedTimer clock;
        clock.start();
        center.cancelTask(id);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
        VANTU_VERIFY_ELAPSED_BELOW(clock.elapsed(), 2000);
        QTest::qWait(300);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(adbCalls().size(), 1);
        for (const TaskDeviceResult &row : center.task(id).devices)
            QCOMPARE(row.state, int(TaskState::Cancelled));
    }

    // A task of an earlier run has no remembered script: it is not retryable, and a retry of
    // it starts nothing.
    void aTaskFromTheHistoryIsNotRetried()
    {
        const QString history = m_dir.filePath(QStringLiteral("task-history.json"));
        QString id;
        {
            TaskCenter earlier(history);
            id = earlier.createTask(QStringLiteral("script"), QStringLiteral("运行脚本：x"), {"p1"},
                                    QStringLiteral("x.js"));
            earlier.updateDevice(id, QStringLiteral("p1"), TaskState::Failed, 100,
                                 QStringLiteral("上传或启动失败"));
        }
        TaskCenter center(history);
        DeviceOperationScheduler scheduler;
        ScriptRunner runner(&center, &scheduler);
        runner.setAdbProgram(standInAdb(0));
        QSignalSpy retries(&center, &TaskCenter::retryRequested);
        QVERIFY(!center.isRetryable(id));
        center.retryFailed(id);
        QCOMPARE(retries.count(), 0);
        QCOMPARE(center.task(id).state, int(TaskState::Failed));
        QVERIFY(!runner.knowsTask(id));
        QTest::qWait(100);
        QVERIFY(adbCalls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScriptRunner)
#include "tst_scriptrunner.moc"
