// Group control on three fake phones of different screens through a real adb server: a tap and
// a drag on the main phone land at the same relative place on every target, a deselected
// target and a cleared main control get nothing, the clipboard fetch is the main phone's alone
// and the targets' own clipboard messages stay off the PC clipboard while they repeat.
#include "core/session/devicemanage.h"
#include "tests/core/session/sessiontesting.h"
#include "wall/groupcontroller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr int kConnectTimeoutMs = 20000;
constexpr int kLogTimeoutMs = 5000;
// The first picture of three phones can take a while on a busy machine.
constexpr int kFirstFrameTimeoutMs = 20000;
const QString seededText = QStringLiteral("seeded on A ✓");
const QList<QSize> screens = {QSize(720, 1280), QSize(1080, 1920), QSize(480, 800)};

// "action x,y WxH" of every touch of the log from an index on.
QStringList touches(const QList<QJsonObject> &log, int from = 0)
{
    QStringList list;
    for (int i = from; i < log.size(); ++i) {
        const QJsonObject &entry = log.at(i);
        if (entry.value(QStringLiteral("type")).toString() != QLatin1String("touch"))
            continue;
        list.append(QStringLiteral("%1 %2,%3 %4x%5")
                        .arg(entry.value(QStringLiteral("action")).toInt())
                        .arg(entry.value(QStringLiteral("x")).toInt())
                        .arg(entry.value(QStringLiteral("y")).toInt())
                        .arg(entry.value(QStringLiteral("width")).toInt())
                        .arg(entry.value(QStringLiteral("height")).toInt()));
    }
    return list;
}

QString touch(int action, const QPoint &at, const QSize &screen)
{
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(action)
        .arg(at.x())
        .arg(at.y())
        .arg(screen.width())
        .arg(screen.height());
}

QStringList types(const QList<QJsonObject> &log, int from = 0)
{
    QStringList list;
    for (int i = from; i < log.size(); ++i)
        list.append(log.at(i).value(QStringLiteral("type")).toString());
    return list;
}

// Counts the core's notes that a phone's clipboard message was dropped.
int droppedClipboards = 0;
QtMessageHandler previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("Device clipboard ignored"))
        ++droppedClipboards;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class TestGroupPhones : public QObject
{
    Q_OBJECT

    FakePhoneFleet fleet;
    SessionTestSetup setup;
    std::unique_ptr<lmc::DeviceManage> manager;
    std::unique_ptr<GroupController> group;
    QPointer<lmc::IDevice> sessions[3];
    std::unique_ptr<PatternObserver> observers[3];

    QString serial(int i) const { return fleet.serial(i); }

    void makeMainControl(int phone)
    {
        for (int i = 0; i < 3; ++i)
            sessions[i]->setMainControl(i == phone);
        for (int i = 0; i < 3; ++i)
            group->setMainControlDevice(serial(i));
    }

    void clearMainControl()
    {
        for (int i = 0; i < 3; ++i) {
            const bool was = sessions[i]->isMainControl();
            sessions[i]->setMainControl(false);
            if (was)
                group->setMainControlDevice(serial(i));
        }
    }

    // Left button press, moves and release on phone A at points of its picture.
    void drag(const QList<QPoint> &points)
    {
        lmc::IDevice *a = sessions[0];
        const QSize frame = a->frameSize();
        for (int i = 0; i < points.size(); ++i) {
            const QPointF at(points.at(i));
            const bool first = i == 0, last = i == points.size() - 1;
            const QEvent::Type type = first ? QEvent::MouseButtonPress
                : last                      ? QEvent::MouseButtonRelease
                                            : QEvent::MouseMove;
            QMouseEvent event(type, at, at, first || last ? Qt::LeftButton : Qt::NoButton,
                              last ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            a->mouseEvent(&event, frame, frame);
        }
    }

    // Sends a menu key straight to a phone and waits for it, so that everything sent to it
    // before has arrived; returns what arrived from the index on, the marker left out.
    QStringList settle(int phone, int from)
    {
        sessions[phone]->sendMenuKey();
        const bool arrived = QTest::qWaitFor(
            [&] {
                const QStringList got = types(fleet.controlMessages(phone), from);
                return got.size() >= 2
                    && got.mid(got.size() - 2)
                    == QStringList {QStringLiteral("keycode"), QStringLiteral("keycode")};
            },
            kLogTimeoutMs);
        if (!arrived)
            return {QStringLiteral("marker never arrived")};
        const QList<QJsonObject> log = fleet.controlMessages(phone);
        return touches(log.mid(0, log.size() - 2), from)
            + types(log.mid(0, log.size() - 2), from).filter(QStringLiteral("clipboard"));
    }

private slots:
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(countingHandler);
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.core.control.debug=true"));
        QVERIFY2(
            fleet.start({QStringLiteral("screen=720x1280,clipboard=") + seededText,
                         QStringLiteral("screen=1080x1920"), QStringLiteral("screen=480x800")}),
            qPrintable(fleet.errorString()));
        manager = std::make_unique<lmc::DeviceManage>();
        QSignalSpy connected(manager.get(), &lmc::IDeviceManage::deviceConnected);
        for (int i = 0; i < 3; ++i) {
            lmc::SessionOptions options = setup.options(serial(i));
            options.maxSize = 0;
            QVERIFY(manager->connectDevice(options));
        }
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 3, kConnectTimeoutMs);
        for (const QList<QVariant> &report : qAsConst(connected))
            QVERIFY(report.at(0).toBool());
        for (int i = 0; i < 3; ++i) {
            sessions[i] = manager->device(serial(i));
            QVERIFY(sessions[i]);
            observers[i] = std::make_unique<PatternObserver>(100, sessions[i]);
            sessions[i]->registerObserver(observers[i].get());
        }
        for (int i = 0; i < 3; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(sessions[i]->frameSize(), screens.at(i),
                                      kFirstFrameTimeoutMs);
        group = std::make_unique<GroupController>(manager.get());
    }

    void cleanupTestCase()
    {
        group.reset();
        for (int i = 0; i < 3; ++i) {
            if (sessions[i])
                sessions[i]->unregisterObserver(observers[i].get());
        }
        manager->beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
        manager.reset();
        qInstallMessageHandler(previousHandler);
    }

    void tapAndDragLandAtTheSameRelativePlace()
    {
        makeMainControl(0);
        group->setTargetSerials({serial(0), serial(1), serial(2)});
        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = fleet.controlMessages(i).size();

        drag({QPoint(360, 640), QPoint(360, 640)});
        const QList<QPoint> centres = {QPoint(360, 640), QPoint(540, 960), QPoint(240, 400)};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(settle(i, before[i]),
                     (QStringList {touch(0, centres.at(i), screens.at(i)),
                                   touch(1, centres.at(i), screens.at(i))}));
            before[i] = fleet.controlMessages(i).size();
        }

        // A drag: press, ten moves, release, on a grid that every screen divides exactly.
        QList<QPoint> path;
        for (int k = 0; k <= 11; ++k)
            path.append(QPoint(36 * k, 64 * k));
        drag(path);
        for (int i = 0; i < 3; ++i) {
            const QStringList got = settle(i, before[i]);
            QCOMPARE(got.size(), 12);
            const int sx = screens.at(i).width() / 20, sy = screens.at(i).height() / 20;
            QStringList moves;
            for (int k = 1; k <= 10; ++k)
                moves.append(touch(2, QPoint(sx * k, sy * k), screens.at(i)));
            QCOMPARE(got.mid(1, 10), moves);
            QCOMPARE(got.first(), touch(0, QPoint(0, 0), screens.at(i)));
            QCOMPARE(got.last(), touch(1, QPoint(sx * 11, sy * 11), screens.at(i)));
        }
    }

    void aDeselectedPhoneAndAClearedMainControlGetNothing()
    {
        makeMainControl(0);
        group->setTargetSerials({serial(0), serial(1), serial(2)});
        group->setTargetSerials({serial(0), serial(1)});
        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = fleet.controlMessages(i).size();
        drag({QPoint(72, 128), QPoint(72, 128)});
        // The repeated touches take the group's path, the marker a direct one: wait for them.
        QTRY_COMPARE_WITH_TIMEOUT(touches(fleet.controlMessages(1), before[1]).size(), 2,
                                  kLogTimeoutMs);
        QCOMPARE(settle(1, before[1]).size(), 2);
        QCOMPARE(settle(2, before[2]), QStringList());

        clearMainControl();
        for (int i = 0; i < 3; ++i)
            before[i] = fleet.controlMessages(i).size();
        drag({QPoint(72, 128), QPoint(72, 128)});
        QCOMPARE(settle(0, before[0]).size(), 2);
        QCOMPARE(settle(1, before[1]), QStringList());
        QCOMPARE(settle(2, before[2]), QStringList());
    }

    void theClipboardIsTheMainPhones()
    {
        makeMainControl(0);
        group->setTargetSerials({serial(0), serial(1), serial(2)});
        QClipboard *pc = QGuiApplication::clipboard();
        pc->setText(QStringLiteral("before"));
        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = fleet.controlMessages(i).size();

        sessions[0]->fetchDeviceClipboard();
        QTRY_COMPARE_WITH_TIMEOUT(pc->text(), seededText, kLogTimeoutMs);
        QCOMPARE(types(fleet.controlMessages(0), before[0]), QStringList {"get_clipboard"});
        QCOMPARE(settle(1, before[1]), QStringList());
        QCOMPARE(settle(2, before[2]), QStringList());

        // The targets' own clipboard messages are read and dropped while they repeat.
        const int dropped = droppedClipboards;
        QVERIFY(fleet.trigger(1, FakePhoneAction::Clipboard, QStringLiteral("from B")));
        QVERIFY(fleet.trigger(2, FakePhoneAction::Clipboard, QStringLiteral("from C")));
        QTRY_COMPARE_WITH_TIMEOUT(droppedClipboards, dropped + 2, kLogTimeoutMs);
        QCOMPARE(pc->text(), seededText);

        // No longer a target, B's clipboard reaches the PC again.
        group->setTargetSerials({serial(0), serial(2)});
        QVERIFY(fleet.trigger(1, FakePhoneAction::Clipboard, QStringLiteral("B on its own")));
        QTRY_COMPARE_WITH_TIMEOUT(pc->text(), QStringLiteral("B on its own"), kLogTimeoutMs);
        QCOMPARE(droppedClipboards, dropped + 2);
        clearMainControl();
        group->setTargetSerials({});
    }

    void theProbeDrivesTheTargetsThroughTheMainPhone()
    {
        // The phones are busy with this test's own sessions; the probe makes its own.
        clearMainControl();
        for (int i = 0; i < 3; ++i)
            sessions[i]->unregisterObserver(observers[i].get());
        manager->beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager->isShutdownFinished(), 15000);
        group.reset();
        manager.reset();
        manager = std::make_unique<lmc::DeviceManage>();

        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = fleet.controlMessages(i).size();
        const QString program =
            qEnvironmentVariable("VANTU_TEST_BINARY_DIR") + QStringLiteral("/bin/vantu-probe");
        QProcess probe;
        probe.start(program,
                    {QStringLiteral("--serial"), serial(1), QStringLiteral("--serial"), serial(2),
                     QStringLiteral("--group-main"), serial(0), QStringLiteral("--max-size"),
                     QStringLiteral("0"), QStringLiteral("--seconds"), QStringLiteral("2"),
                     QStringLiteral("--tap"), QStringLiteral("360,640"), QStringLiteral("--key"),
                     QStringLiteral("back"), QStringLiteral("--server-file"), setup.serverFile()});
        QVERIFY(probe.waitForFinished(60000));
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(probe.exitCode() == 0, qPrintable(output + probe.readAllStandardError()));
        QVERIFY2(
            output.contains(
                QStringLiteral("group main=%1 targets=%2,%3").arg(serial(0), serial(1), serial(2))),
            qPrintable(output));
        // The actions ran once, on the main phone only.
        QCOMPARE(output.count(QStringLiteral("tap serial=")), 1);
        QVERIFY(output.contains(QStringLiteral("tap serial=%1 x=360 y=640").arg(serial(0))));
        QCOMPARE(output.count(QStringLiteral("key serial=")), 1);

        const QList<QPoint> centres = {QPoint(360, 640), QPoint(540, 960), QPoint(240, 400)};
        for (int i = 0; i < 3; ++i) {
            const QList<QJsonObject> log = fleet.controlMessages(i);
            QCOMPARE(touches(log, before[i]),
                     (QStringList {touch(0, centres.at(i), screens.at(i)),
                                   touch(1, centres.at(i), screens.at(i))}));
            QStringList keys;
            for (int k = before[i]; k < log.size(); ++k) {
                if (log.at(k).value(QStringLiteral("type")).toString() == QLatin1String("keycode"))
                    keys.append(
                        QString::number(log.at(k).value(QStringLiteral("keycode")).toInt()));
            }
            QCOMPARE(keys, (QStringList {QStringLiteral("4"), QStringLiteral("4")}));
        }
    }
};

QTEST_MAIN(TestGroupPhones)
#include "tst_group_phones.moc"
