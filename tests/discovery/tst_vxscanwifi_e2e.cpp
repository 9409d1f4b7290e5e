// The scan dialog running real scans in the test's own namespace: fake phones on 127.0.0.x
// behind Debian's adb, and a range behind a veth that the egress check refuses. Screenshots of
// the dialog during and after a scan go to the working folder (or VANTU_SCREENSHOT_DIR).
#include "batch/taskcenter.h"
#include "discovery/vxscanwifi.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/widgets/kit/memorystore.h"
#include "widgets/rowfile.h"
#include "widgets/vxtable.h"
#include "widgets/workbenchtheme.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool runIp(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    return process.waitForFinished(5000) && process.exitCode() == 0;
}

void writeRanges(const QString &path, const RowFile::Rows &rows)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RowFile::encode(rows));
}

void screenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariableIsSet("VANTU_SCREENSHOT_DIR")
        ? qEnvironmentVariable("VANTU_SCREENSHOT_DIR")
        : QDir::currentPath();
    QVERIFY(widget->grab().save(QDir(folder).filePath(name)));
}

QString resultStatus(QTableWidget *table, const QString &endpoint)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0) && table->item(row, 0)->text() == endpoint)
            return table->item(row, 1) ? table->item(row, 1)->text() : QString();
    }
    return QString();
}

} // namespace

class TestVxScanWifiEndToEnd : public QObject
{
    Q_OBJECT

    MemoryStore m_store;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("VANTU_TEST_SCRATCH"))
            QSKIP("scans and changes the network tables: runs only in a namespace of its own");
        lmc::installSettingsStore(&m_store);
        WorkbenchTheme::instance()->install();
    }
    void cleanupTestCase() { lmc::installSettingsStore(nullptr); }

    void scanOverFakePhones()
    {
        FakePhoneFleet fleet;
        FakePhoneFleet::Options options;
        options.connectPhones = false;
        options.initialFaults = QStringList {QStringLiteral("1:handshake=unauthorized"),
                                             QStringLiteral("2:handshake=probe-only")};
        QVERIFY2(fleet.start({QStringLiteral("port=5602,listen=127.0.0.2"),
                              QStringLiteral("port=5603,listen=127.0.0.10"),
                              QStringLiteral("port=5604,listen=127.0.0.100")},
                             options),
                 qPrintable(fleet.errorString()));

        const QString file = m_dir.filePath(QStringLiteral("scanwifi_data"));
        writeRanges(file, {{"1", "127.0.0.1", "127.0.0.120", "5602", "5604", "", ""}});
        TaskCenter tasks {QString()};
        vxScanWifi dialog(new WifiScanController(QStringLiteral("adb")), &tasks, file);
        QSignalSpy discovered(&dialog, &vxScanWifi::deviceDiscovered);
        QSignalSpy finished(&dialog, &vxScanWifi::scanFinished);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.startButton()->click();
        QVERIFY(dialog.controller()->isRunning());

        // Closing keeps the scan running; reopening shows it live.
        dialog.backgroundButton()->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.controller()->isRunning());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.startButton()->objectName(), QStringLiteral("dangerButton"));
        QTRY_VERIFY_WITH_TIMEOUT(
            dialog.resultsTable()->rowCount() > 0 || !dialog.controller()->isRunning(), 20000);
        screenshot(&dialog, QStringLiteral("scan-dialog-running.png"));

        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 40000);
        QCOMPARE(finished.at(0), (QList<QVariant> {false, 1}));
        QCOMPARE(discovered.size(), 1);
        QCOMPARE(discovered.at(0).at(0).toString(), QStringLiteral("127.0.0.2:5602"));
        QTableWidget *results = dialog.resultsTable();
        QCOMPARE(resultStatus(results, "127.0.0.2:5602"), QStringLiteral("● 在线"));
        QCOMPARE(resultStatus(results, "127.0.0.10:5603"), QStringLiteral("◆ 未授权"));
        QCOMPARE(resultStatus(results, "127.0.0.100:5604"), QStringLiteral("○ 离线"));
        QStringList order;
        for (int row = 0; row < results->rowCount(); ++row)
            order.append(results->item(row, 0)->text());
        QCOMPARE(order, (QStringList {"127.0.0.2:5602", "127.0.0.10:5603", "127.0.0.100:5604"}));
        QCOMPARE(dialog.rangeTable()->table()->item(0, 5)->text(), QStringLiteral("完成"));
        QCOMPARE(dialog.percentLabel()->text(), QStringLiteral("100%"));
        QCOMPARE(tasks.tasks().value(0).state, int(TaskState::Succeeded));
        QVERIFY(dialog.statusLabel()->text().startsWith(
            QStringLiteral("扫描完成：检查 360 个IP×端口目标组合，发现 1 台在线设备")));
        screenshot(&dialog, QStringLiteral("scan-dialog-finished.png"));
    }

    void rangeBehindAVethIsRefused()
    {
        QVERIFY(runIp({"link", "add", "sv0", "type", "veth", "peer", "name", "sv1"}));
        QVERIFY(runIp({"addr", "add", "10.9.0.1/30", "dev", "sv0"}));
        QVERIFY(runIp({"link", "set", "sv0", "up"}));
        QVERIFY(runIp({"link", "set", "sv1", "up"}));

        const QString file = m_dir.filePath(QStringLiteral("veth_ranges"));
        writeRanges(file,
                    {{"1", "127.0.0.1", "127.0.0.4", "5555", "5555", "", ""},
                     {"1", "10.9.0.2", "10.9.0.2", "5555", "5555", "", ""}});
        TaskCenter tasks {QString()};
        vxScanWifi dialog(new WifiScanController(QStringLiteral("adb")), &tasks, file);
        QSignalSpy finished(&dialog, &vxScanWifi::scanFinished);
        dialog.startButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        const QString message = dialog.controller()->networkError();
        QVERIFY(message.contains(QStringLiteral("10.9.0.2")));
        QCOMPARE(dialog.statusLabel()->text(), message);
        QVERIFY(dialog.statusLabel()->property("error").toBool());
        QCOMPARE(dialog.rangeTable()->table()->item(0, 5)->text(), QStringLiteral("已停止"));
        QCOMPARE(dialog.rangeTable()->table()->item(1, 5)->text(), QStringLiteral("已停止"));
        const TaskRecord task = tasks.tasks().value(0);
        QCOMPARE(task.state, int(TaskState::Cancelled));
        QCOMPARE(task.detail, message);
        runIp({"link", "del", "sv0"});
    }
};

QTEST_MAIN(TestVxScanWifiEndToEnd)
#include "tst_vxscanwifi_e2e.moc"
