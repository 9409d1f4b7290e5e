#include "batch/devicecontrolcommands.h"
#include "batch/taskcenter.h"
#include "batch/vxadbcmd.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/widgets/kit/modalaction.h"
#include "widgets/vxinputs.h"
#include "widgets/vxmsgbox.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "widgets/vxtable.h"

namespace {

constexpr int runTimeoutMs = 30000;

// adb processes started by this test process that are still alive.
int adbChildren()
{
    int count = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromLatin1(stat.readAll());
        // pid (comm) state ppid ...
        const int close = text.lastIndexOf(QLatin1Char(')'));
        const QString comm = text.mid(text.indexOf(QLatin1Char('(')) + 1,
                                      close - text.indexOf(QLatin1Char('(')) - 1);
        const QStringList rest = text.mid(close + 2).split(QLatin1Char(' '));
        if (comm == QLatin1String("adb") && rest.size() > 1 && rest.at(1) == self
            && rest.at(0) != QLatin1String("Z")) {
            ++count;
        }
    }
    return count;
}

QStringList repeated(int count, const QString &text)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list.append(text);
    }
    return list;
}

QStringList column(vxAdbCmd &console, int col)
{
    QStringList cells;
    QTableWidget *table = console.historyTable()->table();
    for (int row = 0; row < table->rowCount(); ++row) {
        cells.append(table->item(row, col) ? table->item(row, col)->text() : QString());
    }
    return cells;
}

} // namespace

// The console's runs through the core's adb runner, a real adb server and fake phones: rows and
// task states, shell_v2 exit codes, disconnect, cancel, and the device-control presets.
class TestAdbConsoleDevice : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet m_fleet;
    QTemporaryDir m_dir;
    TaskCenter m_center {QString()};
    QStringList m_legacy; // phones 0..2
    QStringList m_v2; // phones 3..4

    bool waitIdle(vxAdbCmd &console)
    {
        QTest::qWait(0);
        return QTest::qWaitFor([&] { return !console.isBusy(); }, runTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(m_fleet.start({QString(), QString(), QString(), QStringLiteral("shell=v2"),
                                QStringLiteral("shell=v2")}),
                 qPrintable(m_fleet.errorString()));
        m_legacy = QStringList {m_fleet.serial(0), m_fleet.serial(1), m_fleet.serial(2)};
        m_v2 = QStringList {m_fleet.serial(3), m_fleet.serial(4)};
    }

    void getpropOnThreePhones()
    {
        vxAdbCmd console(m_dir.filePath("adbCmd.db"), &m_center);
        QSignalSpy busy(&console, &vxAdbCmd::busyChanged);
        console.runCommand(m_legacy, QString(), "shell getprop ro.product.model", QString());
        QVERIFY(console.isBusy());
        const QString id = console.currentTaskId();
        QVERIFY(!id.isEmpty());
        QCOMPARE(m_center.task(id).type, QStringLiteral("adb"));
        QCOMPARE(m_center.task(id).title, QStringLiteral("执行 ADB 命令"));
        QVERIFY(waitIdle(console));
        QCOMPARE(console.historyTable()->table()->rowCount(), 3);
        QCOMPARE(busy.count(), 2);
        QStringList serials = column(console, 1);
        serials.sort();
        QStringList expected = m_legacy;
        expected.sort();
        QCOMPARE(serials, expected);
        QCOMPARE(column(console, 2), repeated(3, "shell getprop ro.product.model"));
        for (int row = 0; row < 3; ++row) {
            const int phone = m_legacy.indexOf(column(console, 1).at(row));
            QCOMPARE(column(console, 3).at(row), QStringLiteral("Fake Phone %1").arg(phone + 1));
            QVERIFY(
                QDateTime::fromString(column(console, 0).at(row), "yyyy-MM-dd hh:mm:ss").isValid());
        }
        QVERIFY(console.emptyStateLabel()->isHidden());
        QCOMPARE(console.lineEdit()->text(), QStringLiteral("shell getprop ro.product.model"));
        QTRY_COMPARE(m_center.task(id).state, int(TaskState::Succeeded));
        for (const TaskDeviceResult &device : m_center.task(id).devices) {
            QCOMPARE(device.message, QStringLiteral("命令执行成功"));
            QCOMPARE(device.progress, 100);
        }
    }

    void shellV2FailuresFailTheRow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("exit code") << "shell exit 3"
                                   << "退出码 3"
                                   << "退出码 3";
        const QString notFound = "/system/bin/sh: nosuchcmd: inaccessible or not found";
        QTest::newRow("unknown command") << "shell nosuchcmd"
                                         << "退出码 127\n" + notFound << "退出码 127：" + notFound;
    }

    void shellV2FailuresFailTheRow()
    {
        QFETCH(QString, command);
        QFETCH(QString, reply);
        QFETCH(QString, message);
        vxAdbCmd console(m_dir.filePath("adbCmd.db"), &m_center);
        console.runCommand(m_v2, "t", command, QString());
        const QString id = console.currentTaskId();
        QVERIFY(waitIdle(console));
        QCOMPARE(column(console, 3), repeated(2, reply));
        QCOMPARE(column(console, 2), repeated(2, "t:" + command));
        QTRY_COMPARE(m_center.task(id).state, int(TaskState::Failed));
        QCOMPARE(m_center.task(id).title, QStringLiteral("t"));
        for (const TaskDeviceResult &device : m_center.task(id).devices) {
            QCOMPARE(device.state, int(TaskState::Failed));
            QCOMPARE(device.message, message);
        }
    }

    void busyRunIsRefused()
    {
        vxAdbCmd console(m_dir.filePath("adbCmd.db"), &m_center);
        console.runCommand({m_fleet.serial(0)}, QString(), "shell sleep 1", QString());
        const QString id = console.currentTaskId();
        const int tasks = m_center.tasks().size();
        console.runCommand({m_fleet.serial(1)}, QString(), "shell echo x", QString());
        QCOMPARE(console.currentTaskId(), id);
        QCOMPARE(m_center.tasks().size(), tasks);
        QVERIFY(waitIdle(console));
        QCOMPARE(column(console, 1), QStringList {m_fleet.serial(0)});
    }

    void cancelKillsAndFreesTheConsole()
    {
        vxAdbCmd console(m_dir.filePath("adbCmd.db"), &m_center);
        console.runCommand(m_legacy, QString(), "shell sleep 30", QString());
        const QString first = console.currentTaskId();
        QTRY_COMPARE_WITH_TIMEOUT(adbChildren(), 3, 10000);
        m_center.cancelTask(first);
        QVERIFY(!console.isBusy());
        QTRY_COMPARE_WITH_TIMEOUT(adbChildren(), 0, 10000);
        QCOMPARE(m_center.task(first).state, int(TaskState::Cancelled));

        // A run right after belongs to itself: the old run's late completions end nothing.
        console.runCommand(m_legacy, QString(), "shell sleep 1", QString());
        const QString second = console.currentTaskId();
        QVERIFY(second != first);
        QTest::qWait(300);
        QVERIFY(console.isBusy());
        QCOMPARE(console.historyTable()->table()->rowCount(), 0);
        QVERIFY(waitIdle(console));
        QCOMPARE(console.historyTable()->table()->rowCount(), 3);
        QTRY_COMPARE(m_center.task(second).state, int(TaskState::Succeeded));
        QCOMPARE(m_center.task(first).state, int(TaskState::Cancelled));
    }

    void presetsReachThePhone()
    {
        vxAdbCmd console(m_dir.filePath("adbCmd.db"), &m_center);
        const QString phone = m_fleet.serial(2);
        DeviceCommandHost host;
        host.tickedSerials = [phone] { return QStringList {phone}; };
        host.networkAddress = [](const QString &) { return QStringLiteral("127.0.0.1"); };
        DeviceControlCommands commands(&console, host);
        const QStringList names = {"截图", "亮屏", "息屏", "电源", "关机", "重启", "开启无线"};
        const QStringList commandLines = {"shell screencap -p /sdcard/screenshot.png",
                                          "shell input keyevent 224",
                                          "shell input keyevent 223",
                                          "shell input keyevent 26",
                                          "shell reboot -p",
                                          "shell reboot",
                                          "tcpip 5555"};
        for (int i = 0; i < names.size(); ++i) {
            // The context menu runs at once, power off and restart included.
            commands.runPresetCommand(names.at(i), commandLines.at(i));
            QVERIFY(waitIdle(console));
            QCOMPARE(m_center.task(console.currentTaskId()).title, names.at(i));
            QCOMPARE(column(console, 2), QStringList {names.at(i) + ":" + commandLines.at(i)});
        }
        const QStringList shell = m_fleet.shellCommands(2);
        for (const char *line :
             {"screencap -p /sdcard/screenshot.png", "input keyevent 224", "input keyevent 223",
              "input keyevent 26", "reboot -p", "reboot"}) {
            QVERIFY2(shell.contains(line), qPrintable(line));
        }
        bool tcpip = false;
        for (const QJsonObject &entry : m_fleet.inputs(2)) {
            tcpip = tcpip
                || (entry.value("command").toString() == "tcpip"
                    && entry.value("args").toArray().first().toString() == "5555");
        }
        QVERIFY(tcpip);
    }

    void quickCommandWindowAsksFirst()
    {
        vxAdbCmd console(m_dir.filePath("adbCmd.db"), &m_center);
        DeviceCommandHost host;
        host.tickedSerials = [this] { return m_legacy; };
        host.wallSelection = [this] { return QStringList {m_fleet.serial(0)}; };
        DeviceControlCommands commands(&console, host);
        const int tasks = m_center.tasks().size();
        QString title;
        QString text;
        whenModal<vxMsgBox>([&](vxMsgBox *box) {
            title = box->titleLabel()->text();
            text = box->messageLabel()->text();
            box->reject();
        });
        commands.runDeviceCommand("关机", QVariant("shell reboot -p"));
        QCOMPARE(title, QStringLiteral("确认关机"));
        QCOMPARE(text, QStringLiteral("将对当前选中的 3 台设备执行“关机”，是否继续？"));
        QCOMPARE(m_center.tasks().size(), tasks);
        QVERIFY(!console.isBusy());

        // The restart button's prefix asks, then runs the command without it.
        whenModal<vxMsgBox>([&](vxMsgBox *box) {
            title = box->titleLabel()->text();
            box->accept();
        });
        commands.runCanvasQuickAction("confirm:shell reboot");
        QCOMPARE(title, QStringLiteral("确认重启"));
        QVERIFY(waitIdle(console));
        QCOMPARE(column(console, 2), QStringList {"快捷操作:shell reboot"});

        whenModal<vxMsgBox>([](vxMsgBox *box) { box->accept(); });
        commands.runDeviceCommand("重启", QVariant("shell reboot"));
        QVERIFY(waitIdle(console));
        QCOMPARE(column(console, 2), repeated(3, "重启:shell reboot"));
    }

    // Last: it takes a phone off the server.
    void disconnectOnlyNetworkPhones()
    {
        vxAdbCmd console(m_dir.filePath("adbCmd.db"), &m_center);
        const QString phone = m_fleet.serial(4);
        const QString usb = QStringLiteral("emulator-5554");
        console.runCommand({phone, usb}, QString(), "disconnect", QString());
        const QString id = console.currentTaskId();
        QVERIFY(waitIdle(console));
        QTRY_COMPARE(m_center.task(id).state, int(TaskState::PartiallyFailed));
        for (const TaskDeviceResult &device : m_center.task(id).devices) {
            if (device.serial == usb) {
                QCOMPARE(device.state, int(TaskState::Failed));
                QCOMPARE(device.message, QStringLiteral("IP 或端口格式错误"));
            } else {
                QCOMPARE(device.state, int(TaskState::Succeeded));
            }
        }
        const int usbRow = column(console, 1).indexOf(usb);
        QVERIFY(usbRow >= 0);
        QCOMPARE(column(console, 3).at(usbRow), QStringLiteral("执行失败: ip端口有问题"));
        const QString listing = QString::fromUtf8(FakePhoneFleet::runAdb({"devices"}).out);
        QVERIFY2(!listing.contains(phone), qPrintable(listing));
        QVERIFY2(listing.contains(m_fleet.serial(3)), qPrintable(listing));
    }
};

QTEST_MAIN(TestAdbConsoleDevice)
#include "tst_adbconsole_device.moc"
