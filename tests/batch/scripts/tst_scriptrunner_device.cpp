#include "batch/scriptrunner.h"
#include "batch/taskcenter.h"
#include "tests/core/session/sessiontesting.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kFinishTimeoutMs = 60000;
const QString kFolder = QStringLiteral("/sdcard/");

} // namespace

// Script runs through a real adb server against fake phones that speak the shell protocol v2,
// so that the start's exit status reaches adb.
class TestScriptRunnerDevice : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    QTemporaryDir dir;
    QStringList serials;

    QString writeScript(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return file.fileName();
    }

    // The argument lists of the phone's "am" requests.
    QList<QStringList> amCalls(int phone) const
    {
        QList<QStringList> calls;
        for (const QJsonObject &entry : fleet.inputs(phone)) {
            if (entry.value(QStringLiteral("command")).toString() == QLatin1String("am")) {
                QStringList args;
                for (const QJsonValue &arg : entry.value(QStringLiteral("args")).toArray())
                    args << arg.toString();
                calls << args;
            }
        }
        return calls;
    }

    QByteArray phoneFile(int phone, const QString &path) const
    {
        QFile file(fleet.localPath(phone, path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    struct Run
    {
        std::unique_ptr<TaskCenter> center = std::make_unique<TaskCenter>(QString());
        std::unique_ptr<DeviceOperationScheduler> scheduler =
            std::make_unique<DeviceOperationScheduler>();
        std::unique_ptr<ScriptRunner> runner;

        explicit Run(const QStringList &phones)
        {
            runner = std::make_unique<ScriptRunner>(center.get(), scheduler.get());
            runner->setTickedSerialsSource([phones] { return phones; });
            runner->setPushFolderSource([] { return kFolder; });
        }
        bool finished(const QString &id) const
        {
            const int state = center->task(id).state;
            return state != TaskState::Waiting && state != TaskState::Running;
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(fleet.start(QStringList {"shell=v2", "shell=v2", "shell=v2"}),
                 qPrintable(fleet.errorString()));
        for (int i = 0; i < fleet.count(); ++i)
            serials << fleet.serial(i);
    }

    void cleanup()
    {
        for (int i = 0; i < fleet.count(); ++i) {
            fleet.setFault(i, FakePhoneFault::FailSend, "0");
            fleet.setFault(i, FakePhoneFault::SlowSyncMs, "0");
            fleet.setFault(i, FakePhoneFault::CommandResult, "");
        }
    }

    void pushesAndStartsOnTwoPhones()
    {
        const QByteArray content = "// 脚本\nconsole.log('hi');\n";
        const QString path = writeScript(QStringLiteral("my script.js"), content);
        Run run({serials.at(0), serials.at(1)});
        QString createdDetail;
        connect(run.center.get(), &TaskCenter::taskChanged, this, [&](const QString &taskId) {
            if (createdDetail.isEmpty())
                createdDetail = run.center->task(taskId).detail;
        });
        const QString id = run.runner->runScript(QStringLiteral("my script"), path);
        QVERIFY(!id.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(run.finished(id), kFinishTimeoutMs);

        const TaskRecord task = run.center->task(id);
        QCOMPARE(task.type, QStringLiteral("script"));
        QCOMPARE(task.title, QStringLiteral("运行脚本：my script"));
        QCOMPARE(createdDetail, QStringLiteral("my script.js"));
        QCOMPARE(task.state, int(TaskState::Succeeded));
        QVERIFY(run.center->isRetryable(id));
        const QStringList expected = {"start", "-n", ScriptRunner::runActivity, "-d",
                                      "/sdcard/my script.js"};
        for (int phone = 0; phone < 2; ++phone) {
            const TaskDeviceResult &row = task.devices.at(phone);
            QCOMPARE(row.state, int(TaskState::Succeeded));
            QCOMPARE(row.progress, 100);
            QCOMPARE(row.message, QStringLiteral("脚本已启动"));
            QCOMPARE(phoneFile(phone, QStringLiteral("/sdcard/my script.js")), content);
            QCOMPARE(amCalls(phone).value(amCalls(phone).size() - 1), expected);
        }
        QVERIFY(amCalls(2).isEmpty());
    }

    // Paths the phone's shell would split or run are refused before any adb run.
    void refusesPathsTheShellWouldSplit_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("folder");
        QTest::newRow("command in the name") << "a;touch PWNED.js" << kFolder;
        QTest::newRow("substitution in the folder") << "ok.js"
                                                    << "/sdcard/$(touch PWNED)/";
        QTest::newRow("quote in the name") << "it's.js" << kFolder;
    }
    void refusesPathsTheShellWouldSplit()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, folder);
        const QString path = writeScript(fileName, "x");
        QList<int> pushesBefore;
        QList<int> shellBefore;
        for (int phone = 0; phone < 2; ++phone) {
            pushesBefore << fleet.pushes(phone).size();
            shellBefore << fleet.shellCommands(phone).size();
        }
        Run run({serials.at(0), serials.at(1)});
        run.runner->setPushFolderSource([folder] { return folder; });
        const QString id = run.runner->runScript(QStringLiteral("x"), path);
        QTRY_VERIFY_WITH_TIMEOUT(run.finished(id), kFinishTimeoutMs);
        const TaskRecord task = run.center->task(id);
        QCOMPARE(task.state, int(TaskState::Failed));
        for (int phone = 0; phone < 2; ++phone) {
            QCOMPARE(task.devices.at(phone).message, QStringLiteral("脚本路径含有不支持的字符"));
            QCOMPARE(fleet.pushes(phone).size(), pushesBefore.at(phone));
            QCOMPARE(fleet.shellCommands(phone).size(), shellBefore.at(phone));
            for (const char *where : {"/sdcard/PWNED.js", "/sdcard/PWNED", "/PWNED.js"})
                QVERIFY(!QFileInfo::exists(fleet.localPath(phone, QLatin1String(where))));
        }
    }

    // Only adb's exit codes decide; a failed push skips the start.
    void pushAndStartResults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("started");
        QTest::newRow("push refused") << FakePhoneFault::FailSend << "1" << int(TaskState::Failed)
                                      << QStringLiteral("上传或启动失败") << false;
        QTest::newRow("am exits 1")
            << FakePhoneFault::CommandResult
            << FakePhoneFault::commandResult("am", QString(), "Error: no activity", 1)
            << int(TaskState::Failed) << QStringLiteral("上传或启动失败") << true;
        QTest::newRow("am complains but exits 0")
            << FakePhoneFault::CommandResult
            << FakePhoneFault::commandResult("am", "Error: Activity not started", QString(), 0)
            << int(TaskState::Succeeded) << QStringLiteral("脚本已启动") << true;
    }
    void pushAndStartResults()
    {
        QFETCH(QString, fault);
        QFETCH(QString, value);
        QFETCH(int, state);
        QFETCH(QString, message);
        QFETCH(bool, started);
        QVERIFY(fleet.setFault(0, fault, value));
        const int amBefore = amCalls(0).size();
        Run run({serials.at(0)});
        const QString id =
            run.runner->runScript(QStringLiteral("r"), writeScript(QStringLiteral("r.js"), "r"));
        QTRY_VERIFY_WITH_TIMEOUT(run.finished(id), kFinishTimeoutMs);
        const TaskDeviceResult row = run.center->task(id).devices.at(0);
        QCOMPARE(row.state, state);
        QCOMPARE(row.message, message);
        QCOMPARE(amCalls(0).size(), amBefore + (started ? 1 : 0));
    }

    // A cancel during a slow push ends adb at once; the phone stays Cancelled.
    void cancelDuringASlowPush()
    {
        QVERIFY(fleet.setFault(2, FakePhoneFault::SlowSyncMs, "200"));
        const QString path =
            writeScript(QStringLiteral("big.js"), QByteArray(16 * 1024 * 1024, 'x'));
        Run run({serials.at(2)});
        QSignalSpy finished(run.scheduler.get(), &DeviceOperationScheduler::operationFinished);
        const QString id = run.runner->runScript(QStringLiteral("big"), path);
        QTRY_VERIFY_WITH_TIMEOUT(!processcount::adbChildren().isEmpty(), 10000);
        QTest::qWait(1000);
        QVERIFY(!processcount::adbChildren().isEmpty());

        QElapsedTimer clock;
        clock.start();
        run.center->cancelTask(id);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
        VANTU_VERIFY_ELAPSED_BELOW(clock.elapsed(), 2000);
        QVERIFY(processcount::adbChildren().isEmpty());
        QTest::qWait(300);
        QCOMPARE(run.center->task(id).devices.at(0).state, int(TaskState::Cancelled));
        QCOMPARE(run.center->task(id).state, int(TaskState::Cancelled));
        QVERIFY(amCalls(2).isEmpty());
    }

    // A push beyond its time limit is ended and the phone fails; destroying the scheduler
    // during a push returns soon.
    void overrunAndDestructionEndThePush()
    {
        QVERIFY(fleet.setFault(2, FakePhoneFault::SlowSyncMs, "200"));
        const QString path =
            writeScript(QStringLiteral("big.js"), QByteArray(16 * 1024 * 1024, 'x'));
        {
            Run run({serials.at(2)});
            ScriptRunner::Limits limits;
            limits.pushMs = 1500;
            run.runner->setLimits(limits);
            QElapsedTimer clock;
            clock.start();
            const QString id = run.runner->runScript(QStringLiteral("big"), path);
            QTRY_VERIFY_WITH_TIMEOUT(run.finished(id), kFinishTimeoutMs);
            VANTU_VERIFY_ELAPSED_BELOW(clock.elapsed(), 8000);
            QCOMPARE(run.center->task(id).devices.at(0).state, int(TaskState::Failed));
            QCOMPARE(run.center->task(id).devices.at(0).message, QStringLiteral("上传或启动失败"));
            QVERIFY(processcount::adbChildren().isEmpty());
        }
        Run run({serials.at(2)});
        const QString id = run.runner->runScript(QStringLiteral("big"), path);
        QTRY_VERIFY_WITH_TIMEOUT(!processcount::adbChildren().isEmpty(), 10000);
        QTest::qWait(500);
        QElapsedTimer clock;
        clock.start();
        run.scheduler.reset();
        VANTU_VERIFY_ELAPSED_BELOW(clock.elapsed(), 5000);
        QVERIFY(processcount::adbChildren().isEmpty());
        // The ended operation leaves its row as it was.
        QCOMPARE(run.center->task(id).devices.at(0).state, int(TaskState::Running));
        QVERIFY(amCalls(2).isEmpty());
    }

    // Retry sends exactly the failed phones through again, with the remembered file.
    void retryResubmitsTheResetPhones()
    {
        const QString path = writeScript(QStringLiteral("again.js"), "first");
        QVERIFY(fleet.setFault(1, FakePhoneFault::FailSend, "1"));
        Run run({serials.at(0), serials.at(1)});
        QSignalSpy retries(run.center.get(), &TaskCenter::retryRequested);
        const QString id = run.runner->runScript(QStringLiteral("again"), path);
        QTRY_VERIFY_WITH_TIMEOUT(run.finished(id), kFinishTimeoutMs);
        QCOMPARE(run.center->task(id).state, int(TaskState::PartiallyFailed));
        const int amOnFirst = amCalls(0).size();
        const int amOnSecond = amCalls(1).size();

        QVERIFY(fleet.setFault(1, FakePhoneFault::FailSend, "0"));
        writeScript(QStringLiteral("again.js"), "second");
        run.center->retryFailed(id);
        QCOMPARE(retries.count(), 1);
        QCOMPARE(retries.first().at(1).toStringList(), QStringList {serials.at(1)});
        QTRY_VERIFY_WITH_TIMEOUT(run.finished(id), kFinishTimeoutMs);
        const TaskRecord task = run.center->task(id);
        QCOMPARE(task.state, int(TaskState::Succeeded));
        QCOMPARE(task.devices.at(1).message, QStringLiteral("脚本已启动"));
        QCOMPARE(amCalls(0).size(), amOnFirst);
        QCOMPARE(amCalls(1).size(), amOnSecond + 1);
        QCOMPARE(phoneFile(0, QStringLiteral("/sdcard/again.js")), QByteArray("first"));
        QCOMPARE(phoneFile(1, QStringLiteral("/sdcard/again.js")), QByteArray("second"));
    }
};

QTEST_GUILESS_MAIN(TestScriptRunnerDevice)
#include "tst_scriptrunner_device.moc"
