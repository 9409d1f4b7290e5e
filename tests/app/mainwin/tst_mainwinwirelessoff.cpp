// Wireless debugging switched off on ticked phones, through the main window, a real adb server
// and fake phones: only those phones leave; every other phone keeps its tick and its cast.
#include "app/castsettingsreader.h"
#include "app/config.h"
#include "app/mainwin.h"
#include "batch/vxadbcmd.h"
#include "core/session/idevicemanage.h"
#include "core/session/settingsstore.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "wall/groupcontroller.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int phoneCount = 4;
constexpr int waitMs = 20000;

} // namespace

class TestMainwinWirelessOff : public QObject
{
    Q_OBJECT

    FakePhoneFleet m_fleet;
    QTemporaryDir m_root;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString small = QStringLiteral("screen=540x1200");
        QVERIFY2(m_fleet.start({small, small, small, small}), qPrintable(m_fleet.errorString()));
        lmc::installSettingsStore(Config::instance());
        QFile configFile(Config::configDirPath() + "/config.ini");
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        configFile.write("[common]\nAdbPath=" + QStandardPaths::findExecutable("adb").toUtf8()
                         + "\n");
        configFile.close();
    }

    void cleanupTestCase() { lmc::installSettingsStore(nullptr); }

    void onlyTheTickedPhonesLeave()
    {
        const QString server = m_root.filePath("scrcpy-server");
        QVERIFY(FakePhoneFleet::writeStandInServer(server));
        Config::instance()->setAutoStartCast(true);
        auto window = std::make_unique<mainwin>();
        window->castingControl()->setSettingsReader([server] {
            CastSettings settings = castSettingsFrom(Config::instance());
            settings.localServerFilePath = server;
            return settings;
        });
        window->showWorkbench();
        QStringList all;
        for (int i = 0; i < phoneCount; ++i) {
            all << m_fleet.serial(i);
            QTRY_COMPARE_WITH_TIMEOUT(window->deviceList()->linkStatus(all.last()), int(LinkOnline),
                                      waitMs);
        }
        const QStringList off {all.at(0), all.at(1)};
        const QStringList kept {all.at(2), all.at(3)};
        GroupController *group = GroupController::instance();
        lmc::IDeviceManage *sessions = lmc::IDeviceManage::instance();

        // All four cast; then the other two are unticked (their casts go on) and the preset
        // runs on the two ticked phones only.
        window->castingControl()->onSidebarChecksChanged(all, true);
        for (const QString &serial : all)
            QTRY_VERIFY_WITH_TIMEOUT(sessions->device(serial), waitMs);
        window->castingControl()->onSidebarChecksChanged(kept, false);
        QTRY_COMPARE_WITH_TIMEOUT(group->memberSerials(), off, waitMs);
        window->runPresetCommand(QStringLiteral("关闭无线"), QStringLiteral("disconnect"));
        QTRY_VERIFY_WITH_TIMEOUT(window->deviceList()->linkStatus(off.at(0)) == LinkOffline
                                     && window->deviceList()->linkStatus(off.at(1)) == LinkOffline,
                                 waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(group->memberSerials().isEmpty(), waitMs);
        // The others stay listed by the adb server, and their casts go on.
        QTest::qWait(2000);
        const QString listing = QString::fromUtf8(FakePhoneFleet::runAdb({"devices"}).out);
        for (const QString &serial : kept) {
            QVERIFY2(listing.contains(serial), qPrintable(listing));
            QCOMPARE(window->deviceList()->linkStatus(serial), int(LinkCasting));
            QVERIFY(sessions->device(serial));
        }

        // Ticked and casting, the two left keep both while wireless goes off elsewhere.
        window->castingControl()->onSidebarChecksChanged(kept, true);
        for (const QString &serial : kept)
            QTRY_COMPARE_WITH_TIMEOUT(window->deviceList()->linkStatus(serial), int(LinkCasting),
                                      waitMs);
        QCOMPARE(FakePhoneFleet::runAdb({"connect", off.at(0)}).exitCode, 0);
        QTRY_COMPARE_WITH_TIMEOUT(window->deviceList()->linkStatus(off.at(0)), int(LinkOnline),
                                  waitMs);
        window->castingControl()->onSidebarChecksChanged({off.at(0)}, true);
        QTRY_COMPARE_WITH_TIMEOUT(group->memberSerials().size(), 3, waitMs);
        // Only the one that came back is switched off: a run on exactly the phones given.
        window->adbCmdWindow()->runCommand({off.at(0)}, QString(), QStringLiteral("disconnect"),
                                           QString());
        QTRY_COMPARE_WITH_TIMEOUT(window->deviceList()->linkStatus(off.at(0)), int(LinkOffline),
                                  waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(group->memberSerials(), kept, waitMs);
        QTest::qWait(2000);
        QCOMPARE(group->memberSerials(), kept);
        for (const QString &serial : kept) {
            QCOMPARE(window->deviceList()->linkStatus(serial), int(LinkCasting));
            QVERIFY(sessions->device(serial));
        }
        Config::instance()->setAutoStartCast(false);
    }
};

QTEST_MAIN(TestMainwinWirelessOff)
#include "tst_mainwinwirelessoff.moc"
