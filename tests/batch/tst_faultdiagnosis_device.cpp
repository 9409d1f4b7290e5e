#include "batch/faultdiagnosticrunner.h"
#include "batch/taskcenter.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QSignalSpy>
#include <QtTest>

// The check through the program's adb worker and a real adb server.
class TestFaultDiagnosisDevice : public QObject
{
    Q_OBJECT

private slots:
    void fakePhoneAndMissingPhone()
    {
        FakePhoneFleet fleet;
        QVERIFY2(fleet.start(1), qPrintable(fleet.errorString()));
        const QString phone = fleet.serial(0);
        const QString missing = QStringLiteral("127.0.0.1:1");

        TaskCenter center {QString()};
        FaultDiagnosticRunner runner(&center);
        QSignalSpy results(&runner, &FaultDiagnosticRunner::resultApplied);
        const QString id = runner.start({phone, missing});
        QTRY_VERIFY_WITH_TIMEOUT(!runner.isChecking(), 60000);
        QCOMPARE(results.count(), 2);
        for (const QList<QVariant> &result : qAsConst(results)) {
            const auto verdict = result.at(2).value<DiagnosticVerdict>();
            if (result.at(1).toString() == phone) {
                QVERIFY2(verdict.passed, qPrintable(verdict.rawResult));
                QVERIFY(verdict.rawResult.startsWith("[SYSTEM]"));
                QVERIFY(verdict.rawResult.contains("[BATTERY]"));
            } else {
                QVERIFY(!verdict.passed);
                QVERIFY2(verdict.rawResult.contains("error: device '" + missing + "' not found"),
                         qPrintable(verdict.rawResult));
            }
        }
        QCOMPARE(center.task(id).state, int(TaskState::PartiallyFailed));
    }
};

QTEST_GUILESS_MAIN(TestFaultDiagnosisDevice)
#include "tst_faultdiagnosis_device.moc"
