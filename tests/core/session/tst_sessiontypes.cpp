#include "core/session/deviceobserver.h"
#include "core/session/sessionoptions.h"

#include <QtTest>

using lmc::DeviceObserver;
using lmc::ServerLaunchOptions;
using lmc::SessionOptions;

class TestSessionTypes : public QObject
{
    Q_OBJECT

private slots:
    void defaultSessionOptions();
    void launchOptionsCopyTheSession();
    void observerDefaults();
};

void TestSessionTypes::defaultSessionOptions()
{
    const SessionOptions options;
    QCOMPARE(options.serial, QString());
    QCOMPARE(options.serverPath, QStringLiteral("/data/local/tmp/scrcpy-server.jar"));
    QCOMPARE(options.localPort, quint16(27183));
    QCOMPARE(options.maxSize, quint16(720));
    QCOMPARE(options.bitRate, quint32(2000000));
    QCOMPARE(options.maxFps, quint32(0));
    QVERIFY(options.reverseConnect);
    QCOMPARE(options.lockVideoOrientation, -1);
    QVERIFY(!options.stayAwake);
    QCOMPARE(options.serverVersion, QStringLiteral("2.4"));
    QCOMPARE(options.logLevel, QStringLiteral("debug"));
    QCOMPARE(options.scid, -1);
    QCOMPARE(options.recordFileFormat, QStringLiteral("mp4"));
    QVERIFY(!options.recordScreen);
    QCOMPARE(options.pushFilePath, QStringLiteral("/sdcard/"));
    QVERIFY(!options.screenOffOnStart);
    QVERIFY(options.display);
    QVERIFY(!options.renderExpiredFrames);

    // A default launch record differs in its bit rate only.
    const ServerLaunchOptions launch;
    QCOMPARE(launch.bitRate, quint32(8000000));
    QCOMPARE(launch.localPort, quint16(27183));
    QVERIFY(launch.control);
    QVERIFY(launch.crop.isEmpty());
}

void TestSessionTypes::launchOptionsCopyTheSession()
{
    SessionOptions options;
    ServerLaunchOptions fromDefaults = ServerLaunchOptions::fromSessionOptions(options);
    QCOMPARE(fromDefaults.bitRate, quint32(2000000));

    options.serial = QStringLiteral("192.168.1.20:5555");
    options.serverLocalPath = QStringLiteral("/opt/vantu/scrcpy-server");
    options.serverPath = QStringLiteral("/data/local/tmp/s.jar");
    options.localPort = 27200;
    options.maxSize = 1080;
    options.bitRate = 4000000;
    options.maxFps = 30;
    options.reverseConnect = false;
    options.lockVideoOrientation = 1;
    options.stayAwake = true;
    options.serverVersion = QStringLiteral("2.5");
    options.logLevel = QStringLiteral("info");
    options.codecOptions = QStringLiteral("profile=1");
    options.codecName = QStringLiteral("OMX.enc");
    options.scid = 4711;
    // Fields the server never sees.
    options.pushFilePath = QStringLiteral("/sdcard/Download/");
    options.recordFileFormat = QStringLiteral("mkv");
    options.gameScript = QStringLiteral("{}");

    const ServerLaunchOptions launch = ServerLaunchOptions::fromSessionOptions(options);
    QCOMPARE(launch.serial, options.serial);
    QCOMPARE(launch.serverLocalPath, options.serverLocalPath);
    QCOMPARE(launch.serverPath, options.serverPath);
    QCOMPARE(launch.localPort, quint16(27200));
    QCOMPARE(launch.maxSize, quint16(1080));
    QCOMPARE(launch.bitRate, quint32(4000000));
    QCOMPARE(launch.maxFps, quint32(30));
    QVERIFY(!launch.reverseConnect);
    QCOMPARE(launch.lockVideoOrientation, 1);
    QVERIFY(launch.stayAwake);
    QCOMPARE(launch.serverVersion, QStringLiteral("2.5"));
    QCOMPARE(launch.logLevel, QStringLiteral("info"));
    QCOMPARE(launch.codecOptions, QStringLiteral("profile=1"));
    QCOMPARE(launch.codecName, QStringLiteral("OMX.enc"));
    QCOMPARE(launch.scid, 4711);
    QVERIFY(launch.crop.isEmpty());
    QVERIFY(launch.control);
}

void TestSessionTypes::observerDefaults()
{
    // An observer that overrides nothing wants no frames and asks for the default interval.
    class Plain : public DeviceObserver
    {
    };
    Plain observer;
    DeviceObserver &base = observer;
    QVERIFY(!base.acceptsFrames());
    QCOMPARE(base.frameIntervalMs(), 33);
    base.setRenderActive(true);
    base.grabCursor(true);
    base.sendBackKey();
    base.pasteText(QStringLiteral("x"));
}

QTEST_GUILESS_MAIN(TestSessionTypes)
#include "tst_sessiontypes.moc"
