// The single device window's targeting over fake sessions offscreen: opening a phone re-binds
// the window (off the old session first), opening it again only brings it up, and stepping
// walks the casting rows of the list without wrapping.
#include "roster/devicelist.h"
#include "views/videoform.h"
#include "views/videoview.h"
#include "wall/devicewindowtargeting.h"
#include "wall/groupcontroller.h"

#include "../wallfixture.h"
#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "recordingstore.h"

#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

using Status = DeviceListStatus;

// A fake session that also writes its attach and detach calls, with its serial, into a log
// shared by all of them, so the order across phones shows.
class LoggingDevice : public FakeDevice
{
public:
    LoggingDevice(const QString &serial, QStringList *log)
        : FakeDevice(serial)
        , log(log)
    { }
    void registerObserver(lmc::DeviceObserver *observer) override
    {
        note(QStringLiteral("register"));
        FakeDevice::registerObserver(observer);
    }
    void unregisterObserver(lmc::DeviceObserver *observer) override
    {
        note(QStringLiteral("unregister"));
        FakeDevice::unregisterObserver(observer);
    }
    void setUserData(void *data) override
    {
        note(data ? QStringLiteral("userData") : QStringLiteral("userData null"));
        FakeDevice::setUserData(data);
    }
    void requestFrameRefresh() override
    {
        note(QStringLiteral("refresh"));
        FakeDevice::requestFrameRefresh();
    }

private:
    void note(const QString &what) { log->append(serial() + QLatin1Char(' ') + what); }
    QStringList *log;
};

// A manager of logging fakes.
class LoggingManage : public FakeDeviceManage
{
public:
    LoggingDevice *add(const QString &serial)
    {
        auto *device = new LoggingDevice(serial, &log);
        devices.insert(serial, device);
        return device;
    }
    void remove(const QString &serial) { delete devices.take(serial).data(); }
    QPointer<lmc::IDevice> device(const QString &serial) override
    {
        return devices.value(serial).data();
    }
    ~LoggingManage() override
    {
        for (const QPointer<LoggingDevice> &device : qAsConst(devices))
            delete device.data();
    }

    QStringList log;
    QMap<QString, QPointer<LoggingDevice>> devices;
};

DeviceListEntry row(const QString &serial, int status)
{
    DeviceListEntry entry;
    entry.serial = serial;
    entry.status = status;
    return entry;
}

} // namespace

class TestDeviceWindowTargeting : public QObject
{
    Q_OBJECT

    struct Rig
    {
        Rig()
        {
            roster.add({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("W")},
                       LinkCasting);
            roster.list.setNetworkInfo(QStringLiteral("W"), true, QStringLiteral("10.0.0.9"),
                                       QStringLiteral("5555"));
            a = manager.add(QStringLiteral("A"));
            b = manager.add(QStringLiteral("B"));
            group.setDeviceWindow(&window);
        }

        QStringList openedFrom(const QVector<DeviceListEntry> &rows, const QString &current,
                               CastingStep step)
        {
            QStringList opened;
            targeting.setRows([rows] { return rows.size(); },
                              [rows](int i) { return rows.value(i); });
            targeting.setCastingOpener([&opened](const QString &serial) { opened << serial; });
            if (step == CastingStep::Next)
                targeting.nextCastingDevice(current);
            else
                targeting.previousCastingDevice(current);
            return opened;
        }

        RecordingStore store;
        LoggingManage manager;
        TestRoster roster;
        GroupController group {&manager};
        VideoForm window;
        DeviceWindowTargeting targeting {&group, &roster.list, &manager};
        LoggingDevice *a = nullptr;
        LoggingDevice *b = nullptr;
    };

private Q_SLOTS:
    void rebindingDetachesTheOldPhoneFirst()
    {
        Rig rig;
        // A's wall card keeps its own binding through it all.
        VideoView card;
        card.setSerial(QStringLiteral("A"));
        card.bindDevice(rig.a);
        QVERIFY(card.isBoundTo(rig.a));

        rig.targeting.openDeviceWindow(QStringLiteral("A"));
        QCOMPARE(rig.window.serial(), QStringLiteral("A"));
        QCOMPARE(rig.a->userData(), static_cast<void *>(&rig.window));
        QVERIFY(rig.a->hasObserver(&rig.window));
        rig.manager.log.clear();

        rig.targeting.openDeviceWindow(QStringLiteral("B"));
        QCOMPARE(rig.manager.log,
                 (QStringList {"A unregister", "A userData null", "B userData", "B register",
                               "B refresh"}));
        QVERIFY(!rig.a->hasObserver(&rig.window));
        QCOMPARE(rig.a->userData(), nullptr);
        QVERIFY(rig.b->hasObserver(&rig.window));
        QCOMPARE(rig.b->userData(), static_cast<void *>(&rig.window));
        QVERIFY(card.isBoundTo(rig.a));
        QCOMPARE(rig.a->observerCount(), 1);
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.window.serial(), QStringLiteral("B"));
        QCOMPARE(rig.window.deviceIndexBadge()->text(), QStringLiteral("01"));
        QVERIFY(!rig.window.fpsLabel()->isVisible());
    }

    void openingTheShownPhoneOnlyBringsTheWindowUp()
    {
        Rig rig;
        rig.targeting.openDeviceWindow(QStringLiteral("B"));
        rig.window.showMinimized();
        rig.window.setDeviceIndex(QStringLiteral("77"));
        rig.manager.log.clear();
        const int refreshes = rig.b->frameRefreshRequests;

        rig.targeting.openDeviceWindow(QStringLiteral("B"));
        QVERIFY(!(rig.window.windowState() & Qt::WindowMinimized));
        QVERIFY(rig.window.isVisible());
        QCOMPARE(rig.window.deviceIndexBadge()->text(), QStringLiteral("01"));
        QCOMPARE(rig.manager.log, QStringList());
        QCOMPARE(rig.b->frameRefreshRequests, refreshes);
        QCOMPARE(rig.b->observerCount(), 1);
    }

    void titleBadgeAndLinkComeFromTheRoster()
    {
        Rig rig;
        rig.store.nickNames.insert(QStringLiteral("B"), QStringLiteral("Desk"));
        rig.targeting.openDeviceWindow(QStringLiteral("A"));
        QCOMPARE(rig.window.title(), QStringLiteral("Phone（A）"));
        QCOMPARE(rig.window.deviceIndexBadge()->text(), QStringLiteral("00"));
        rig.targeting.openDeviceWindow(QStringLiteral("B"));
        QCOMPARE(rig.window.title(), QStringLiteral("Desk（B）"));

        // A phone without a session is still shown, but nothing is registered anywhere.
        rig.manager.log.clear();
        rig.targeting.openDeviceWindow(QStringLiteral("W"));
        QCOMPARE(rig.manager.log, (QStringList {"B unregister", "B userData null"}));
        QCOMPARE(rig.window.serial(), QStringLiteral("W"));
        QCOMPARE(rig.window.title(), QStringLiteral("Phone（W）"));
        QCOMPARE(rig.window.deviceIndexBadge()->text(), QStringLiteral("02"));
        const QString globe = QString::fromUcs4(U"\U0001F310");
        QVERIFY(
            rig.window.findChild<QLabel *>(QStringLiteral("label_title"))->text().contains(globe));

        // An empty serial or a window that is gone: nothing.
        rig.manager.log.clear();
        rig.targeting.openDeviceWindow(QString());
        QCOMPARE(rig.window.serial(), QStringLiteral("W"));
        GroupController noWindow(&rig.manager);
        DeviceWindowTargeting alone(&noWindow, &rig.roster.list, &rig.manager);
        alone.openDeviceWindow(QStringLiteral("A"));
        QCOMPARE(rig.manager.log, QStringList());
    }

    void steppingPicksTheNearestCastingRow_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        // Rows: A casting, B online, C casting, D online, E casting.
        QTest::newRow("next skips online") << "A" << int(CastingStep::Next) << 2;
        QTest::newRow("previous skips online") << "E" << int(CastingStep::Previous) << 2;
        QTest::newRow("next from an online row") << "B" << int(CastingStep::Next) << 2;
        QTest::newRow("past the last") << "E" << int(CastingStep::Next) << -1;
        QTest::newRow("before the first") << "A" << int(CastingStep::Previous) << -1;
        QTest::newRow("hidden, next: the first") << "Z" << int(CastingStep::Next) << 0;
        QTest::newRow("hidden, previous: the last") << "Z" << int(CastingStep::Previous) << 4;
        QTest::newRow("empty serial") << "" << int(CastingStep::Next) << 0;
    }
    void steppingPicksTheNearestCastingRow()
    {
        QFETCH(QString, current);
        QFETCH(int, step);
        QFETCH(int, expected);
        const QVector<DeviceListEntry> rows = {row("A", Status::Casting), row("B", Status::Online),
                                               row("C", Status::Casting), row("D", Status::Online),
                                               row("E", Status::Casting)};
        QCOMPARE(castingStepRow(rows, current, CastingStep(step)), expected);
    }

    void stepsOpenThroughTheGateOrNotAtAll()
    {
        Rig rig;
        const QVector<DeviceListEntry> rows = {
            row("A", Status::Casting), row("X", Status::Connecting), row("B", Status::Casting)};
        QCOMPARE(rig.openedFrom(rows, "A", CastingStep::Next), QStringList {"B"});
        QCOMPARE(rig.openedFrom(rows, "B", CastingStep::Previous), QStringList {"A"});
        QCOMPARE(rig.openedFrom(rows, "B", CastingStep::Next), QStringList());
        QCOMPARE(rig.openedFrom({}, "B", CastingStep::Next), QStringList());

        // Without a gate, a step opens the row's phone itself.
        rig.targeting.setRows([rows] { return rows.size(); },
                              [rows](int i) { return rows.value(i); });
        rig.targeting.setCastingOpener(nullptr);
        rig.targeting.openDeviceWindow(QStringLiteral("A"));
        rig.targeting.nextCastingDevice(QStringLiteral("A"));
        QCOMPARE(rig.window.serial(), QStringLiteral("B"));
        QVERIFY(rig.b->hasObserver(&rig.window));
    }
};

QTEST_MAIN(TestDeviceWindowTargeting)
#include "tst_devicewindowtargeting.moc"
