// vantu-roster --list, --sidebar and --legacy against fake phones on a real adb server: the list it
// prints after each rebuild follows the phones.
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int listWaitMs = 8000;

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestRosterList : public QObject
{
    Q_OBJECT

private slots:
    void listFollowsThePhones();
    void sidebarWindow_data();
    void sidebarWindow();
};

void TestRosterList::listFollowsThePhones()
{
    FakePhoneFleet fleet;
    QVERIFY2(fleet.start(2), qPrintable(fleet.errorString()));

    QProcess tool;
    QString out;
    QObject::connect(&tool, &QProcess::readyReadStandardOutput,
                     [&] { out += QString::fromUtf8(tool.readAllStandardOutput()); });
    tool.start(VANTU_ROSTER_PROGRAM, {"--list", "--seconds", "12"});
    QVERIFY(tool.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(out.contains(u("footer: 共 2 台\n")), listWaitMs);
    QVERIFY2(out.contains(u("status: 设备 2 · 在线 2 · 投屏 0 · 已选 0 · 异常 0 · 活动任务 0 · "
                            "小窗口控制 关\n")),
             qPrintable(out));
    QVERIFY(out.contains(u("footer tip: \n")));
    QVERIFY2(out.contains(u("#00 Phone 在线\n#01 Phone 在线\n")), qPrintable(out));

    // One phone leaves: hidden from the list, counted in the footer and its tip.
    QVERIFY(FakePhoneFleet::runAdb({"disconnect", fleet.serial(1)}).out.contains("disconnected"));
    QTRY_VERIFY_WITH_TIMEOUT(out.contains(u("footer: 显示 1/2 台\n")), listWaitMs);
    QVERIFY2(out.contains(u("footer tip: 已隐藏 1 台离线设备；设备重新上线后会自动出现\n")),
             qPrintable(out));
    const QString last = out.mid(out.lastIndexOf(u("status: ")));
    QVERIFY2(last.startsWith(u("status: 设备 2 · 在线 1 ·")), qPrintable(last));
    QCOMPARE(last.count(u(" Phone ")), 1);

    tool.kill();
    tool.waitForFinished();
}

void TestRosterList::sidebarWindow_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("tableLine");
    QTest::newRow("sidebar view") << "--sidebar" << QString();
    // The legacy table in the view's place is filled by the rebuild.
    QTest::newRow("legacy table") << "--legacy"
                                  << "table: 2 rows\n";
}

void TestRosterList::sidebarWindow()
{
    QFETCH(QString, option);
    QFETCH(QString, tableLine);
    FakePhoneFleet fleet;
    QVERIFY2(fleet.start(2), qPrintable(fleet.errorString()));
    QTemporaryDir dir;
    const QString picture = dir.filePath("sidebar.png");

    QProcess tool;
    tool.start(
        VANTU_ROSTER_PROGRAM,
        {option, "--seconds", "5", "--dlist", dir.filePath("dlist.db"), "--screenshot", picture});
    QVERIFY(tool.waitForStarted());
    QVERIFY(tool.waitForFinished(30000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY2(out.contains(u("footer: 共 2 台\n")), qPrintable(out));
    QVERIFY2(out.contains(u("select all: 全选 (勾选当前筛选结果里的 2 台在线设备)\n")),
             qPrintable(out));
    QVERIFY2(out.contains(u("#00 Phone 在线\n#01 Phone 在线\n")), qPrintable(out));
    QCOMPARE(out.contains("table: "), !tableLine.isEmpty());
    if (!tableLine.isEmpty())
        QVERIFY2(out.contains(tableLine), qPrintable(out));
    QFile shot(picture);
    QVERIFY(shot.open(QIODevice::ReadOnly));
    QVERIFY(shot.read(8) == QByteArray("\x89PNG\r\n\x1a\n"));
}

QTEST_GUILESS_MAIN(TestRosterList)
#include "tst_roster_list.moc"
