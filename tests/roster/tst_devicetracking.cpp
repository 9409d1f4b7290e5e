#include "roster/adbdevicetracker.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/devicepoller.h"
#include "roster/rosterflags.h"

#include "tests/core/adb/standinadb.h"
#include "tests/views/messagecapture.h"

#include <QDateTime>
#include <QtTest>

namespace {

// Stands in for the wireless scan's signals.
class ScanStub : public QObject
{
    Q_OBJECT
signals:
    void deviceDiscovered(const QString &serial);
    void scanFinished(bool cancelled, int onlineDeviceCount);
};

// A stand-in adb whose "devices" runs log their start time and take 300 ms.
QString listingScript(const QString &timesPath)
{
    return QStringLiteral("case \"$1\" in devices) date +%s%3N >> '%1'; sleep 0.3;"
                          " echo 'List of devices attached' ;; esac")
        .arg(timesPath);
}

QList<qint64> times(const QString &path)
{
    QFile file(path);
    QList<qint64> values;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                values << line.trimmed().toLongLong();
        }
    }
    return values;
}

} // namespace

class TestDeviceTracking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.roster.debug=true"));
        MessageCapture::install();
    }
    void trackerStartsOnce();
    void trackerRetriesWithGrowingDelay();
    void trackerWithoutPathStaysSilent();
    void debouncedPollsCoalesce();
    void requestDuringListingRunsOnceAfterIt();
    void hungListingIsEnded();
};

void TestDeviceTracking::trackerStartsOnce()
{
    StandInAdb adb("exec sleep 30");
    AdbDeviceTracker tracker;
    tracker.setAdbPath(adb.program());
    tracker.start();
    tracker.start();
    QVERIFY(tracker.isProcessRunning());
    QTRY_COMPARE(adb.calls(), QStringList {"track-devices -l"});
    tracker.stop();
    QVERIFY(!tracker.isProcessRunning());
    QVERIFY(!tracker.retryTimer()->isActive());
}

void TestDeviceTracking::trackerRetriesWithGrowingDelay()
{
    StandInAdb adb("printf '0000'; sleep 0.2");
    AdbDeviceTracker tracker;
    const QString missing = adb.folder() + "/no-such-adb";
    tracker.setAdbPath(missing);
    QStringList logged;
    int changes = 0;
    tracker.setLogCallback([&logged](const QString &text) { logged << text; });
    tracker.setDevicesChangedCallback([&changes] { ++changes; });

    QTimer *retry = tracker.retryTimer();
    tracker.start();
    for (const int delayMs : {500, 1000, 2000, 4000, 8000}) {
        QCOMPARE(logged.size(), 1);
        QCOMPARE(logged.takeFirst(),
                 QString("Unable to start ADB device tracker; retrying in %1 ms").arg(delayMs));
        QVERIFY(retry->isActive());
        QCOMPARE(retry->interval(), delayMs);
        tracker.start(); // a retry is armed: nothing happens
        QVERIFY(logged.isEmpty());
        retry->start(0);
        QTRY_VERIFY(!logged.isEmpty());
    }
    QCOMPARE(logged.takeFirst(),
             QString("Unable to start ADB device tracker; retrying in 16000 ms"));

    // Output brings the delay back to the first step.
    tracker.setAdbPath(adb.program());
    retry->start(0);
    QTRY_COMPARE(changes, 1);
    QTRY_COMPARE(logged, QStringList {"ADB device tracker stopped; retrying in 500 ms"});

    // Stopped while a retry is armed: it never fires.
    QVERIFY(retry->isActive());
    const int calls = adb.calls().size();
    tracker.stop();
    QVERIFY(!retry->isActive());
    QTest::qWait(800);
    QCOMPARE(adb.calls().size(), calls);
    QCOMPARE(logged.size(), 1);
}

void TestDeviceTracking::trackerWithoutPathStaysSilent()
{
    AdbDeviceTracker tracker;
    tracker.setAdbPath("  ");
    QStringList logged;
    tracker.setLogCallback([&logged](const QString &text) { logged << text; });
    tracker.start();
    QVERIFY(!tracker.isProcessRunning());
    QVERIFY(!tracker.retryTimer()->isActive());
    QVERIFY(logged.isEmpty());
}

void TestDeviceTracking::debouncedPollsCoalesce()
{
    QTemporaryDir dir;
    const QString timesPath = dir.filePath("times.log");
    StandInAdb adb(listingScript(timesPath));
    DevicePoller poller;
    ScanStub scan;
    connect(&scan, &ScanStub::deviceDiscovered, &poller, &DevicePoller::onScanDeviceDiscovered);
    connect(&scan, &ScanStub::scanFinished, &poller, &DevicePoller::onScanFinished);
    QSignalSpy listings(&poller, &DevicePoller::deviceListText);

    // Three tracker outputs within 500 ms, a scan result 300 ms after the first.
    const qint64 firstMs = QDateTime::currentMSecsSinceEpoch();
    poller.scheduleDevicePoll(DevicePoller::trackerPollDelayMs);
    QTimer::singleShot(200, &poller,
                       [&poller] { poller.scheduleDevicePoll(DevicePoller::trackerPollDelayMs); });
    QTimer::singleShot(300, &scan, [&scan] { emit scan.deviceDiscovered("10.0.0.2:5555"); });
    QTimer::singleShot(500, &poller,
                       [&poller] { poller.scheduleDevicePoll(DevicePoller::trackerPollDelayMs); });
    QTRY_COMPARE_WITH_TIMEOUT(listings.count(), 1, 3000);
    QTest::qWait(800);
    const QList<qint64> started = times(timesPath);
    QCOMPARE(started.size(), 1);
    QVERIFY2(started.first() - firstMs >= 1000 && started.first() - firstMs <= 1500,
             qPrintable(QString::number(started.first() - firstMs)));
    QCOMPARE(listings.first().first().toString(), QString("List of devices attached"));
    QCOMPARE(adb.calls(), QStringList {"devices -l"});

    // A scan's end polls after 200 ms.
    const qint64 scanEndMs = QDateTime::currentMSecsSinceEpoch();
    emit scan.scanFinished(false, 1);
    QTRY_COMPARE(listings.count(), 2);
    QVERIFY(times(timesPath).last() - scanEndMs < 1000);
}

void TestDeviceTracking::requestDuringListingRunsOnceAfterIt()
{
    QTemporaryDir dir;
    const QString timesPath = dir.filePath("times.log");
    StandInAdb adb(listingScript(timesPath));
    DevicePoller poller;
    QSignalSpy listings(&poller, &DevicePoller::deviceListText);
    MessageCapture::clear();

    poller.pollAdbDevices();
    QVERIFY(poller.isListingInFlight());
    poller.pollAdbDevices(); // the periodic poll skips
    QCOMPARE(MessageCapture::count(QtDebugMsg, "wait for the end of the current command to run"),
             1);
    poller.scheduleDevicePoll(0);
    poller.scheduleDevicePoll(0);
    QTRY_COMPARE_WITH_TIMEOUT(listings.count(), 2, 3000);
    QTest::qWait(600);
    QCOMPARE(listings.count(), 2);
    const QList<qint64> started = times(timesPath);
    QCOMPARE(started.size(), 2);
    QVERIFY(started.at(1) - started.at(0) >= 300);
    QVERIFY(!poller.isListingInFlight());
}

void TestDeviceTracking::hungListingIsEnded()
{
    // The first two listings never answer (each leaves its process id in hung.N); the third
    // lists a phone.
    QTemporaryDir dir;
    StandInAdb adb(
        QStringLiteral("case \"$1\" in devices)"
                       " n=$(ls '%1' | grep -c hung);"
                       " if [ \"$n\" -lt 2 ]; then echo $$ > '%1/hung.'$n; exec sleep 600; fi;"
                       " printf 'List of devices attached\\nR1 device\\n' ;; esac")
            .arg(dir.path()));
    // Long enough for the stand-in to write its process id on a busy machine.
    constexpr int listingTimeoutMs = 2000;
    DevicePoller poller(nullptr, listingTimeoutMs);
    DeviceList list(dir.filePath("dlist.db"));
    RosterFlags flags;
    DeviceDiscovery discovery(&list, &flags, nullptr);
    connect(&poller, &DevicePoller::deviceListText, &discovery, &DeviceDiscovery::onDeviceListText);
    MessageCapture::clear();

    for (int hung = 0; hung < 2; ++hung) {
        if (hung == 0)
            poller.pollAdbDevices();
        else
            poller.scheduleDevicePoll(0); // a tracker event after the time-out runs normally
        const QString pidFile = dir.filePath(QString("hung.%1").arg(hung));
        QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString pid = QString::fromLatin1(file.readAll().trimmed());
        QTRY_VERIFY_WITH_TIMEOUT(!poller.isListingInFlight(), 10000);
        QTRY_VERIFY2(!QFile::exists("/proc/" + pid), "the hung adb is ended");
        QCOMPARE(poller.timedOutListings(), hung + 1);
    }
    // One warning for the hang, however many listings it takes.
    QCOMPARE(MessageCapture::count(QtWarningMsg,
                                   QString("adb devices -l did not answer within "
                                           "%1 ms; ending it")
                                       .arg(listingTimeoutMs)),
             1);
    QVERIFY(!list.contains("R1"));

    poller.pollAdbDevices();
    QTRY_COMPARE_WITH_TIMEOUT(list.linkStatus("R1"), int(LinkOnline), 5000);
    QCOMPARE(poller.timedOutListings(), 2);
    // The new phone's probes go on: they end, and their threads go, before the stand-in does.
    QTRY_VERIFY_WITH_TIMEOUT(discovery.queuedProbes() == 0 && discovery.probesInFlight() == 0,
                             10000);
    QTest::qWait(500);
}

QTEST_GUILESS_MAIN(TestDeviceTracking)
#include "tst_devicetracking.moc"
