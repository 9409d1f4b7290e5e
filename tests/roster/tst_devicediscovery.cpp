#include "core/session/idevicemanage.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/rosterflags.h"

#include "tests/core/adb/standinadb.h"
#include "tests/core/session/fakesession.h"
#include "tests/views/messagecapture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers the five probes for any serial; "$2" is the serial after "-s".
const char *probeAnswers = R"(case "$*" in
  *"getprop ro.serialno") echo "HW-$2" ;;
  *"ip -f inet addr show wlan0") printf '3: wlan0: <UP>\n    inet 10.1.2.3/24 brd 10.1.2.255\n' ;;
  *"ro.build.version.release") echo 13 ;;
  *"ro.build.version.sdk") echo 33 ;;
  *"pm list packages -3") printf 'package:com.a\r\npackage: com.b \n\n' ;;
esac)";

// Sessions by serial, for the link-state rules of a listing.
class FakeSessions : public lmc::IDeviceManage
{
public:
    bool connectDevice(lmc::SessionOptions) override { return false; }
    bool disconnectDevice(const QString &) override { return false; }
    void disconnectAllDevices() override { }
    void beginShutdown(int) override { }
    bool isShutdownFinished() override { return false; }
    QPointer<lmc::IDevice> device(const QString &serial) override { return map.value(serial); }
    const SessionMap &devices() override { return map; }

    void add(const QString &serial)
    {
        auto *session = new FakeSession;
        session->setParent(this);
        map.insert(serial, session);
    }

    SessionMap map;
};

struct Roster
{
    QTemporaryDir dir;
    DeviceList list {dir.filePath("dlist.db")};
    RosterFlags flags;
    FakeSessions sessions;
    DeviceDiscovery discovery {&list, &flags, &sessions};
    QSignalSpy reports {&discovery, &DeviceDiscovery::reportRequested};
    QSignalSpy probes {&discovery, &DeviceDiscovery::probeFinished};

    void seed(const QString &serial, int linkStatus)
    {
        list.addRecord(serial);
        list.setLinkStatus(serial, linkStatus);
    }
    DeviceRecord record(const QString &serial)
    {
        QMutexLocker locker(&list.mutex());
        return list.record(serial);
    }
    QStringList reported() const
    {
        QStringList serials;
        for (const QList<QVariant> &call : reports)
            serials << call.at(0).toString();
        serials.sort();
        return serials;
    }
    bool idle() const { return discovery.probesInFlight() == 0 && discovery.queuedProbes() == 0; }
    QByteArray fileText() const
    {
        QFile file(list.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

class TestDeviceDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MessageCapture::install(); }
    void init() { MessageCapture::clear(); }
    void listingAddsProbesAndTurnsOffline();
    void sessionsHoldTheirPhones();
    void probesRunTwoAtATimeInOrder();
    void failedAnswersStoreNothing();
    void emptyPackageListIsAnAnswer();
    void closingDropsListings();
};

void TestDeviceDiscovery::listingAddsProbesAndTurnsOffline()
{
    StandInAdb adb(probeAnswers);
    Roster r;
    r.seed("U1", LinkOnline);
    const QString listing = "List of devices attached\r\n"
                            "R1             device usb:1-1 model:M transport_id:7\r\n"
                            "192.168.1.20:5555 device transport_id:x\n"
                            "[::1]:5555     device\n"
                            "U1             unauthorized transport_id:3\n"
                            "N1             no permissions (user in plugdev group)\n";
    r.discovery.onDeviceListText(listing);
    QCOMPARE(r.discovery.lastListedSerials(),
             (QStringList {"R1", "192.168.1.20:5555", "[::1]:5555"}));
    QVERIFY(r.flags.takeReloadRequest());
    QVERIFY(r.flags.groupComboDirty());
    QVERIFY(!r.list.contains("N1"));
    QCOMPARE(r.record("U1").linkStatus, int(LinkOffline));
    QCOMPARE(r.record("R1").linkStatus, int(LinkOnline));
    QCOMPARE(r.record("R1").transportId, QString("7"));
    QCOMPARE(r.record("R1").isWiFi, false);
    const DeviceRecord network = r.record("192.168.1.20:5555");
    QVERIFY(network.isWiFi);
    QCOMPARE(network.ip, QString("192.168.1.20"));
    QCOMPARE(network.port, QString("5555"));
    QCOMPARE(network.transportId, QString());
    QCOMPARE(r.record("[::1]:5555").ip, QString("::1"));
    QVERIFY(r.record("[::1]:5555").isWiFi);

    QTRY_VERIFY_WITH_TIMEOUT(r.idle(), 10000);
    QCOMPARE(r.probes.count(), 7);
    const DeviceRecord usb = r.record("R1");
    QCOMPARE(usb.serialReal, QString("HW-R1"));
    QCOMPARE(usb.ip, QString("10.1.2.3"));
    QCOMPARE(r.record("[::1]:5555").serialReal, QString("HW-[::1]:5555"));
    QCOMPARE(r.discovery.releaseBySerial().value("R1"), QString("13"));
    QCOMPARE(r.discovery.sdkBySerial().value("R1"), 33);
    const QJsonArray packages = r.discovery.packagesBySerial().value("R1");
    QCOMPARE(packages.size(), 2);
    QCOMPARE(packages.at(1).toObject().value("package_name").toString(), QString("com.b"));
    QCOMPARE(packages.at(1).toObject().value("name").toString(), QString("com.b"));
    QVERIFY(!r.discovery.releaseBySerial().contains("192.168.1.20:5555"));
    // Each stored answer but the Wi-Fi address, and the phone that went offline.
    QCOMPARE(r.reported(),
             (QStringList {"192.168.1.20:5555", "R1", "R1", "R1", "R1", "U1", "[::1]:5555"}));
    // The stored answers reach the file with the save that follows them.
    QTRY_VERIFY(!r.discovery.isRecordSaveArmed());
    const QByteArray stored = r.fileText();
    QVERIFY(stored.contains("\"serialReal\": \"HW-R1\""));
    QVERIFY(stored.contains("\"ip\": \"10.1.2.3\""));
    QVERIFY(stored.contains("\"serialReal\": \"HW-[::1]:5555\""));

    // The same listing again: nothing new, no probes, each warning still once.
    const int calls = adb.calls().size();
    r.reports.clear();
    r.discovery.onDeviceListText(listing);
    QVERIFY(!r.flags.takeReloadRequest());
    QTest::qWait(100);
    QCOMPARE(adb.calls().size(), calls);
    QCOMPARE(r.reports.count(), 0);
    QCOMPARE(MessageCapture::count(QtWarningMsg, "unauthorized; allow USB debugging on it: U1"), 1);
    QCOMPARE(MessageCapture::count(QtWarningMsg,
                                   "no permission to open the phone; check its "
                                   "udev rules: N1"),
             1);

    // Back from offline: probed again.
    r.discovery.applyAdbDeviceList({"R1 offline"});
    QCOMPARE(r.record("R1").linkStatus, int(LinkOffline));
    QCOMPARE(r.record("R1").transportId, QString("0"));
    r.discovery.applyAdbDeviceList({"R1 device transport_id:8"});
    QCOMPARE(r.record("R1").transportId, QString("8"));
    QTRY_VERIFY_WITH_TIMEOUT(r.idle(), 10000);
    QCOMPARE(adb.calls().size(), calls + 5);
}

void TestDeviceDiscovery::sessionsHoldTheirPhones()
{
    StandInAdb adb(probeAnswers);
    Roster r;
    r.seed("C1", LinkCasting);
    r.seed("C2", LinkCasting);
    r.seed("C3", LinkConnecting);
    r.seed("C4", LinkCasting);
    r.seed("C5", LinkConnecting);
    r.sessions.add("C1");
    r.sessions.add("C3");
    QSignalSpy states(&r.discovery, &DeviceDiscovery::linkStateChanged);
    r.discovery.applyAdbDeviceList({"C4 device", "C5 device"});
    QCOMPARE(r.record("C1").linkStatus, int(LinkCasting)); // session, unlisted
    QCOMPARE(r.record("C2").linkStatus, int(LinkOffline)); // no session, unlisted
    QCOMPARE(r.record("C3").linkStatus, int(LinkConnecting));
    QCOMPARE(r.record("C4").linkStatus, int(LinkOnline)); // session gone, listed
    QCOMPARE(r.record("C5").linkStatus, int(LinkConnecting)); // a queued cast start
    QCOMPARE(states.count(), 2);
    QCOMPARE(r.reported(), QStringList {"C2"});
    QTest::qWait(100);
    QCOMPARE(adb.calls(), QStringList()); // no probes for known phones
}

void TestDeviceDiscovery::probesRunTwoAtATimeInOrder()
{
    StandInAdb adb("sleep 0.2");
    Roster r;
    QStringList listing;
    for (int i = 0; i < 10; ++i)
        listing << QString("P%1 device").arg(i);
    r.discovery.applyAdbDeviceList(listing);
    QCOMPARE(r.discovery.probesInFlight(), 2);
    QCOMPARE(r.discovery.queuedProbes(), 48);
    QTRY_VERIFY_WITH_TIMEOUT(r.idle(), 30000);
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        for (int tag = 0; tag <= 4; ++tag)
            expected << (QStringList {"-s", QString("P%1").arg(i)}
                         + DeviceDiscovery::probeArguments(tag))
                            .join(' ');
    }
    // Two at a time, so the starts may swap within a pair at most.
    const QStringList calls = adb.calls();
    QCOMPARE(calls.size(), expected.size());
    for (int i = 0; i < calls.size(); ++i)
        QVERIFY2(expected.mid(qMax(0, i - 1), 3).contains(calls.at(i)), qPrintable(calls.at(i)));
}

void TestDeviceDiscovery::failedAnswersStoreNothing()
{
    StandInAdb adb(R"(case "$*" in
  *"getprop ro.serialno") echo "error: closed" >&2; exit 1 ;;
  *"ip -f inet addr show wlan0") echo 'Device "wlan0" does not exist.' ;;
  *"ro.build.version.release") echo ;;
  *"ro.build.version.sdk") echo abc ;;
  *"pm list packages -3") echo "Error: java.lang.SecurityException" ;;
esac)");
    Roster r;
    r.seed("F1", LinkOffline);
    {
        QFile file(r.list.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"([{"serial":"F1","serialReal":"OLD","ip":"10.0.0.5","isWiFi":false}])");
    }
    r.list.load();
    r.discovery.applyAdbDeviceList({"F1 device"});
    QTRY_VERIFY_WITH_TIMEOUT(r.idle(), 10000);
    QCOMPARE(r.probes.count(), 5);
    QStringList outcomes;
    for (const QList<QVariant> &call : qAsConst(r.probes))
        outcomes << QString("%1=%2").arg(call.at(1).toInt()).arg(call.at(2).toBool());
    outcomes.sort();
    // Only the Wi-Fi answer counts: it clears the address.
    QCOMPARE(outcomes, (QStringList {"0=0", "1=1", "2=0", "3=0", "4=0"}));
    QCOMPARE(r.record("F1").serialReal, QString("OLD"));
    QCOMPARE(r.record("F1").ip, QString());
    QVERIFY(r.discovery.releaseBySerial().isEmpty());
    QVERIFY(r.discovery.sdkBySerial().isEmpty());
    QVERIFY(r.discovery.packagesBySerial().isEmpty());
    QCOMPARE(r.reports.count(), 0);
}

void TestDeviceDiscovery::emptyPackageListIsAnAnswer()
{
    // A phone without apps of the user's: pm lists nothing (blank lines at most).
    StandInAdb adb(R"(case "$*" in
  *"-s E1 shell pm list packages -3") ;;
  *"-s E2 shell pm list packages -3") printf '\n\n' ;;
esac)");
    Roster r;
    for (const QString serial : {"E1", "E2"}) {
        r.discovery.queueAdbQuery(serial, DeviceDiscovery::probeArguments(4), 4);
        QTRY_VERIFY_WITH_TIMEOUT(r.idle(), 10000);
        QCOMPARE(r.probes.count(), 1);
        QCOMPARE(r.probes.takeFirst().at(2).toBool(), true);
        QVERIFY(r.discovery.packagesBySerial().contains(serial));
        QVERIFY(r.discovery.packagesBySerial().value(serial).isEmpty());
        QCOMPARE(r.reports.count(), 1);
        r.reports.clear();
    }
}

void TestDeviceDiscovery::closingDropsListings()
{
    StandInAdb adb(probeAnswers);
    Roster r;
    r.flags.setClosing();
    r.discovery.applyAdbDeviceList({"R1 device"});
    r.discovery.queueAdbQuery("R1", DeviceDiscovery::probeArguments(0), 0);
    QVERIFY(!r.list.contains("R1"));
    QCOMPARE(r.discovery.queuedProbes(), 0);
    QVERIFY(!r.flags.takeReloadRequest());
}

QTEST_GUILESS_MAIN(TestDeviceDiscovery)
#include "tst_devicediscovery.moc"
