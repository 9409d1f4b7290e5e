#include "batch/faultdiagnosticrunner.h"
#include "batch/taskcenter.h"

#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

#include <thread>

namespace {

const QString normalAnswer = QStringLiteral(
    "[SYSTEM]\nFake Phone\n13\n[STORAGE]\nFilesystem 1K-blocks Used Available Use% Mounted on\n"
    "/dev/block/dm-8 115249236 22390100 92728064 20% /data\n[BATTERY]\n"
    "Current Battery Service state:\n  AC powered: false\n  level: 80\n");

// An adb stand-in: records each run and answers it when the test says, from a thread of its
// own, as the adb worker does.
class FakeAdb
{
public:
    struct Answer
    {
        bool ok;
        QString output;
    };

    FaultDiagnosticRunner::AdbRun runner()
    {
        return [this](const QString &serial, const QStringList &args,
                      std::function<void(bool, const QString &)> callback, int timeoutMs) {
            QMutexLocker lock(&m_mutex);
            m_runs << serial;
            m_args = args;
            m_timeoutMs = timeoutMs;
            if (m_answers.contains(serial) && !m_holding) {
                answerLater(m_answers.value(serial), std::move(callback));
            } else {
                m_held.append({serial, std::move(callback)});
            }
        };
    }
    void setAnswer(const QString &serial, bool ok, const QString &output)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.insert(serial, {ok, output});
    }
    void hold(bool holding)
    {
        QMutexLocker lock(&m_mutex);
        m_holding = holding;
    }
    // Answers every held run.
    void releaseAll()
    {
        QMutexLocker lock(&m_mutex);
        for (auto &held : m_held) {
            answerLater(m_answers.value(held.first, {true, normalAnswer}), std::move(held.second));
        }
        m_held.clear();
    }
    QStringList runs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_runs;
    }
    int heldCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_held.size();
    }
    QStringList args() const
    {
        QMutexLocker lock(&m_mutex);
        return m_args;
    }
    int timeoutMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_timeoutMs;
    }

private:
    static void answerLater(const Answer &answer, std::function<void(bool, const QString &)> done)
    {
        std::thread([answer, done] { done(answer.ok, answer.output); }).detach();
    }

    mutable QMutex m_mutex;
    QHash<QString, Answer> m_answers;
    QVector<QPair<QString, std::function<void(bool, const QString &)>>> m_held;
    QStringList m_runs;
    QStringList m_args;
    int m_timeoutMs = 0;
    bool m_holding = false;
};

QStringList serialsOf(int count)
{
    QStringList serials;
    for (int i = 1; i <= count; ++i) {
        serials << QStringLiteral("phone-%1").arg(i);
    }
    return serials;
}

} // namespace

class TestFaultDiagnosis : public QObject
{
    Q_OBJECT

private slots:
    void classify_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("passed");
        QTest::newRow("normal") << true << normalAnswer << true;
        QTest::newRow("battery offline") << true << normalAnswer + "  plugged: Offline\n" << false;
        QTest::newRow("unauthorized") << false << "error: device unauthorized." << false;
        QTest::newRow("ok but unauthorized word") << true << "UNAUTHORIZED" << false;
        QTest::newRow("no devices") << true << "error: no devices/emulators found" << false;
        QTest::newRow("no phone") << false << "error: device 'x' not found" << false;
        QTest::newRow("exit code") << false << "df: /data: Permission denied" << false;
    }

    void classify()
    {
        QFETCH(bool, ok);
        QFETCH(QString, output);
        QFETCH(bool, passed);
        const DiagnosticVerdict verdict = FaultDiagnosis::classify(ok, output);
        QCOMPARE(verdict.passed, passed);
        QCOMPARE(verdict.stateText, passed ? QString("通过") : QString("异常"));
        QCOMPARE(verdict.mark, passed ? QString("success") : QString("failure"));
        QCOMPARE(verdict.summary,
                 passed ? QString("ADB、系统信息、存储与电池信息均可读取")
                        : QString("ADB 通道异常，请检查授权、连接与驱动"));
        QCOMPARE(verdict.rawResult, output.trimmed());
    }

    void rawResultIsTrimmedAndCut()
    {
        const QString longAnswer = "\n  " + QString(5000, 'x') + "  \n";
        const DiagnosticVerdict verdict = FaultDiagnosis::classify(true, longAnswer);
        QCOMPARE(verdict.rawResult, QString(FaultDiagnosis::rawResultChars, 'x'));
    }

    void colours()
    {
        QCOMPARE(FaultDiagnosis::markColour("success", false), QString("#126B48"));
        QCOMPARE(FaultDiagnosis::markColour("failure", false), QString("#A82B33"));
        QCOMPARE(FaultDiagnosis::markColour("success", true), QString("#75CCA6"));
        QCOMPARE(FaultDiagnosis::markColour("failure", true), QString("#F18A90"));
        QCOMPARE(FaultDiagnosis::markColour(QString(), true), QString());
    }

    void report()
    {
        const QDateTime at(QDate(2026, 12, 26), QTime(9, 5, 7));
        QCOMPARE(FaultDiagnosis::report({}, at),
                 QString("Vellora设备诊断报告\n生成时间：2026-12-26 09:05:07"));
        const QVector<FaultDiagnosis::ReportRow> rows {{"A", "通过", "s1", "raw\nlines"},
                                                       {"B", "等待中", "等待设备返回", ""}};
        QCOMPARE(FaultDiagnosis::report(rows, at),
                 QString("Vellora设备诊断报告\n生成时间：2026-12-26 09:05:07\n"
                         "\n设备：A\n状态：通过\n摘要：s1\nraw\nlines\n"
                         "\n设备：B\n状态：等待中\n摘要：等待设备返回\n"));
    }

    void checkOfFourPhones()
    {
        TaskCenter center {QString()};
        FakeAdb adb;
        adb.setAnswer("good", true, normalAnswer);
        adb.setAnswer("battery", true, normalAnswer + "  plugged: Offline\n");
        adb.setAnswer("df", false, "df: /data: No such file or directory");
        adb.setAnswer("gone", false, "error: device 'gone' not found");
        FaultDiagnosticRunner runner(&center, adb.runner());
        QSignalSpy summaries(&runner, &FaultDiagnosticRunner::summaryChanged);
        QSignalSpy checking(&runner, &FaultDiagnosticRunner::checkingChanged);
        QSignalSpy results(&runner, &FaultDiagnosticRunner::resultApplied);

        QCOMPARE(runner.start({}), QString());
        const QString id = runner.start({"good", "battery", "df", "gone"});
        QVERIFY(!id.isEmpty());
        QVERIFY(runner.isChecking());
        QVERIFY(center.isRetryable(id));
        const TaskRecord started = center.task(id);
        QCOMPARE(started.type, QString("diagnostic"));
        QCOMPARE(started.title, QString("设备故障检测"));
        QCOMPARE(started.detail, QString("正在读取设备诊断信息"));
        QCOMPARE(started.devices.at(0).progress, 10);
        QCOMPARE(started.devices.at(0).message, QString("正在检查"));
        QCOMPARE(summaries.first().at(0).toString(), QString("正在检测 4 台设备…"));

        QTRY_VERIFY_WITH_TIMEOUT(!runner.isChecking(), 5000);
        QCOMPARE(summaries.last().at(0).toString(),
                 QString("检测完成：1 台通过，3 台异常。异常设备可在任务中心重试。"));
        QCOMPARE(summaries.at(1).at(0).toString(), QString("正在检测，剩余 3 台设备…"));
        QCOMPARE(checking.first().at(0).toBool(), true);
        QCOMPARE(checking.last().at(0).toBool(), false);
        QCOMPARE(results.count(), 4);
        QCOMPARE(adb.args(), FaultDiagnosis::adbArguments());
        QCOMPARE(adb.args().at(1),
                 QString("echo [SYSTEM]; getprop ro.product.model; getprop "
                         "ro.build.version.release; echo [STORAGE]; df /data; echo [BATTERY]; "
                         "dumpsys battery"));
        QCOMPARE(adb.timeoutMs(), 20000);

        const TaskRecord task = center.task(id);
        QCOMPARE(task.state, int(TaskState::PartiallyFailed));
        for (const TaskDeviceResult &device : task.devices) {
            const bool good = device.serial == "good";
            QCOMPARE(device.state, good ? int(TaskState::Succeeded) : int(TaskState::Failed));
            QCOMPARE(device.progress, 100);
        }
        for (const QList<QVariant> &result : qAsConst(results)) {
            const auto verdict = result.at(2).value<DiagnosticVerdict>();
            if (result.at(1).toString() == "df") {
                QCOMPARE(verdict.rawResult, QString("df: /data: No such file or directory"));
            }
            if (result.at(1).toString() == "gone") {
                QCOMPARE(verdict.rawResult, QString("error: device 'gone' not found"));
            }
        }

        // Retry checks only the reset phones and counts every row of the task.
        adb.setAnswer("df", true, normalAnswer);
        const int runsBefore = adb.runs().size();
        center.retryFailed(id);
        QTRY_VERIFY_WITH_TIMEOUT(!runner.isChecking() && adb.runs().size() == runsBefore + 3, 5000);
        QStringList retried = adb.runs().mid(runsBefore);
        retried.sort();
        QCOMPARE(retried, QStringList({"battery", "df", "gone"}));
        QTRY_COMPARE_WITH_TIMEOUT(
            summaries.last().at(0).toString(),
            QString("检测完成：2 台通过，2 台异常。异常设备可在任务中心重试。"), 5000);
    }

    void sixAtOnceAndCancelDropsTheRest()
    {
        TaskCenter center {QString()};
        FakeAdb adb;
        adb.hold(true);
        FaultDiagnosticRunner runner(&center, adb.runner());
        QSignalSpy summaries(&runner, &FaultDiagnosticRunner::summaryChanged);
        QSignalSpy cancelled(&runner, &FaultDiagnosticRunner::checkCancelled);
        const QString id = runner.start(serialsOf(8));
        QTRY_COMPARE_WITH_TIMEOUT(adb.heldCount(), 6, 5000);
        QTest::qWait(50);
        QCOMPARE(adb.runs().size(), 6);

        center.cancelTask(id);
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!runner.isChecking());
        QVERIFY(!center.isRetryable(id));
        QCOMPARE(summaries.last().at(0).toString(),
                 QString("检测已取消，未开始的设备不会继续派发。"));

        // Answers arriving now are ignored, and the two queued phones never run.
        adb.releaseAll();
        QTest::qWait(200);
        QCOMPARE(adb.runs().size(), 6);
        const TaskRecord task = center.task(id);
        for (const TaskDeviceResult &device : task.devices) {
            QCOMPARE(device.state, int(TaskState::Cancelled));
        }
        QCOMPARE(summaries.last().at(0).toString(),
                 QString("检测已取消，未开始的设备不会继续派发。"));
        center.retryFailed(id); // not retryable: nothing
        QCOMPARE(adb.runs().size(), 6);
    }

    void destructionWithAnswersOutstanding()
    {
        TaskCenter center {QString()};
        FakeAdb adb;
        adb.hold(true);
        QString id;
        {
            FaultDiagnosticRunner runner(&center, adb.runner());
            id = runner.start(serialsOf(3));
            QTRY_COMPARE_WITH_TIMEOUT(adb.heldCount(), 3, 5000);
        }
        adb.releaseAll();
        QTest::qWait(100);
        QCOMPARE(center.task(id).devices.at(0).state, int(TaskState::Running));
    }
};

QTEST_GUILESS_MAIN(TestFaultDiagnosis)
#include "tst_faultdiagnosis.moc"
