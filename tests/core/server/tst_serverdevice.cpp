// Starts of the device server on fake phones through Debian's real adb server: reverse and
// forward tunnels, the launch command, the device header, the phone's device messages, the
// automatic restart, and stops during each wait.

#include "logwatch.h"
#include "serverrun.h"

#include "core/control/devicemsg.h"
#include "core/server/server.h"
#include "core/stream/demuxer.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using lmc::Server;
using lmc::ServerLaunchOptions;

namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr int kAdbTimeoutMs = 10000;
const QString kServerPath = QStringLiteral("/data/local/tmp/scrcpy-server.jar");

// The lines of an adb listing that name the serial.
QStringList listingFor(const QStringList &args, const QString &serial)
{
    const FakePhoneFleet::AdbResult result = FakePhoneFleet::runAdb(args, kAdbTimeoutMs);
    QStringList lines;
    for (const QByteArray &line : result.out.split('\n')) {
        if (line.contains(serial.toUtf8()))
            lines << QString::fromUtf8(line.trimmed());
    }
    return lines;
}

QStringList reverseTunnels(const QString &serial)
{
    // A reverse listing names the phone's side only: list that phone's rules.
    const FakePhoneFleet::AdbResult result =
        FakePhoneFleet::runAdb({"-s", serial, "reverse", "--list"}, kAdbTimeoutMs);
    return QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList forwardTunnels(const QString &serial)
{
    return listingFor({"forward", "--list"}, serial);
}

} // namespace

class TestServerDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void reverseStart();
    void forwardStart_data();
    void forwardStart();
    void codecSettings();
    void deviceMessages_data();
    void deviceMessages();
    void forwardAttemptsAndRestart();
    void stopDuringWait_data();
    void stopDuringWait();

private:
    ServerLaunchOptions options(int phone, int scid, bool reverse = true) const;
    int launchCount(int phone) const { return fleet.launches(phone).size(); }

    FakePhoneFleet fleet;
    QTemporaryDir dir;
    QString serverFile;
    QByteArray serverBytes;
};

void TestServerDevice::initTestCase()
{
    QVERIFY(dir.isValid());
    serverFile = dir.filePath(QStringLiteral("scrcpy-server"));
    QVERIFY(FakePhoneFleet::writeStandInServer(serverFile));
    QFile file(serverFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    serverBytes = file.readAll();
    QVERIFY(!serverBytes.isEmpty());
    QVERIFY2(fleet.start(3), qPrintable(fleet.errorString()));
}

void TestServerDevice::cleanupTestCase()
{
    fleet.stop();
}

void TestServerDevice::init()
{
    for (int phone = 0; phone < fleet.count(); ++phone) {
        for (const QString &fault : {FakePhoneFault::RefuseReverse, FakePhoneFault::NeverConnect,
                                     FakePhoneFault::HeaderDelayMs})
            QVERIFY(fleet.setFault(phone, fault, QStringLiteral("0")));
    }
}

ServerLaunchOptions TestServerDevice::options(int phone, int scid, bool reverse) const
{
    lmc::SessionOptions session;
    session.serial = fleet.serial(phone);
    session.serverLocalPath = serverFile;
    session.scid = scid;
    session.reverseConnect = reverse;
    return ServerLaunchOptions::fromSessionOptions(session);
}

void TestServerDevice::reverseStart()
{
    const int phone = 0;
    const QString serial = fleet.serial(phone);
    const int launchesBefore = launchCount(phone);
    ServerRun run;
    QVERIFY(run.start(options(phone, 0xabcd)));
    QTRY_COMPARE_WITH_TIMEOUT(run.started.size(), 1, kStartTimeoutMs);
    QVERIFY(run.succeeded());

    // The server file arrived as it is, with the mode the native client sends.
    QFile pushed(fleet.localPath(phone, kServerPath));
    QVERIFY(pushed.open(QIODevice::ReadOnly));
    QCOMPARE(pushed.readAll(), serverBytes);
    QCOMPARE(fleet.pushes(phone).last().value("mode").toInt(), 420);

    // Exactly the launch command of a default session with session id 0xabcd.
    const QString command =
        "CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / com.genymobile.scrcpy.Server "
        "2.4 video_bit_rate=2000000 log_level=debug max_size=720 audio=false scid=0000abcd";
    QVERIFY2(fleet.shellCommands(phone).contains(command),
             qPrintable(fleet.shellCommands(phone).join('\n')));
    QCOMPARE(launchCount(phone), launchesBefore + 1);
    const QJsonObject launch = fleet.launches(phone).last();
    QCOMPARE(launch.value("mode").toString(), QStringLiteral("reverse"));
    QCOMPARE(launch.value("socketName").toString(), QStringLiteral("scrcpy_0000abcd"));
    QVERIFY(launch.value("unknownOptions").toArray().isEmpty());
    QVERIFY(launch.value("ok").toBool());

    // The header: the phone's model and the size the phone announced.
    QCOMPARE(run.deviceName(), QStringLiteral("Fake Phone 1"));
    QCOMPARE(run.frameSize(), QSize(launch.value("width").toInt(), launch.value("height").toInt()));

    // The reverse rule pointed at the listener's own port, not the default one.
    const quint16 port = run.server->params().localPort;
    QVERIFY(port != lmc::SessionOptions::kDefaultLocalPort);
    bool ruled = false;
    for (const QJsonObject &entry : fleet.log(phone, "services.log"))
        ruled |= entry.value("service").toString().contains(
            QStringLiteral("localabstract:scrcpy_0000abcd;tcp:%1").arg(port));
    QVERIFY(ruled);
    // Once both sockets are up, the rule is gone again.
    QTRY_VERIFY_WITH_TIMEOUT(reverseTunnels(serial).isEmpty(), kAdbTimeoutMs);
    QVERIFY(forwardTunnels(serial).isEmpty());

    // The video socket carries the stream into a demuxer.
    lmc::Demuxer demuxer;
    std::atomic<int> packets {0};
    connect(
        &demuxer, &lmc::Demuxer::getFrame, this, [&packets](AVPacket *) { ++packets; },
        Qt::DirectConnection);
    run.startDemuxer(&demuxer, run.frameSize());
    QTRY_VERIFY_WITH_TIMEOUT(packets.load() >= 3, kStartTimeoutMs);
    demuxer.stopAndWait();
    QVERIFY(run.finish());
    QCOMPARE(Server::freeStartPermits(), Server::kMaxConcurrentStarts);
}

void TestServerDevice::forwardStart_data()
{
    QTest::addColumn<bool>("reverseAsked");
    QTest::addColumn<bool>("refuseReverse");
    QTest::newRow("forward asked for") << false << false;
    QTest::newRow("reverse refused") << true << true;
}

void TestServerDevice::forwardStart()
{
    QFETCH(bool, reverseAsked);
    QFETCH(bool, refuseReverse);
    const int phone = 1;
    const QString serial = fleet.serial(phone);
    if (refuseReverse)
        QVERIFY(fleet.setFault(phone, FakePhoneFault::RefuseReverse, "1"));

    ServerRun run;
    QVERIFY(run.start(options(phone, 77, reverseAsked)));
    QTRY_COMPARE_WITH_TIMEOUT(run.started.size(), 1, kStartTimeoutMs);
    QVERIFY(run.succeeded());
    QCOMPARE(run.deviceName(), QStringLiteral("Fake Phone 2"));

    const QJsonObject launch = fleet.launches(phone).last();
    QCOMPARE(launch.value("mode").toString(), QStringLiteral("forward"));
    QCOMPARE(launch.value("socketName").toString(), QStringLiteral("scrcpy_0000004d"));
    QVERIFY(fleet.shellCommands(phone).last().contains(" tunnel_forward=true "));
    QCOMPARE(run.frameSize(), QSize(launch.value("width").toInt(), launch.value("height").toInt()));

    QTRY_VERIFY_WITH_TIMEOUT(forwardTunnels(serial).isEmpty(), kAdbTimeoutMs);
    QVERIFY(reverseTunnels(serial).isEmpty());
    QVERIFY(run.finish());
    QCOMPARE(Server::freeStartPermits(), Server::kMaxConcurrentStarts);
}

// The configured codec options and encoder reach the 2.4 server under the names it knows, in
// their place of the command; the names older servers took are unknown to it.
void TestServerDevice::codecSettings()
{
    const int phone = 1;
    ServerLaunchOptions launchOptions = options(phone, 0x15);
    launchOptions.codecOptions = QStringLiteral("profile=1,level=2");
    launchOptions.codecName = QStringLiteral("c2.android.avc.encoder");
    ServerRun run;
    QVERIFY(run.start(launchOptions));
    QTRY_COMPARE_WITH_TIMEOUT(run.started.size(), 1, kStartTimeoutMs);
    QVERIFY(run.succeeded());
    const QString command =
        "CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / com.genymobile.scrcpy.Server "
        "2.4 video_bit_rate=2000000 log_level=debug max_size=720 "
        "video_codec_options=profile=1,level=2 video_encoder=c2.android.avc.encoder audio=false "
        "scid=00000015";
    QVERIFY2(fleet.shellCommands(phone).contains(command),
             qPrintable(fleet.shellCommands(phone).join('\n')));
    const QJsonObject launch = fleet.launches(phone).last();
    QVERIFY(launch.value("unknownOptions").toArray().isEmpty());
    const QJsonObject taken = launch.value("options").toObject();
    QCOMPARE(taken.value("video_codec_options").toString(), QStringLiteral("profile=1,level=2"));
    QCOMPARE(taken.value("video_encoder").toString(), QStringLiteral("c2.android.avc.encoder"));
    QVERIFY(run.finish());

    // The old names, launched by hand, are recorded as unknown.
    const int launchesBefore = launchCount(phone);
    FakePhoneFleet::runAdb({"-s", fleet.serial(phone), "shell",
                            "CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / "
                            "com.genymobile.scrcpy.Server 2.4 codec_options=profile=1 "
                            "encoder_name=c2.android.avc.encoder audio=false scid=00000016"},
                           kAdbTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(launchCount(phone), launchesBefore + 1, kAdbTimeoutMs);
    QCOMPARE(fleet.launches(phone).last().value("unknownOptions").toArray(),
             (QJsonArray {"codec_options", "encoder_name"}));
}

void TestServerDevice::deviceMessages_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::newRow("reverse") << true;
    QTest::newRow("forward") << false;
}

// The phone's clipboard arrives in both modes, whole or split in two writes, also after a
// message of a type nobody knows.
void TestServerDevice::deviceMessages()
{
    QFETCH(bool, reverse);
    const int phone = 2;
    LogWatch log;
    ServerRun run;
    QStringList texts;
    connect(run.server, &Server::onDeviceMsg, this, [&texts](lmc::DeviceMsg *message) {
        QString text;
        message->getClipboardText(text);
        texts << text;
        delete message;
    });
    QVERIFY(run.start(options(phone, 300, reverse)));
    QTRY_COMPARE_WITH_TIMEOUT(run.started.size(), 1, kStartTimeoutMs);
    QVERIFY(run.succeeded());

    QVERIFY(fleet.trigger(phone, FakePhoneAction::Clipboard, "from the phone"));
    QTRY_COMPARE_WITH_TIMEOUT(texts, QStringList {"from the phone"}, kAdbTimeoutMs);
    QVERIFY(fleet.trigger(phone, FakePhoneAction::UnknownDeviceMessage));
    QTRY_COMPARE_WITH_TIMEOUT(log.count("Dropped"), 1, kAdbTimeoutMs);
    QVERIFY(fleet.trigger(phone, FakePhoneAction::ClipboardSplit, "剪贴板 split"));
    QTRY_COMPARE_WITH_TIMEOUT(texts, (QStringList {"from the phone", "剪贴板 split"}),
                              kAdbTimeoutMs);
    QVERIFY(run.finish());
}

// A forward start whose phone never listens: 31 attempts, one restart from the push, 31 more,
// then one failure; nothing of the start stays registered in adb.
void TestServerDevice::forwardAttemptsAndRestart()
{
    const int phone = 2;
    const QString serial = fleet.serial(phone);
    QVERIFY(fleet.setFault(phone, FakePhoneFault::NeverConnect, "1"));
    const int launchesBefore = launchCount(phone);
    const int pushesBefore = fleet.pushes(phone).size();
    LogWatch log;
    ServerRun run;
    QVERIFY(run.start(options(phone, 9, false)));
    QTRY_COMPARE_WITH_TIMEOUT(run.started.size(), 1, 60000);
    QVERIFY(!run.succeeded());
    const int perRound = Server::kLastConnectAttempt + 1;
    QCOMPARE(log.count("video socket connect to server read device info failed, try again"),
             2 * perRound);
    QCOMPARE(log.count("restart server auto"), 1);
    QCOMPARE(launchCount(phone), launchesBefore + 2);
    QCOMPARE(fleet.pushes(phone).size(), pushesBefore + 2);
    QTRY_VERIFY_WITH_TIMEOUT(forwardTunnels(serial).isEmpty(), kAdbTimeoutMs);
    QVERIFY(reverseTunnels(serial).isEmpty());
    QVERIFY(run.finish());
    QCOMPARE(Server::freeStartPermits(), Server::kMaxConcurrentStarts);
}

void TestServerDevice::stopDuringWait_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("value");
    // The phone event that shows the wait has begun; empty: stop right after the start.
    QTest::addColumn<QString>("event");

    QTest::newRow("right after the start") << true << QString() << QString() << QString();
    QTest::newRow("phone never connects back") << true << FakePhoneFault::NeverConnect << "1"
                                               << "never connecting";
    QTest::newRow("forward connect attempts") << false << FakePhoneFault::NeverConnect << "1"
                                              << "never listening";
    QTest::newRow("header read") << true << FakePhoneFault::HeaderDelayMs << "20000"
                                 << "header delayed";
}

void TestServerDevice::stopDuringWait()
{
    VANTU_TIMING_TEST();
    QFETCH(bool, reverse);
    QFETCH(QString, fault);
    QFETCH(QString, value);
    QFETCH(QString, event);
    const int phone = 0;
    const QString serial = fleet.serial(phone);
    if (!fault.isEmpty())
        QVERIFY(fleet.setFault(phone, fault, value));
    const int eventsBefore = fleet.events(phone).size();

    ServerRun run;
    QVERIFY(run.start(options(phone, 0x5151, reverse)));
    if (!event.isEmpty()) {
        const auto begun = [&] {
            const QList<QJsonObject> events = fleet.events(phone);
            for (int i = eventsBefore; i < events.size(); ++i) {
                if (events.at(i).value("event").toString() == event)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(begun(), kStartTimeoutMs);
    }
    QElapsedTimer clock;
    clock.start();
    QVERIFY(run.finish(3000));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCoreApplication::processEvents();
    QCOMPARE(run.started.size(), 0);
    QCOMPARE(Server::freeStartPermits(), Server::kMaxConcurrentStarts);
    QTRY_VERIFY_WITH_TIMEOUT(reverseTunnels(serial).isEmpty(), kAdbTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(forwardTunnels(serial).isEmpty(), kAdbTimeoutMs);
}

QTEST_GUILESS_MAIN(TestServerDevice)
#include "tst_serverdevice.moc"
