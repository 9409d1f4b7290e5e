#include "batch/faultdiagnosticrunner.h"
#include "batch/taskcenter.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QSignalSpy>
#include <QtTest>

// The check through the program's adb worker and a real adb server, against phones that speak
// the shell protocol v2 (so adb reports the command's exit status) and a serial with no phone.
class TestFaultDiagnosisDevice : public QObject
{
    Q_OBJECT

private slots:
    void fourPhones()
    {
        FakePhoneFleet fleet;
        QVERIFY2(fleet.start(QStringList {"shell=v2", "shell=v2", "shell=v2"}),
                 qPrintable(fleet.errorString()));
        const QString normal = fleet.serial(0);
        const QString unplugged = fleet.serial(1);
        const QString noDf = fleet.serial(2);
        const QString missing = QStringLiteral("127.0.0.1:1");
        QVERIFY(fleet.setFault(1, FakePhoneFault::BatteryPlugged, "Offline"));
        QVERIFY(fleet.setFault(2, FakePhoneFault::DfFail, "1"));

        TaskCenter center {QString()};
        FaultDiagnosticRunner runner(&center);
        QSignalSpy results(&runner, &FaultDiagnosticRunner::resultApplied);
        QSignalSpy summaries(&runner, &FaultDiagnosticRunner::summaryChanged);
        const QString id = runner.start({normal, unplugged, noDf, missing});
        QTRY_VERIFY_WITH_TIMEOUT(!runner.isChecking(), 60000);
        QCOMPARE(results.count(), 4);
        QHash<QString, DiagnosticVerdict> verdicts;
        for (const QList<QVariant> &result : qAsConst(results)) {
            verdicts.insert(result.at(1).toString(), result.at(2).value<DiagnosticVerdict>());
        }

        const DiagnosticVerdict passed = verdicts.value(normal);
        QVERIFY2(passed.passed, qPrintable(passed.rawResult));
        QCOMPARE(passed.stateText, QStringLiteral("通过"));
        QCOMPARE(passed.summary, QStringLiteral("ADB、系统信息、存储与电池信息均可读取"));
        QVERIFY(passed.rawResult.startsWith("[SYSTEM]"));
        QVERIFY(passed.rawResult.contains("/data"));

        const DiagnosticVerdict offline = verdicts.value(unplugged);
        QCOMPARE(offline.stateText, QStringLiteral("异常"));
        QVERIFY2(offline.rawResult.contains("plugged: Offline"), qPrintable(offline.rawResult));

        // df ends the shell with status 1: adb fails and its stderr is the raw result.
        const DiagnosticVerdict failedDf = verdicts.value(noDf);
        QCOMPARE(failedDf.stateText, QStringLiteral("异常"));
        QCOMPARE(failedDf.rawResult, QStringLiteral("df: /data: Permission denied"));

        const DiagnosticVerdict absent = verdicts.value(missing);
        QCOMPARE(absent.stateText, QStringLiteral("异常"));
        QVERIFY2(absent.rawResult.contains("error: device '" + missing + "' not found"),
                 qPrintable(absent.rawResult));

        QCOMPARE(summaries.last().at(0).toString(),
                 QStringLiteral("检测完成：1 台通过，3 台异常。异常设备可在任务中心重试。"));
        QCOMPARE(center.task(id).state, int(TaskState::PartiallyFailed));
    }
};

QTEST_GUILESS_MAIN(TestFaultDiagnosisDevice)
#include "tst_faultdiagnosis_device.moc"
