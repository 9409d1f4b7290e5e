// The roster against fake phones on a real adb server, with every adb run of the code under test
// going through a logging wrapper.
#include "core/session/settingsstore.h"
#include "roster/adbdevicetracker.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/devicepoller.h"
#include "roster/rosterflags.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include "adblistingcapture.h"

#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int rosterWaitMs = 5000;
// Long enough for a debounced listing to see the phone gone.
constexpr int refuseReconnectMs = 4000;

// One adb run the wrapper logged.
struct AdbRun
{
    qint64 pid = 0;
    qint64 ppid = 0;
    qint64 startMs = 0;
    qint64 endMs = -1; // -1: still running, or killed
    QStringList args;
};

// The configured adb is the logging wrapper in front of Debian's adb.
class LoggingAdb : public lmc::SettingsStore
{
public:
    LoggingAdb()
    {
        logPath = dir.filePath("adb-runs.log");
        qputenv("VANTU_ADB_LOG", logPath.toLocal8Bit());
        qputenv("VANTU_REAL_ADB", QStandardPaths::findExecutable("adb").toLocal8Bit());
        lmc::installSettingsStore(this);
    }
    ~LoggingAdb() override { lmc::installSettingsStore(nullptr); }

    QString configuredAdbPath() const override { return VANTU_LOGGING_ADB_PROGRAM; }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }

    QList<AdbRun> runs() const
    {
        QList<AdbRun> list;
        QHash<qint64, int> byPid;
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return list;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            const qint64 pid = entry.value("pid").toVariant().toLongLong();
            if (entry.value("event") == "start") {
                AdbRun run;
                run.pid = pid;
                run.ppid = entry.value("ppid").toVariant().toLongLong();
                run.startMs = entry.value("startMs").toVariant().toLongLong();
                for (const QJsonValue &arg : entry.value("args").toArray())
                    run.args << arg.toString();
                byPid.insert(pid, list.size());
                list << run;
            } else if (entry.value("event") == "end" && byPid.contains(pid)) {
                list[byPid.value(pid)].endMs = entry.value("endMs").toVariant().toLongLong();
            }
        }
        return list;
    }

    QList<AdbRun> runsOf(const QStringList &args) const
    {
        QList<AdbRun> found;
        for (const AdbRun &run : runs()) {
            if (run.args == args)
                found << run;
        }
        return found;
    }

private:
    QTemporaryDir dir;
    QString logPath;
};

// The main window's roster objects, wired as the program wires them.
struct Roster
{
    explicit Roster(int probeTimeoutMs = DeviceDiscovery::defaultProbeTimeoutMs)
        : discovery(&list, &flags, nullptr, nullptr, probeTimeoutMs)
    {
        tracker.setDevicesChangedCallback(
            [this] { poller.scheduleDevicePoll(DevicePoller::trackerPollDelayMs); });
        tracker.setLogCallback([this](const QString &text) { trackerLog << text; });
        QObject::connect(&poller, &DevicePoller::deviceListText, &discovery,
                         &DeviceDiscovery::onDeviceListText);
    }

    int linkStatus(const QString &serial) const { return list.linkStatus(serial); }
    DeviceRecord record(const QString &serial) const
    {
        QMutexLocker locker(&list.mutex());
        return list.record(serial);
    }
    bool probesIdle() const
    {
        return discovery.probesInFlight() == 0 && discovery.queuedProbes() == 0;
    }

    QTemporaryDir dir;
    DeviceList list {dir.filePath("dlist.db")};
    RosterFlags flags;
    DeviceDiscovery discovery;
    DevicePoller poller;
    AdbDeviceTracker tracker;
    QStringList trackerLog;
    QSignalSpy probes {&discovery, &DeviceDiscovery::probeFinished};
    QSignalSpy reports {&discovery, &DeviceDiscovery::reportRequested};
};

// Asks the adb server to attach the phone on the port the way it attaches an emulator:
// "emulator-<port - 1>".
bool attachEmulator(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, 5037);
    if (!socket.waitForConnected(5000))
        return false;
    const QByteArray request = "host:emulator:" + QByteArray::number(port);
    socket.write(QByteArray::number(request.size(), 16).rightJustified(4, '0') + request);
    socket.waitForBytesWritten(5000);
    // The server answers nothing and closes once it has attached the phone.
    socket.waitForDisconnected(5000);
    return true;
}

bool adbLists(const QString &serial, const QString &state)
{
    const FakePhoneFleet::AdbResult result = FakePhoneFleet::runAdb({"devices"});
    for (const QByteArray &line : result.out.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == serial.toUtf8() && words[1] == state.toUtf8())
            return true;
    }
    return false;
}

QString getprop(const QString &serial, const QString &name)
{
    return QString::fromUtf8(FakePhoneFleet::runAdb({"-s", serial, "shell", "getprop", name}).out)
        .trimmed();
}

QStringList withSerial(const QString &serial, const QStringList &args)
{
    return QStringList {"-s", serial} + args;
}

int maxConcurrent(const QList<AdbRun> &runs)
{
    int most = 0;
    for (const AdbRun &run : runs) {
        int overlapping = 0;
        for (const AdbRun &other : runs) {
            const qint64 otherEnd =
                other.endMs < 0 ? std::numeric_limits<qint64>::max() : other.endMs;
            if (other.startMs <= run.startMs && run.startMs < otherEnd)
                ++overlapping;
        }
        most = std::max(most, overlapping);
    }
    return most;
}

FakePhoneFleet::Options unattached(const QStringList &faults = {})
{
    FakePhoneFleet::Options options;
    options.connectPhones = false;
    options.initialFaults = faults;
    return options;
}

int probeCount(const QSignalSpy &spy, const QString &serial, int tag, bool ok)
{
    int count = 0;
    for (const QList<QVariant> &call : spy) {
        if (call.at(0).toString() == serial && call.at(1).toInt() == tag
            && call.at(2).toBool() == ok)
            ++count;
    }
    return count;
}

} // namespace

class TestRosterPhones : public QObject
{
    Q_OBJECT

private slots:
    void phonesAttachedAfterStartJoinTheRoster();
    void fourModesListingAndDetach();
    void probeFaults();
    void trackerRelaunchesAfterKillServer();
    void probedSerialIsInTheFileAtShutdown();
};

void TestRosterPhones::phonesAttachedAfterStartJoinTheRoster()
{
    LoggingAdb adb;
    FakePhoneFleet fleet;
    QVERIFY2(fleet.start({"port=7001,third_party_packages=3", ""}, unattached()),
             qPrintable(fleet.errorString()));
    Roster roster;
    roster.tracker.start();
    QTest::qWait(300);

    const QString emulator = "emulator-7000";
    const QString network = fleet.serial(1);
    QVERIFY(attachEmulator(7001));
    QVERIFY(FakePhoneFleet::runAdb({"connect", network}).out.contains("connected to"));
    QTRY_VERIFY_WITH_TIMEOUT(roster.linkStatus(emulator) == LinkOnline
                                 && roster.linkStatus(network) == LinkOnline,
                             rosterWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(roster.probesIdle() && roster.probes.count() == 6, 10000);

    const DeviceRecord usb = roster.record(emulator);
    QCOMPARE(usb.serialReal, getprop(emulator, "ro.serialno"));
    QVERIFY(!usb.serialReal.isEmpty());
    QVERIFY(!usb.isWiFi);
    const DeviceRecord wifi = roster.record(network);
    QCOMPARE(wifi.serialReal, getprop(network, "ro.serialno"));
    QVERIFY(wifi.isWiFi);
    QCOMPARE(wifi.ip, QString("127.0.0.1"));
    QCOMPARE(wifi.port, QString::number(fleet.port(1)));
    QCOMPARE(roster.discovery.releaseBySerial().value(emulator), QString("13"));
    QCOMPARE(roster.discovery.sdkBySerial().value(emulator), 33);
    const QJsonArray packages = roster.discovery.packagesBySerial().value(emulator);
    QCOMPARE(packages.size(), 3);
    QCOMPARE(packages.at(2).toObject().value("name").toString(), QString("com.fake.app2"));
    QVERIFY(!roster.discovery.packagesBySerial().contains(network));
    QFile file(roster.list.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(stored.contains(emulator.toUtf8()) && stored.contains(network.toUtf8()));

    // Every run of the code under test, as the wrapper saw it.
    const QList<AdbRun> runs = adb.runs();
    QCOMPARE(adb.runsOf({"track-devices", "-l"}).size(), 1);
    const QList<AdbRun> listings = adb.runsOf({"devices", "-l"});
    QVERIFY(!listings.isEmpty());
    for (int i = 1; i < listings.size(); ++i)
        QVERIFY2(listings.at(i).startMs - listings.at(i - 1).startMs >= 950,
                 "one listing per burst of tracker output");
    QList<AdbRun> probes;
    QList<QStringList> probed;
    for (const AdbRun &run : runs) {
        if (run.args.contains("shell")) {
            probes << run;
            probed << run.args;
        }
        QCOMPARE(run.ppid, qint64(QCoreApplication::applicationPid()));
    }
    QList<QStringList> expected;
    for (int tag = DeviceDiscovery::ProbeSerialNo; tag <= DeviceDiscovery::ProbePackages; ++tag)
        expected << withSerial(emulator, DeviceDiscovery::probeArguments(tag));
    expected << withSerial(network, DeviceDiscovery::probeArguments(0));
    std::sort(probed.begin(), probed.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(probed, expected);
    QVERIFY(maxConcurrent(probes) <= DeviceDiscovery::maxProbesInFlight);
    roster.tracker.stop();
}

void TestRosterPhones::fourModesListingAndDetach()
{
    LoggingAdb adb;
    FakePhoneFleet fleet;
    const QString spec = "product=pp,model=My_Model,device=dd,port=%1";
    QVERIFY2(fleet.start({spec.arg(7001), spec.arg(7003), spec.arg(7005), spec.arg(7007)},
                         unattached({"1:handshake=unauthorized", "2:handshake=offline"})),
             qPrintable(fleet.errorString()));
    const QStringList emulators {"emulator-7000", "emulator-7002", "emulator-7004"};
    const QStringList states {"device", "unauthorized", "offline"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(attachEmulator(7001 + 2 * i));
        QTRY_VERIFY_WITH_TIMEOUT(adbLists(emulators.at(i), states.at(i)), 5000);
    }
    QVERIFY(FakePhoneFleet::runAdb({"connect", "127.0.0.1:7007"}).out.contains("connected to"));
    QTRY_COMPARE_WITH_TIMEOUT(FakePhoneFleet::runAdb({"devices", "-l"}).out,
                              capturedFourModeListing(), 5000);

    // A known phone that turns up unauthorized goes offline; the offline one is not added.
    Roster roster;
    roster.list.addRecord("emulator-7002");
    roster.list.setLinkStatus("emulator-7002", LinkOnline);
    roster.tracker.start();
    QTRY_VERIFY_WITH_TIMEOUT(roster.linkStatus("emulator-7000") == LinkOnline
                                 && roster.linkStatus("127.0.0.1:7007") == LinkOnline,
                             rosterWaitMs);
    QCOMPARE(roster.linkStatus("emulator-7002"), int(LinkOffline));
    QVERIFY(!roster.list.contains("emulator-7004"));
    QTRY_VERIFY_WITH_TIMEOUT(roster.probesIdle(), 10000);
    const QStringList serialProbe = withSerial("emulator-7000", DeviceDiscovery::probeArguments(0));
    QCOMPARE(adb.runsOf(serialProbe).size(), 1);

    // Detached (the phone refuses the server's reconnections for a while): offline at the next
    // debounced listing; attached again: probed again.
    QElapsedTimer detached;
    detached.start();
    QVERIFY(fleet.trigger(0, FakePhoneAction::Disconnect, QString::number(refuseReconnectMs)));
    QTRY_COMPARE_WITH_TIMEOUT(roster.linkStatus("emulator-7000"), int(LinkOffline), rosterWaitMs);
    QVERIFY(detached.elapsed() < refuseReconnectMs);
    QCOMPARE(roster.record("emulator-7000").transportId, QString("0"));
    QTest::qWait(int(std::max<qint64>(0, refuseReconnectMs - detached.elapsed())));
    QVERIFY(attachEmulator(7001)); // unless the server has reconnected by itself
    QTRY_COMPARE_WITH_TIMEOUT(roster.linkStatus("emulator-7000"), int(LinkOnline), rosterWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(adb.runsOf(serialProbe).size(), 2, 10000);
    roster.tracker.stop();
}

void TestRosterPhones::probeFaults()
{
    LoggingAdb adb;
    FakePhoneFleet fleet;
    QVERIFY2(fleet.start({"port=7001,third_party_packages=5000"}, unattached()),
             qPrintable(fleet.errorString()));
    const QString serial = "emulator-7000";
    QVERIFY(attachEmulator(7001));
    QTRY_VERIFY_WITH_TIMEOUT(adbLists(serial, "device"), 5000);

    Roster roster;
    roster.poller.pollAdbDevices();
    QTRY_VERIFY_WITH_TIMEOUT(roster.probes.count() == 5 && roster.probesIdle(), 20000);
    const QJsonArray packages = roster.discovery.packagesBySerial().value(serial);
    QCOMPARE(packages.size(), 5000);
    for (const QJsonValue &package : packages)
        QVERIFY(!package.toObject().value("package_name").toString().contains("package:"));
    const QString serialReal = roster.record(serial).serialReal;
    QVERIFY(!serialReal.isEmpty());

    // A refused serial probe and a failing pm store nothing and ask no report.
    QVERIFY(fleet.setFault(0, FakePhoneFault::RefuseShell, "getprop ro.serialno"));
    QVERIFY(fleet.setFault(0, FakePhoneFault::FailShell, "pm"));
    roster.probes.clear();
    roster.reports.clear();
    roster.discovery.findNewDevice(serial);
    QTRY_VERIFY_WITH_TIMEOUT(roster.probes.count() == 5 && roster.probesIdle(), 20000);
    QCOMPARE(probeCount(roster.probes, serial, DeviceDiscovery::ProbeSerialNo, false), 1);
    QCOMPARE(probeCount(roster.probes, serial, DeviceDiscovery::ProbePackages, false), 1);
    QCOMPARE(roster.record(serial).serialReal, serialReal);
    QCOMPARE(roster.discovery.packagesBySerial().value(serial).size(), 5000);
    QCOMPARE(roster.reports.count(), 2); // release and SDK

    // A pm that never answers is killed at the probe time-out while the other probes go on.
    QVERIFY(fleet.setFault(0, FakePhoneFault::FailShell, ""));
    QVERIFY(fleet.setFault(0, FakePhoneFault::SilentShell, "pm"));
    DeviceDiscovery quick(&roster.list, &roster.flags, nullptr, nullptr, 1000);
    QStringList finished;
    QElapsedTimer clock;
    connect(&quick, &DeviceDiscovery::probeFinished, this, [&](const QString &, int tag, bool ok) {
        finished << QString("%1 %2").arg(tag).arg(ok ? "ok" : "failed");
        if (tag == DeviceDiscovery::ProbePackages)
            QVERIFY(clock.elapsed() >= 900);
    });
    clock.start();
    quick.queueAdbQuery(serial, DeviceDiscovery::probeArguments(DeviceDiscovery::ProbePackages),
                        DeviceDiscovery::ProbePackages);
    for (int tag = DeviceDiscovery::ProbeWlanAddress; tag <= DeviceDiscovery::ProbeSdk; ++tag)
        quick.queueAdbQuery(serial, DeviceDiscovery::probeArguments(tag), tag);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 10000);
    QCOMPARE(finished.last(), QString("4 failed"));
    QVERIFY(finished.mid(0, 3).join(',').count("ok") == 3);
}

void TestRosterPhones::trackerRelaunchesAfterKillServer()
{
    LoggingAdb adb;
    FakePhoneFleet fleet;
    QVERIFY2(fleet.start({"port=7001"}, unattached()), qPrintable(fleet.errorString()));
    Roster roster;
    roster.tracker.start();
    QTest::qWait(300);
    QVERIFY(attachEmulator(7001));
    QTRY_COMPARE_WITH_TIMEOUT(roster.linkStatus("emulator-7000"), int(LinkOnline), rosterWaitMs);

    QVERIFY(FakePhoneFleet::runAdb({"kill-server"}).finished);
    QTRY_VERIFY_WITH_TIMEOUT(
        roster.trackerLog.contains("ADB device tracker stopped; retrying in 500 ms"), 5000);
    // The relaunched tracker starts a new server, which knows no phone.
    QTRY_COMPARE_WITH_TIMEOUT(adb.runsOf({"track-devices", "-l"}).size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(roster.linkStatus("emulator-7000"), int(LinkOffline), rosterWaitMs);
    QVERIFY(roster.tracker.isProcessRunning());
    QCOMPARE(roster.trackerLog.size(), 1);

    QVERIFY(attachEmulator(7001));
    QTRY_COMPARE_WITH_TIMEOUT(roster.linkStatus("emulator-7000"), int(LinkOnline), rosterWaitMs);
    roster.tracker.stop();
    QVERIFY(!roster.tracker.isProcessRunning());
}

void TestRosterPhones::probedSerialIsInTheFileAtShutdown()
{
    LoggingAdb adb;
    FakePhoneFleet fleet;
    QVERIFY2(fleet.start({"serialno=NETFAKE02"}, unattached()), qPrintable(fleet.errorString()));
    const QString network = fleet.serial(0);
    QVERIFY(FakePhoneFleet::runAdb({"connect", network}).out.contains("connected to"));

    Roster roster;
    roster.poller.pollAdbDevices();
    QTRY_COMPARE_WITH_TIMEOUT(probeCount(roster.probes, network, 0, true), 1, 10000);
    QCOMPARE(roster.record(network).serialReal, QString("NETFAKE02"));
    // The shutdown's steps, at once: no later change was saved.
    roster.flags.setClosing();
    roster.list.saveIfPending();
    QFile file(roster.list.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains("\"serialReal\": \"NETFAKE02\""), "the probed serial is kept");
}

QTEST_GUILESS_MAIN(TestRosterPhones)
#include "tst_roster_phones.moc"
