// Casting 20 fake phones through the wall's cast start queue and a real adb server: every
// phone is queued twice, started once, and the GUI thread keeps running meanwhile.
#include "app/config.h"
#include "core/session/devicemanage.h"
#include "roster/devicelist.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"

#include "tests/core/session/sessiontesting.h"
#include "tests/support/timingtest.h"
#include "tools/probe/stallmeter.h"

#include <QRandomGenerator64>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kPhones = 20;
constexpr int kConnectTimeoutMs = 60000;
// A 10 ms GUI timer never sees a gap this long while the phones start: a blocking wait for a
// phone or adb, or a child process started on the GUI thread for every start, would show. The
// 50 ms goal is measured by bench_sessions.
constexpr qint64 kLongestGapMs = 500;

// The session options of a phone from the settings, as the main window's connect routine fills
// them; only the server file is the test's stand-in.
lmc::SessionOptions optionsFromConfig(Config &config, const QString &serial,
                                      const QString &serverFile)
{
    static const quint16 kMaxSizes[] = {640, 720, 1080, 1280, 1920, 0};
    const UserOptions user = config.userOptions();
    lmc::SessionOptions options;
    options.serial = serial;
    options.serverLocalPath = serverFile;
    options.serverPath = config.serverDevicePath();
    options.maxSize = kMaxSizes[qBound(0, user.maxSizeIndex, 5)];
    options.bitRate = user.bitRate;
    options.maxFps = quint32(qMax(0, config.maxFps()));
    options.reverseConnect = user.reverseConnect;
    options.lockVideoOrientation = user.lockOrientationIndex - 1;
    options.stayAwake = user.keepAlive;
    options.serverVersion = config.serverVersion();
    options.logLevel = config.logLevel();
    options.codecOptions = config.codecOptions();
    options.codecName = config.codecName();
    options.scid = 1 + int((QRandomGenerator64::global()->generate() & 0xffffffffu) * 9999 >> 32);
    options.recordPath = user.recordPath.trimmed();
    options.pushFilePath = config.pushFilePath();
    options.renderExpiredFrames = config.renderExpiredFrames() != 0;
    return options;
}

} // namespace

class TestWallCasting : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet fleet;
    SessionTestSetup setup;

private slots:
    void initTestCase() { QVERIFY2(fleet.start(kPhones), qPrintable(fleet.errorString())); }

    void twentyPhonesQueuedTwiceStartOnce()
    {
        VANTU_TIMING_TEST();
        QTemporaryDir dir;
        DeviceList roster(dir.filePath(QStringLiteral("dlist.db")));
        QStringList serials;
        for (int i = 0; i < kPhones; ++i) {
            serials.append(fleet.serial(i));
            roster.addRecord(serials.last());
            roster.setLinkStatus(serials.last(), LinkOnline);
        }
        Config config;
        lmc::DeviceManage manager;
        QStringList connects;
        int reloads = 0;
        GroupController group(&manager);
        group.addDevices(serials);
        DeviceWall wall(
            &manager, &roster, &group,
            [&](const QString &serial) {
                connects.append(serial);
                if (!manager.connectDevice(optionsFromConfig(config, serial, setup.serverFile())))
                    roster.setLinkStatus(serial, LinkOnline);
            },
            [&] { ++reloads; });
        // What the main window does with the manager's answer.
        connect(&manager, &lmc::IDeviceManage::deviceConnected, this,
                [&](bool success, const QString &serial) {
                    roster.setLinkStatus(serial, success ? LinkCasting : LinkOnline);
                });
        QSignalSpy connected(&manager, &lmc::IDeviceManage::deviceConnected);

        StallMeter stall;
        stall.start();
        for (const QString &serial : qAsConst(serials)) {
            wall.queueCastStart(serial);
            wall.queueCastStart(serial);
        }
        QCOMPARE(reloads, kPhones);
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), kPhones, kConnectTimeoutMs);
        // Queued again once casting: refused, the phone has a session.
        for (const QString &serial : qAsConst(serials))
            wall.queueCastStart(serial);
        QTest::qWait(200);
        stall.stop();

        QCOMPARE(connected.count(), kPhones);
        for (const QList<QVariant> &report : qAsConst(connected))
            QVERIFY2(report.at(0).toBool(), qPrintable(report.at(1).toString()));
        QCOMPARE(connects.size(), kPhones);
        for (int i = 0; i < kPhones; ++i) {
            QCOMPARE(roster.linkStatus(serials.at(i)), int(LinkCasting));
            QCOMPARE(fleet.pushes(i).size(), 1);
            QCOMPARE(fleet.launches(i).size(), 1);
        }
        // The meter counts what a gap exceeds its tick by.
        const qint64 longestGapMs = stall.maxStallMs() + StallMeter::kTickMs;
        qInfo("longest GUI timer gap while starting: %lld ms", longestGapMs);
        QVERIFY2(longestGapMs < kLongestGapMs, qPrintable(QString::number(longestGapMs)));

        manager.beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(manager.isShutdownFinished(), 20000);
    }
};

QTEST_MAIN(TestWallCasting)
#include "tst_wallcasting.moc"
