// The device session without a phone: observer registry and pacing, mirrored actions, the
// operations that stay with the phone, the once-only stop stages, the release of a session whose
// server is still busy, and screenshot files.
#include "core/adb/adbclient.h"
#include "core/control/controller.h"
#include "core/session/device.h"
#include "core/session/devicemanage.h"
#include "core/session/threadreaper.h"
#include "core/stream/decoder.h"

#include "recordingobserver.h"
#include "tests/core/adb/miniadbserver.h"
#include "tests/core/adb/standinadb.h"
#include "tools/probe/stallmeter.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using lmc::Device;

using SessionAction = std::function<void(Device &)>;
Q_DECLARE_METATYPE(SessionAction)

namespace {

lmc::SessionOptions optionsFor(const QString &serial)
{
    lmc::SessionOptions options;
    options.serial = serial;
    options.scid = 1;
    return options;
}

// Keeps an observer registered for as long as it lives; observers must leave before they die.
class Registration
{
public:
    Registration(lmc::IDevice *device, lmc::DeviceObserver *observer)
        : device(device)
        , observer(observer)
    {
        device->registerObserver(observer);
    }
    ~Registration()
    {
        if (device)
            device->unregisterObserver(observer);
    }

private:
    QPointer<lmc::IDevice> device;
    lmc::DeviceObserver *observer;
};

} // namespace

class TestDevice : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StandInAdb> adb;
    std::unique_ptr<Device> device;

private slots:
    void init()
    {
        // Nothing here may reach a real adb server.
        adb.reset(new StandInAdb(QStringLiteral("exit 0")));
        device.reset(new Device());
        device->setParams(optionsFor(QStringLiteral("phone-1")));
    }

    void cleanup()
    {
        device.reset();
        adb.reset();
    }

    void actionsAreRepeatedOnEveryObserver_data()
    {
        QTest::addColumn<SessionAction>("action");
        QTest::addColumn<QString>("call");

        const QSize frame(720, 1280);
        const QSize shown(360, 640);
        QTest::newRow("mouse") << SessionAction([=](Device &d) {
            QMouseEvent event(QEvent::MouseButtonPress, QPointF(10, 20), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            d.mouseEvent(&event, frame, shown);
        }) << QStringLiteral("mouseEvent(2,720x1280,360x640)");
        QTest::newRow("wheel") << SessionAction([=](Device &d) {
            QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            d.wheelEvent(&event, frame, shown);
        }) << QStringLiteral("wheelEvent(120,720x1280,360x640)");
        QTest::newRow("key") << SessionAction([=](Device &d) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            d.keyEvent(&event, frame, shown);
        }) << QStringLiteral("keyEvent(65,720x1280,360x640)");
        QTest::newRow("back") << SessionAction(&Device::sendBackKey)
                              << QStringLiteral("sendBackKey()");
        QTest::newRow("home") << SessionAction(&Device::sendHomeKey)
                              << QStringLiteral("sendHomeKey()");
        QTest::newRow("menu") << SessionAction(&Device::sendMenuKey)
                              << QStringLiteral("sendMenuKey()");
        QTest::newRow("app switch")
            << SessionAction(&Device::sendAppSwitchKey) << QStringLiteral("sendAppSwitchKey()");
        QTest::newRow("power") << SessionAction(&Device::sendPowerKey)
                               << QStringLiteral("sendPowerKey()");
        QTest::newRow("volume up")
            << SessionAction(&Device::sendVolumeUpKey) << QStringLiteral("sendVolumeUpKey()");
        QTest::newRow("volume down")
            << SessionAction(&Device::sendVolumeDownKey) << QStringLiteral("sendVolumeDownKey()");
        QTest::newRow("copy") << SessionAction(&Device::sendCopyKey)
                              << QStringLiteral("sendCopyKey()");
        QTest::newRow("cut") << SessionAction(&Device::sendCutKey)
                             << QStringLiteral("sendCutKey()");
        QTest::newRow("screen on") << SessionAction([](Device &d) { d.setScreenPowerMode(true); })
                                   << QStringLiteral("setScreenPowerMode(1)");
        QTest::newRow("screen off") << SessionAction([](Device &d) { d.setScreenPowerMode(false); })
                                    << QStringLiteral("setScreenPowerMode(0)");
        QTest::newRow("expand") << SessionAction(&Device::expandNotificationPanel)
                                << QStringLiteral("expandNotificationPanel()");
        QTest::newRow("collapse") << SessionAction(&Device::collapsePanels)
                                  << QStringLiteral("collapsePanels()");
        QTest::newRow("back or screen on down")
            << SessionAction([](Device &d) { d.sendBackOrScreenOn(true); })
            << QStringLiteral("sendBackOrScreenOn(1)");
        QTest::newRow("back or screen on up")
            << SessionAction([](Device &d) { d.sendBackOrScreenOn(false); })
            << QStringLiteral("sendBackOrScreenOn(0)");
        QTest::newRow("paste text")
            << SessionAction([](Device &d) { d.pasteText(QStringLiteral("héllo")); })
            << QStringLiteral("pasteText(héllo)");
        QTest::newRow("fetch clipboard") << SessionAction(&Device::fetchDeviceClipboard)
                                         << QStringLiteral("fetchDeviceClipboard()");
        QTest::newRow("send clipboard") << SessionAction([](Device &d) { d.sendClipboard(true); })
                                        << QStringLiteral("sendClipboard(1)");
        QTest::newRow("paste clipboard")
            << SessionAction(&Device::pasteClipboard) << QStringLiteral("pasteClipboard()");
    }

    void actionsAreRepeatedOnEveryObserver()
    {
        QFETCH(SessionAction, action);
        QFETCH(QString, call);
        // The session has not started: nothing reaches a phone, the observers hear it anyway.
        RecordingObserver first, second;
        Registration firstIn(device.get(), &first), secondIn(device.get(), &second);
        action(*device);
        QCOMPARE(first.calls, QStringList {call});
        QCOMPARE(second.calls, QStringList {call});
        QCoreApplication::sendPostedEvents();
    }

    void phoneOnlyOperationsNeverReachObservers()
    {
        RecordingObserver observer;
        Registration in(device.get(), &observer);
        device->pushFileRequest(QStringLiteral("/tmp/x.txt"), QStringLiteral("/sdcard/"));
        device->installApkRequest(QStringLiteral("/tmp/x.apk"));
        device->installApkRequest2(QStringLiteral("/tmp/y.apk"), QStringLiteral("/sdcard/"));
        device->screenshot();
        device->showTouch(true);
        QTRY_VERIFY(adb->calls().filter(QStringLiteral("show_touches")).size() == 1);
        QVERIFY2(adb->calls().filter(QStringLiteral("show_touches 1")).size() == 1,
                 qPrintable(adb->calls().join(QLatin1Char('\n'))));
        QCOMPARE(observer.calls, QStringList());
    }

    void pasteTextLeavesTheTextOnThePcClipboard()
    {
        device->pasteText(QStringLiteral("for the phone"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("for the phone"));
    }

    void pacingFollowsTheMostDemandingAcceptingObserver()
    {
        const lmc::Decoder *decoder = device->frameDecoder();
        QVERIFY(decoder);
        QCOMPARE(decoder->minFrameInterval(), Device::kIdleFrameIntervalMs);

        RecordingObserver silent;
        Registration silentIn(device.get(), &silent);
        QCOMPARE(decoder->minFrameInterval(), Device::kIdleFrameIntervalMs);
        QCOMPARE(silent.renderActive.last(), false);

        RecordingObserver card, window, slow;
        card.accepts = true;
        card.intervalMs = 100;
        window.accepts = true;
        window.intervalMs = 33;
        slow.accepts = true;
        slow.intervalMs = 2000;
        Registration slowIn(device.get(), &slow);
        QCOMPARE(decoder->minFrameInterval(), Device::kIdleFrameIntervalMs);
        auto cardIn = std::make_unique<Registration>(device.get(), &card);
        QCOMPARE(decoder->minFrameInterval(), 100);
        Registration windowIn(device.get(), &window);
        QCOMPARE(decoder->minFrameInterval(), 33);
        QCOMPARE(window.renderActive.last(), true);

        // A change of mind is picked up by the next 200 ms tick.
        window.accepts = false;
        QTRY_COMPARE(decoder->minFrameInterval(), 100);
        QCOMPARE(window.renderActive.last(), false);

        cardIn.reset();
        QCOMPARE(card.renderActive.last(), false);
        QCOMPARE(decoder->minFrameInterval(), Device::kIdleFrameIntervalMs);
    }

    void registrationRepeatsTheCursorStateOnce()
    {
        RecordingObserver observer;
        Registration in(device.get(), &observer);
        device->registerObserver(&observer);
        QCOMPARE(observer.cursorGrabs, QList<bool>({false, false}));
        device->sendHomeKey();
        QCOMPARE(observer.calls.size(), 1);
        device->registerObserver(nullptr);
        device->unregisterObserver(nullptr);
    }

    void observersMayUnregisterFromInsideACall()
    {
        std::vector<std::unique_ptr<RecordingObserver>> observers;
        for (int i = 0; i < 3; ++i) {
            observers.emplace_back(new RecordingObserver);
            device->registerObserver(observers.back().get());
        }
        // Whichever is called first takes itself and the others out and deletes them.
        for (auto &observer : observers) {
            observer->onAction = [&] {
                for (auto &each : observers) {
                    if (each)
                        device->unregisterObserver(each.get());
                }
                observers.clear();
            };
        }
        device->sendBackKey();
        QVERIFY(observers.empty());
        device->sendBackKey();
    }

    void beginStopReleasesTheCursorAndEndsEveryStart()
    {
        RecordingObserver observer;
        Registration in(device.get(), &observer);
        QSignalSpy disconnected(device.get(), &lmc::IDevice::deviceDisconnected);
        device->beginStop();
        QCOMPARE(observer.cursorGrabs, QList<bool>({false, false}));
        QVERIFY(device->isClosing());
        QVERIFY(!device->connectDevice());
        device->beginStop();
        QCOMPARE(observer.cursorGrabs.size(), 2);
        // A session that never connected reports no end.
        device->disconnectDevice();
        QCOMPARE(disconnected.count(), 0);
    }

    void stopOfASessionThatNeverStartedFinishes()
    {
        QCOMPARE(device->pendingStage(), QStringLiteral("server_or_adb"));
        device->beginStop();
        device->dispatchStop();
        device->dispatchStop();
        // The demuxer never ran, the server thread ends, the codec is released.
        QTRY_COMPARE(device->pendingStage(), QString());
        QSignalSpy destroyed(device.get(), &QObject::destroyed);
        device.reset();
        QCOMPARE(destroyed.count(), 1);
    }

    void stopOfAStartingSessionFinishes()
    {
        // The start waits for an adb server that is not there; the stop must end it.
        QVERIFY(device->connectDevice());
        QVERIFY(!device->connectDevice());
        QSignalSpy connected(device.get(), &lmc::IDevice::deviceConnected);
        device->beginStop();
        device->dispatchStop();
        QTRY_COMPARE_WITH_TIMEOUT(device->pendingStage(), QString(), 10000);
        QCOMPARE(connected.count(), 0);
    }

    // A session released while its server's worker still runs a slow adb command (the tunnel
    // takes 3 s): deleting it costs the GUI thread nothing of that wait, and the shutdown still
    // ends only once the server thread has been joined.
    void releaseWhileTheServerWaitsForAdbNeverBlocks()
    {
        device.reset();
        adb.reset();
        adb.reset(new StandInAdb(QStringLiteral("exit 0")));
        // The push and the tunnel go to the native client's adb server, which holds the tunnel.
        MiniAdbServer::Script script;
        script.tunnelDelayMs = 3000;
        MiniAdbServer adbServer(script, lmc::AdbClient::defaultPort);
        QCOMPARE(adbServer.port(), quint16(lmc::AdbClient::defaultPort));
        QTemporaryDir folder;
        QFile serverFile(folder.filePath(QStringLiteral("scrcpy-server")));
        QVERIFY(serverFile.open(QIODevice::WriteOnly));
        serverFile.write("server");
        serverFile.close();

        const QString serial = QStringLiteral("phone-slow");
        lmc::DeviceManage manager;
        lmc::SessionOptions options = optionsFor(serial);
        options.serverLocalPath = serverFile.fileName();
        options.reverseConnect = true;
        QVERIFY(manager.connectDevice(options));
        QPointer<lmc::IDevice> session = manager.device(serial);
        QVERIFY(session);
        QTRY_VERIFY_WITH_TIMEOUT(adbServer.events().contains(QStringLiteral("tunnel held")), 10000);

        StallMeter gaps;
        gaps.start();
        // The start's failure report: the manager releases the session.
        emit session->deviceConnected(false, serial, QString(), QSize());
        QTRY_VERIFY(session.isNull());
        QTest::qWait(500);
        const qint64 largestGapMs = gaps.maxStallMs() + StallMeter::kTickMs;
        QVERIFY2(largestGapMs < 500, qPrintable(QString::number(largestGapMs)));
        const lmc::ThreadReaper &reaper = lmc::ThreadReaper::instance();
        QCOMPARE(reaper.pendingOwners(), QStringList {serial});

        int reapingAtFinish = -1;
        connect(&manager, &lmc::IDeviceManage::shutdownFinished, this,
                [&] { reapingAtFinish = reaper.pendingCount(); });
        manager.beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager.isShutdownFinished(), 15000);
        QCOMPARE(reapingAtFinish, 0);
    }

    void optionsWithoutDisplayOrRecordingAreKept()
    {
        lmc::SessionOptions options = optionsFor(QStringLiteral("p"));
        options.display = false;
        options.recordScreen = false;
        QTest::ignoreMessage(QtCriticalMsg, "not display must be recorded");
        device->setParams(options);
        QCOMPARE(device->serial(), QStringLiteral("p"));
        QVERIFY(!device->sessionOptions().display);
    }

    void storesAndReads()
    {
        int a = 0, b = 0;
        device->setUserData(&a);
        QCOMPARE(device->userData(), static_cast<void *>(&a));
        device->setAttachment(QStringLiteral("view"), &b);
        QCOMPARE(device->attachment(QStringLiteral("view")), static_cast<void *>(&b));
        QCOMPARE(device->attachment(QStringLiteral("none")), static_cast<void *>(nullptr));
        QVERIFY(!device->isMainControl());
        device->setMainControl(true);
        QVERIFY(device->isMainControl());
        // The clipboard drop reaches the session's controller.
        auto *controller = device->findChild<lmc::Controller *>();
        QVERIFY(controller);
        QVERIFY(!device->isDeviceClipboardIgnored());
        device->setDeviceClipboardIgnored(true);
        QVERIFY(device->isDeviceClipboardIgnored());
        QVERIFY(controller->isDeviceClipboardIgnored());
        device->setDeviceClipboardIgnored(false);
        QVERIFY(!controller->isDeviceClipboardIgnored());
        QVERIFY(!device->frameSize().isValid());
        QVERIFY(!device->isCustomKeymapMode());
        device->resetFileHandler();
    }

    void screenshotFileNames_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("usb") << QStringLiteral("R58M_12-ab.c") << QStringLiteral("R58M_12-ab.c");
        QTest::newRow("network") << QStringLiteral("192.168.1.5:5555")
                                 << QStringLiteral("192.168.1.5_5555");
        QTest::newRow("slashes") << QStringLiteral("../../etc/x") << QStringLiteral(".._.._etc_x");
        QTest::newRow("backslash and space") << QStringLiteral("a\\b c") << QStringLiteral("a_b_c");
        QTest::newRow("non-ascii") << QStringLiteral("手机") << QStringLiteral("__");
    }

    void screenshotFileNames()
    {
        QFETCH(QString, serial);
        QFETCH(QString, prefix);
        const QDateTime time(QDate(2024, 3, 5), QTime(7, 8, 9, 12));
        const QString name = Device::screenshotFileName(serial, time);
        QCOMPARE(name, prefix + QStringLiteral("_20240305_070809_012.png"));
        QVERIFY(!name.contains(QLatin1Char('/')));
    }

    void screenshotIsWrittenInsideTheRecordFolder()
    {
        QTemporaryDir folder;
        lmc::SessionOptions options = optionsFor(QStringLiteral("../evil:1"));
        options.recordPath = folder.path();
        device->setParams(options);

        const int width = 4, height = 2;
        std::vector<quint32> pixels(size_t(width * height), 0xFF336699u);
        QVERIFY(device->saveScreenshot(width, height, reinterpret_cast<uchar *>(pixels.data())));
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(QLatin1String(".._evil_1_")));
        QImage image(QDir(folder.path()).filePath(files.first()));
        QCOMPARE(image.size(), QSize(width, height));
        QCOMPARE(image.pixel(1, 1), QRgb(0xFF336699u));
        QVERIFY(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

        QVERIFY(!device->saveScreenshot(width, height, nullptr));
    }

    void screenshotWithoutFolderWritesNothing()
    {
        std::vector<quint32> pixels(4, 0);
        QTest::ignoreMessage(QtWarningMsg, "please select record save path!!!");
        QVERIFY(!device->saveScreenshot(2, 2, reinterpret_cast<uchar *>(pixels.data())));
    }
};

QTEST_MAIN(TestDevice)
#include "tst_device.moc"
