// Casting from the roster over fake sessions: the session options, the link states of a
// session's life, stop and automatic start, and the two control roles, with the real wall and
// group control.

#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "roster/castingcontrol.h"
#include "roster/devicelist.h"
#include "roster/rosterflags.h"
#include "views/videoview.h"
#include "wall/castingwalladapter.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/optiontop.h"

#include "../../wall/options/recordingstore.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The roster, the wall and casting over a fake session manager.
struct Rig
{
    Rig()
        : roster(dir.filePath(QStringLiteral("dlist.db")))
        , group(&sessions)
        , wall(
              &sessions, &roster, &group, [this](const QString &s) { casting->connectDevice(s); },
              [this] { flags.requestReload(); })
        , adapter(&wall, &group)
    {
        casting = std::make_unique<CastingControl>(&roster, &flags, &adapter, &sessions);
        casting->setAutoStartReader([this] { return autoStart; });
        casting->setListedCheck([this](const QString &s) { return listed.contains(s); });
        QObject::connect(&sessions, &lmc::IDeviceManage::deviceConnected, casting.get(),
                         &CastingControl::onDeviceConnected);
        QObject::connect(&sessions, &lmc::IDeviceManage::deviceDisconnected, casting.get(),
                         &CastingControl::onDeviceDisconnected);
    }

    void add(const QStringList &serials, int status = LinkOnline)
    {
        for (const QString &serial : serials) {
            roster.addRecord(serial);
            roster.setLinkStatus(serial, status);
            listed.insert(serial);
        }
    }
    int status(const QString &serial) const { return roster.linkStatus(serial); }
    // A fake session for the serial, reported connected.
    void connectSession(const QString &serial)
    {
        sessions.addFake(serial);
        sessions.reportConnected(serial);
    }
    // A card of the wall bound to the serial.
    VideoView *card(const QString &serial)
    {
        auto *view = new VideoView();
        view->setSerial(serial);
        cards.emplace_back(view);
        group.cards().append(view);
        return view;
    }
    void runQueue()
    {
        if (wall.castStartQueue())
            wall.castStartQueue()->processBatch();
    }

    QTemporaryDir dir;
    DeviceList roster;
    RosterFlags flags;
    FakeDeviceManage sessions;
    GroupController group;
    DeviceWall wall;
    CastingWallAdapter adapter;
    std::unique_ptr<CastingControl> casting;
    std::vector<std::unique_ptr<VideoView>> cards;
    QSet<QString> listed;
    bool autoStart = false;
};

} // namespace

class TestCastingControl : public QObject
{
    Q_OBJECT

private slots:
    void optionsFollowTheSettings_data()
    {
        QTest::addColumn<int>("maxSizeIndex");
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<int>("lockIndex");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("maxFps");
        QTest::addColumn<int>("sentFps");
        QTest::newRow("negative index") << -1 << 640 << 0 << -1 << -5 << 0;
        QTest::newRow("first") << 0 << 640 << 1 << 0 << 0 << 0;
        QTest::newRow("1920") << 4 << 1920 << 2 << 1 << 30 << 30;
        QTest::newRow("no limit") << 5 << 0 << 4 << 3 << 60 << 60;
        QTest::newRow("past the table") << 9 << 0 << 0 << -1 << -1 << 0;
    }
    void optionsFollowTheSettings()
    {
        QFETCH(int, maxSizeIndex);
        QFETCH(int, maxSize);
        QFETCH(int, lockIndex);
        QFETCH(int, orientation);
        QFETCH(int, maxFps);
        QFETCH(int, sentFps);
        Rig rig;
        rig.add({QStringLiteral("A")}, LinkConnecting);
        CastSettings settings;
        settings.localServerFilePath = QStringLiteral("/opt/server.jar");
        settings.serverDevicePath = QStringLiteral("/data/local/tmp/s.jar");
        settings.maxSizeIndex = maxSizeIndex;
        settings.bitRate = 4000000;
        settings.maxFps = maxFps;
        settings.reverseConnect = false;
        settings.lockDirectionIndex = lockIndex;
        settings.keepAlive = true;
        settings.serverVersion = QStringLiteral("2.5");
        settings.logLevel = QStringLiteral("info");
        settings.codecOptions = QStringLiteral("profile=1");
        settings.codecName = QStringLiteral("c2.x");
        settings.recordPath = QStringLiteral("  /tmp/shots  ");
        settings.recordScreen = true;
        settings.pushFilePath = QStringLiteral("/sdcard/in/");
        settings.renderExpiredFrames = 2;
        rig.casting->setSettingsReader([settings] { return settings; });

        rig.casting->connectDevice(QStringLiteral("A"));
        QCOMPARE(rig.sessions.connectOptions.size(), 1);
        const lmc::SessionOptions o = rig.sessions.connectOptions.first();
        QCOMPARE(o.serial, QStringLiteral("A"));
        QCOMPARE(o.serverLocalPath, QStringLiteral("/opt/server.jar"));
        QCOMPARE(o.serverPath, QStringLiteral("/data/local/tmp/s.jar"));
        QCOMPARE(o.localPort, lmc::SessionOptions::kDefaultLocalPort);
        QCOMPARE(int(o.maxSize), maxSize);
        QCOMPARE(o.bitRate, 4000000u);
        QCOMPARE(int(o.maxFps), sentFps);
        QCOMPARE(o.reverseConnect, false);
        QCOMPARE(o.lockVideoOrientation, orientation);
        QCOMPARE(o.stayAwake, true);
        QCOMPARE(o.serverVersion, QStringLiteral("2.5"));
        QCOMPARE(o.logLevel, QStringLiteral("info"));
        QCOMPARE(o.codecOptions, QStringLiteral("profile=1"));
        QCOMPARE(o.codecName, QStringLiteral("c2.x"));
        QCOMPARE(o.recordPath, QStringLiteral("/tmp/shots"));
        QCOMPARE(o.recordFileFormat, QStringLiteral("mp4"));
        QCOMPARE(o.recordScreen, true);
        QCOMPARE(o.pushFilePath, QStringLiteral("/sdcard/in/"));
        QCOMPARE(o.renderExpiredFrames, true);
        QCOMPARE(o.screenOffOnStart, false);
        QCOMPARE(o.display, true);
        QVERIFY(o.gameScript.isEmpty());
        // Accepted: the phone stays connecting until the session reports.
        QCOMPARE(rig.status(QStringLiteral("A")), int(LinkConnecting));
    }

    void scidsAreDrawnFreshInRange()
    {
        QCOMPARE(castScidFor(0), 1);
        QCOMPARE(castScidFor(0xFFFFFFFFu), kMaxCastScid);
        QCOMPARE(castScidFor(0x80000000u), 1 + kMaxCastScid / 2);

        Rig rig;
        rig.add({QStringLiteral("A")}, LinkConnecting);
        QSet<int> seen;
        for (int i = 0; i < 20; ++i)
            rig.casting->connectDevice(QStringLiteral("A"));
        for (const lmc::SessionOptions &o : qAsConst(rig.sessions.connectOptions)) {
            QVERIFY(o.scid >= 1 && o.scid <= kMaxCastScid);
            seen.insert(o.scid);
        }
        QVERIFY2(seen.size() > 1, "every connect draws its own id");
    }

    // Where a session's end leaves the phone: online while still listed, else offline.
    void sessionEndsFollowTheListing_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("expected");
        for (const char *ending : {"refused", "failed", "disconnected"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, listed").arg(QLatin1String(ending))))
                << QString::fromLatin1(ending) << true << int(LinkOnline);
            QTest::newRow(qPrintable(QStringLiteral("%1, unplugged").arg(QLatin1String(ending))))
                << QString::fromLatin1(ending) << false << int(LinkOffline);
        }
    }
    void sessionEndsFollowTheListing()
    {
        QFETCH(QString, ending);
        QFETCH(bool, listed);
        QFETCH(int, expected);
        Rig rig;
        const QString a = QStringLiteral("A");
        rig.add({a});
        VideoView *card = rig.card(a);
        card->setControlFocus(true);
        card->hide();
        rig.sessions.refuseConnects = ending == QLatin1String("refused");

        rig.wall.queueCastStart(a);
        QCOMPARE(rig.status(a), int(LinkConnecting));
        if (!listed)
            rig.listed.remove(a);
        rig.flags.takeReloadRequest();
        rig.flags.setGroupComboDirty(false);
        rig.runQueue();
        QCOMPARE(rig.sessions.connects, QStringList {a});
        if (ending == QLatin1String("failed")) {
            emit rig.sessions.deviceConnected(false, a, QString(), QSize());
        } else if (ending == QLatin1String("disconnected")) {
            rig.connectSession(a);
            QCOMPARE(rig.status(a), int(LinkCasting));
            QVERIFY(rig.flags.groupComboDirty());
            rig.flags.setGroupComboDirty(false);
            rig.sessions.removeFake(a);
            rig.sessions.reportDisconnected(a);
            QVERIFY(card->isConnectionLost());
            QVERIFY(!card->hasControlFocus());
            QVERIFY(card->isVisibleTo(nullptr) || !card->isHidden());
            QVERIFY(rig.flags.groupComboDirty());
        }
        QCOMPARE(rig.status(a), expected);
        QVERIFY(rig.flags.takeReloadRequest());
        // A refused or failed start marks the group combo only when the phone went offline.
        if (ending != QLatin1String("disconnected"))
            QCOMPARE(rig.flags.groupComboDirty(), !listed);
    }

    void stopCastingActsByState()
    {
        Rig rig;
        const QString casting = QStringLiteral("C"), queued = QStringLiteral("Q"),
                      online = QStringLiteral("O"), gone = QStringLiteral("G");
        rig.add({casting, queued, online});
        rig.add({gone}, LinkCasting); // a casting mark without a session
        rig.connectSession(casting);
        rig.wall.queueCastStart(queued);
        QVERIFY(rig.wall.castStartQueue()->isPending(queued));
        int refreshes = 0;
        QObject::connect(rig.casting.get(), &CastingControl::statusLineRefreshRequested,
                         [&] { ++refreshes; });

        rig.casting->stopCasting({casting, queued, online, gone});
        QCOMPARE(rig.sessions.disconnects, (QStringList {casting, queued, gone}));
        QVERIFY(!rig.wall.castStartQueue()->isPending(queued));
        QCOMPARE(rig.status(queued), int(LinkOnline));
        QCOMPARE(rig.status(online), int(LinkOnline));
        QCOMPARE(rig.status(gone), int(LinkOnline));
        // The casting phone ends through its session's signal.
        QCOMPARE(rig.status(casting), int(LinkCasting));
        rig.sessions.removeFake(casting);
        rig.sessions.reportDisconnected(casting);
        QCOMPARE(rig.status(casting), int(LinkOnline));
        QCOMPARE(refreshes, 1);

        // The cancelled start never connects.
        rig.runQueue();
        QVERIFY(rig.sessions.connects.isEmpty());
    }

    void automaticStartQueuesOnlyOnlineTickedPhones()
    {
        Rig rig;
        const QString on1 = QStringLiteral("on1"), on2 = QStringLiteral("on2"),
                      off = QStringLiteral("off"), con = QStringLiteral("con"),
                      cast = QStringLiteral("cast");
        rig.add({on1, on2});
        rig.add({off}, LinkOffline);
        rig.add({con}, LinkConnecting);
        rig.add({cast}, LinkCasting);

        rig.casting->onSidebarChecksChanged({on1, off, con, cast}, true);
        QCOMPARE(rig.group.memberSerials(), (QStringList {on1, off, con, cast}));
        QVERIFY(!rig.wall.castStartQueue());
        rig.casting->autoStartCheckedDevices();
        QVERIFY(!rig.wall.castStartQueue());

        rig.autoStart = true;
        rig.casting->autoStartCheckedDevices();
        QVERIFY(rig.wall.castStartQueue());
        QCOMPARE(rig.wall.castStartQueue()->pendingCount(), 1);
        QVERIFY(rig.wall.castStartQueue()->isPending(on1));

        rig.casting->onSidebarChecksChanged({on2}, true);
        QVERIFY(rig.wall.castStartQueue()->isPending(on2));
        QCOMPARE(rig.wall.castStartQueue()->pendingCount(), 2);

        rig.casting->onSidebarChecksChanged({on1, on2}, false);
        QCOMPARE(rig.group.memberSerials(), (QStringList {off, con, cast}));
        QVERIFY2(rig.wall.castStartQueue()->isPending(on1), "unticking only removes members");
    }

    void optionsSwitchStartsTheTickedPhonesWhenTurnedOn()
    {
        Rig rig;
        RecordingStore store;
        store.values.insert(OptionTop::autoStartCastKey, false);
        rig.casting->setAutoStartReader(
            [&store] { return store.values.value(OptionTop::autoStartCastKey).toBool(); });
        const QString on = QStringLiteral("on"), cast = QStringLiteral("cast");
        rig.add({on});
        rig.add({cast}, LinkCasting);
        rig.casting->onSidebarChecksChanged({on, cast}, true);
        QVERIFY(!rig.wall.castStartQueue());

        OptionTop popup;
        connect(&popup, &OptionTop::autoStartCastChanged, rig.casting.get(),
                &CastingControl::onAutoStartCastChanged);
        QSignalSpy refreshes(rig.casting.get(), &CastingControl::statusLineRefreshRequested);
        popup.form().checkBox_autoStartCast->click();
        QVERIFY(rig.wall.castStartQueue());
        QCOMPARE(rig.wall.castStartQueue()->pendingCount(), 1);
        QVERIFY(rig.wall.castStartQueue()->isPending(on));
        QCOMPARE(refreshes.size(), 1);

        // Switched off: nothing more starts, the status line still follows.
        rig.casting->stopCasting({on});
        refreshes.clear();
        popup.form().checkBox_autoStartCast->click();
        QCOMPARE(rig.wall.castStartQueue()->pendingCount(), 0);
        QCOMPARE(refreshes.size(), 1);
    }

    void currentControlMovesTheFocusBadge()
    {
        Rig rig;
        const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
        rig.add({a, b, c});
        rig.connectSession(a);
        rig.connectSession(b);
        VideoView *cardA = rig.card(a);
        VideoView *cardB = rig.card(b);
        VideoView *cardC = rig.card(c);

        rig.casting->setCurrentControlDevice(a);
        rig.casting->setCurrentControlDevice(b);
        QCOMPARE(rig.casting->currentControlSerial(), b);
        QVERIFY(!cardA->hasControlFocus() && cardB->hasControlFocus() && !cardC->hasControlFocus());

        rig.casting->setCurrentControlDevice(c); // no session
        rig.casting->setCurrentControlDevice(QString());
        QCOMPARE(rig.casting->currentControlSerial(), b);
        QVERIFY(cardB->hasControlFocus());

        rig.sessions.removeFake(b);
        rig.sessions.reportDisconnected(b);
        QVERIFY(rig.casting->currentControlSerial().isEmpty());
        QVERIFY(!cardB->hasControlFocus());
    }

    void mainControlMovesAndClears()
    {
        Rig rig;
        const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
        rig.add({a, b, c});
        rig.connectSession(a);
        rig.connectSession(b);
        VideoView *cardA = rig.card(a);
        VideoView *cardB = rig.card(b);

        rig.casting->setMainControlDevice(QStringLiteral(" A "));
        QCOMPARE(rig.casting->mainControlSerial(), a);
        QVERIFY(rig.sessions.fake(a)->mainControl && !rig.sessions.fake(b)->mainControl);
        QVERIFY(cardA->isMainControl() && !cardB->isMainControl());
        QCOMPARE(rig.group.observedSession(), rig.sessions.fake(a));

        rig.casting->setMainControlDevice(b);
        QVERIFY(!rig.sessions.fake(a)->mainControl && rig.sessions.fake(b)->mainControl);
        QVERIFY(!cardA->isMainControl() && cardB->isMainControl());
        QCOMPARE(rig.group.observedSession(), rig.sessions.fake(b));

        // A phone without a session changes nothing.
        rig.sessions.fake(a)->calls.clear();
        rig.sessions.fake(b)->calls.clear();
        rig.casting->setMainControlDevice(c);
        QCOMPARE(rig.casting->mainControlSerial(), b);
        QVERIFY(rig.sessions.fake(a)->calls.isEmpty() && rig.sessions.fake(b)->calls.isEmpty());
        QVERIFY(cardB->isMainControl());

        rig.casting->setMainControlDevice(QString());
        QVERIFY(rig.casting->mainControlSerial().isEmpty());
        QVERIFY(!rig.sessions.fake(a)->mainControl && !rig.sessions.fake(b)->mainControl);
        QVERIFY(!cardA->isMainControl() && !cardB->isMainControl());
        QVERIFY(!rig.group.observedSession());
    }

    // A ticked phone with automatic start on is not left idle by a session that ended by
    // itself; a stop the user asked for, an unticked phone, automatic start off and a phone that
    // went offline are left alone.
    void aSessionThatEndedByItselfStartsAgain_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("startsAgain");
        QTest::newRow("ended by itself") << QStringLiteral("ended") << true;
        QTest::newRow("stopped by the user") << QStringLiteral("stopped") << false;
        QTest::newRow("unticked") << QStringLiteral("unticked") << false;
        QTest::newRow("automatic start off") << QStringLiteral("manual") << false;
        QTest::newRow("gone from the listing") << QStringLiteral("unplugged") << false;
    }
    void aSessionThatEndedByItselfStartsAgain()
    {
        QFETCH(QString, situation);
        QFETCH(bool, startsAgain);
        Rig rig;
        rig.casting->setStartAgainDelays(20, 20);
        rig.autoStart = true;
        const QString a = QStringLiteral("A");
        rig.add({a});
        VideoView *card = rig.card(a);
        rig.casting->onSidebarChecksChanged({a}, true);
        rig.runQueue();
        rig.connectSession(a);
        QCOMPARE(rig.status(a), int(LinkCasting));

        if (situation == QLatin1String("stopped"))
            rig.casting->stopCasting({a});
        else if (situation == QLatin1String("unticked"))
            rig.casting->onSidebarChecksChanged({a}, false);
        else if (situation == QLatin1String("manual"))
            rig.autoStart = false;
        else if (situation == QLatin1String("unplugged"))
            rig.listed.remove(a);
        rig.sessions.removeFake(a);
        rig.sessions.reportDisconnected(a);
        QVERIFY(card->isConnectionLost());
        QTest::qWait(100);
        QCOMPARE(rig.status(a),
                 int(startsAgain                    ? LinkConnecting
                         : situation == "unplugged" ? LinkOffline
                                                    : LinkOnline));
        rig.runQueue();
        QCOMPARE(rig.sessions.connects.size(), startsAgain ? 2 : 1);
    }

    // A failed start of a ticked phone is tried again, each time after a longer wait, and once
    // the tries are used up its card says the connection is lost instead of waiting for a
    // picture that never comes. Without automatic start it says so at once.
    void aFailedStartIsTriedAgainThenShownOnTheCard_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("automatic start") << true;
        QTest::newRow("started by hand") << false;
    }
    void aFailedStartIsTriedAgainThenShownOnTheCard()
    {
        QFETCH(bool, automatic);
        Rig rig;
        rig.casting->setStartAgainDelays(10, 10);
        rig.autoStart = automatic;
        const QString a = QStringLiteral("A");
        rig.add({a});
        VideoView *card = rig.card(a);
        rig.casting->onSidebarChecksChanged({a}, true);
        rig.wall.queueCastStart(a);
        const int tries = automatic ? CastingControl::kMaxAutomaticStarts + 1 : 1;
        QElapsedTimer waited;
        QList<qint64> waits;
        for (int i = 0; i < tries; ++i) {
            if (i > 0) {
                QTRY_COMPARE(rig.status(a), int(LinkConnecting));
                waits << waited.elapsed();
            }
            rig.runQueue();
            QCOMPARE(rig.sessions.connects.size(), i + 1);
            QVERIFY(!card->isConnectionLost());
            emit rig.sessions.deviceConnected(false, a, QString(), QSize());
            waited.start();
            QCOMPARE(rig.status(a), int(LinkOnline));
        }
        QVERIFY(card->isConnectionLost());
        QTest::qWait(300);
        QCOMPARE(rig.status(a), int(LinkOnline));
        QCOMPARE(rig.sessions.connects.size(), tries);
        // 10, 20, 40 and 80 ms.
        for (int i = 1; i < waits.size(); ++i)
            QVERIFY2(waits.at(i) >= 10 << i, qPrintable(QString::number(waits.at(i))));

        // A success starts the count afresh.
        if (automatic) {
            rig.wall.queueCastStart(a);
            rig.runQueue();
            emit rig.sessions.deviceConnected(false, a, QString(), QSize());
            QTRY_COMPARE(rig.status(a), int(LinkConnecting));
        }
    }

    void removeFromWallUnticks()
    {
        Rig rig;
        rig.add({QStringLiteral("A"), QStringLiteral("B")});
        rig.casting->onSidebarChecksChanged({QStringLiteral("A"), QStringLiteral("B")}, true);
        rig.casting->removeFromWall(QString());
        rig.casting->removeFromWall(QStringLiteral("A"));
        QCOMPARE(rig.group.memberSerials(), QStringList {QStringLiteral("B")});
    }
};

QTEST_MAIN(TestCastingControl)
#include "tst_castingcontrol.moc"
