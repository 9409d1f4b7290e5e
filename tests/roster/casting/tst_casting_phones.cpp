// Casting from the roster with the real session manager, fake phones and a real adb server:
// forward sessions on ports of their own, an unplugged casting phone, and a phone whose server
// closes its video socket, followed through the link states the roster shows.

#include "core/session/devicemanage.h"
#include "core/session/idevice.h"
#include "roster/castingcontrol.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/rosterflags.h"
#include "views/videoview.h"
#include "wall/castingwalladapter.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"

#include "tests/core/session/sessiontesting.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

constexpr int kPhones = 5;
// Phones by their part: two forward sessions, one unplugged, one whose server stops, one whose
// connection drops for a moment.
constexpr int kForwardA = 0;
constexpr int kForwardB = 1;
constexpr int kUnplugged = 2;
constexpr int kServerStops = 3;
constexpr int kDrops = 4;
// The stopping phone's server closes its video socket after this many packets (3 s at 30 fps).
constexpr int kPacketsBeforeClose = 90;
constexpr int kConnectTimeoutMs = 60000;
constexpr int kListingTimeoutMs = 10000;
// Local ports looked at for a session's own.
constexpr int kPortsSearched = 2000;

// The local port a session uses, or 0.
quint16 localPortOf(lmc::IDevice *session)
{
    for (int i = 1; session && i <= kPortsSearched; ++i) {
        const auto port = quint16(lmc::DeviceManage::kFirstLocalPort + i);
        if (session->isLocalPort(port))
            return port;
    }
    return 0;
}

// The roster, discovery, wall and casting over the real session manager.
struct PhoneRig
{
    explicit PhoneRig(const CastSettings &settings)
        : roster(dir.filePath(QStringLiteral("dlist.db")))
        , discovery(&roster, &flags, &manager)
        , group(&manager)
        , wall(
              &manager, &roster, &group, [this](const QString &s) { casting->connectDevice(s); },
              [this] { flags.requestReload(); })
        , adapter(&wall, &group)
    {
        casting = std::make_unique<CastingControl>(&roster, &flags, &adapter, &manager);
        casting->setSettingsReader([settings] { return settings; });
        casting->setAutoStartReader([] { return true; });
        casting->followListing(&discovery);
        QObject::connect(&manager, &lmc::IDeviceManage::deviceConnected, casting.get(),
                         &CastingControl::onDeviceConnected);
        QObject::connect(&manager, &lmc::IDeviceManage::deviceDisconnected, casting.get(),
                         &CastingControl::onDeviceDisconnected);
        // Every turn of the event loop notes the link states that changed.
        sampler.setInterval(0);
        QObject::connect(&sampler, &QTimer::timeout, [this] { sample(); });
        sampler.start();
    }
    ~PhoneRig()
    {
        sampler.stop();
        manager.beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        if (!QTest::qWaitFor([this] { return manager.isShutdownFinished(); }, 20000))
            qWarning("the sessions did not shut down");
    }

    // Applies the adb server's listing as the poller would hand it over.
    void applyListing()
    {
        discovery.onDeviceListText(QString::fromUtf8(
            FakePhoneFleet::runAdb({QStringLiteral("devices"), QStringLiteral("-l")}).out));
        sample();
    }
    // The phone's link states in the order they were seen.
    QList<int> history(const QString &serial)
    {
        sample();
        return seen.value(serial);
    }
    int status(const QString &serial) const { return roster.linkStatus(serial); }
    // A wall card for the phone, as the wall registers it, on a canvas never shown.
    VideoView *card(const QString &serial)
    {
        auto *view = new VideoView(&canvas);
        view->setSerial(serial);
        group.cards().append(view);
        return view;
    }

    void sample()
    {
        for (const DeviceRecord &record : roster.snapshot()) {
            QList<int> &states = seen[record.serial];
            if (states.isEmpty() || states.last() != record.linkStatus)
                states.append(record.linkStatus);
        }
    }

    QTemporaryDir dir;
    DeviceList roster;
    RosterFlags flags;
    lmc::DeviceManage manager;
    DeviceDiscovery discovery;
    GroupController group;
    DeviceWall wall;
    CastingWallAdapter adapter;
    std::unique_ptr<CastingControl> casting;
    QWidget canvas;
    QHash<QString, QList<int>> seen;
    QTimer sampler;
};

// Whether the adb server's listing shows the serial, asked without running the event loop.
bool listed(const QString &serial)
{
    const QByteArray out =
        FakePhoneFleet::runAdb({QStringLiteral("devices"), QStringLiteral("-l")}).out;
    for (const QByteArray &line : out.split('\n')) {
        if (line.startsWith(serial.toUtf8() + ' ') && line.contains(" device "))
            return true;
    }
    return false;
}

} // namespace

class TestCastingPhones : public QObject
{
    Q_OBJECT

private:
    FakePhoneFleet fleet;
    SessionTestSetup setup;

    CastSettings settings(bool reverse) const
    {
        CastSettings cast;
        cast.localServerFilePath = setup.serverFile();
        cast.reverseConnect = reverse;
        return cast;
    }

private slots:
    void initTestCase() { QVERIFY2(fleet.start(kPhones), qPrintable(fleet.errorString())); }

    // Forward tunnels: each session on a local port of its own, each stream with its own
    // phone's name.
    void forwardSessionsHaveTheirOwnPortsAndStreams()
    {
        PhoneRig rig(settings(false));
        rig.applyListing();
        const QStringList serials {fleet.serial(kForwardA), fleet.serial(kForwardB)};
        QSignalSpy connected(&rig.manager, &lmc::IDeviceManage::deviceConnected);
        rig.casting->onSidebarChecksChanged(serials, true);
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, kConnectTimeoutMs);

        QHash<QString, QString> names;
        for (const QList<QVariant> &report : qAsConst(connected)) {
            QVERIFY2(report.at(0).toBool(), qPrintable(report.at(1).toString()));
            names.insert(report.at(1).toString(), report.at(2).toString());
        }
        QSet<quint16> ports;
        for (int phone : {kForwardA, kForwardB}) {
            const QString serial = fleet.serial(phone);
            QCOMPARE(rig.status(serial), int(LinkCasting));
            QCOMPARE(names.value(serial), QStringLiteral("Fake Phone %1").arg(phone + 1));
            QCOMPARE(fleet.launches(phone).size(), 1);
            QCOMPARE(fleet.launches(phone).last().value("mode").toString(),
                     QStringLiteral("forward"));
            const quint16 port = localPortOf(rig.manager.device(serial).data());
            QVERIFY2(port != 0, qPrintable(serial));
            ports.insert(port);
        }
        QCOMPARE(ports.size(), 2);
    }

    // A casting phone whose adb connection drops: the listing alone never takes it from a live
    // session, and once the session is over it goes offline, never online.
    void anUnpluggedCastingPhoneGoesOffline()
    {
        PhoneRig rig(settings(true));
        rig.applyListing();
        const QString serial = fleet.serial(kUnplugged);
        QCOMPARE(rig.status(serial), int(LinkOnline));
        rig.casting->onSidebarChecksChanged({serial}, true);
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(serial), int(LinkCasting), kConnectTimeoutMs);

        // Reconnections stay refused for the rest of the run.
        QVERIFY(fleet.trigger(kUnplugged, FakePhoneAction::Disconnect, QStringLiteral("600000")));
        QElapsedTimer waited;
        waited.start();
        while (listed(serial) && waited.elapsed() < kListingTimeoutMs)
            QThread::msleep(50);
        QVERIFY(!listed(serial));
        // The session's end has not been handled yet: it still holds the phone.
        QVERIFY(rig.manager.device(serial));
        rig.applyListing();
        QCOMPARE(rig.status(serial), int(LinkCasting));

        QTRY_COMPARE_WITH_TIMEOUT(rig.status(serial), int(LinkOffline), kConnectTimeoutMs);
        QVERIFY(!rig.manager.device(serial));
        QCOMPARE(rig.history(serial),
                 QList<int>({LinkOnline, LinkConnecting, LinkCasting, LinkOffline}));
    }

    // End to end: a ticked phone with automatic casting on goes online, connecting, casting,
    // and back online when its server closes the video socket, its card saying so; then it is
    // cast again by itself.
    void aSessionEndedByThePhoneStartsAgain()
    {
        QVERIFY(fleet.setFault(kServerStops, FakePhoneFault::CloseVideoAfter,
                               QString::number(kPacketsBeforeClose)));
        PhoneRig rig(settings(true));
        rig.applyListing();
        const QString serial = fleet.serial(kServerStops);
        VideoView *card = rig.card(serial);
        rig.casting->onSidebarChecksChanged({serial}, true);
        QCOMPARE(rig.group.memberSerials(), QStringList {serial});
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(serial), int(LinkCasting), kConnectTimeoutMs);
        const QPointer<lmc::IDevice> first = rig.manager.device(serial);
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(serial), int(LinkOnline), kConnectTimeoutMs);
        // The next server keeps streaming.
        QVERIFY(
            fleet.setFault(kServerStops, FakePhoneFault::CloseVideoAfter, QStringLiteral("-1")));
        QVERIFY(!rig.manager.device(serial));
        QVERIFY(card->isConnectionLost());
        bool textShown = false;
        for (const QLabel *label : card->findChildren<QLabel *>())
            textShown = textShown || label->text() == CastingControl::connectionLostText();
        QVERIFY(textShown);
        QCOMPARE(CastingControl::connectionLostText(), QStringLiteral("连接中断 · 点击重连"));

        QTRY_COMPARE_WITH_TIMEOUT(rig.status(serial), int(LinkCasting), kConnectTimeoutMs);
        QVERIFY(rig.manager.device(serial) && rig.manager.device(serial) != first);
        QCOMPARE(rig.history(serial),
                 QList<int>({LinkOnline, LinkConnecting, LinkCasting, LinkOnline, LinkConnecting,
                             LinkCasting}));
    }

    // A casting phone whose adb connection drops and comes straight back, before any listing
    // saw it gone: the program casts it again by itself, although the adb server may not take
    // a push the moment the session ends.
    void aPhoneBackBeforeAnyListingCastsAgain()
    {
        PhoneRig rig(settings(true));
        rig.applyListing();
        const QString serial = fleet.serial(kDrops);
        rig.casting->onSidebarChecksChanged({serial}, true);
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(serial), int(LinkCasting), kConnectTimeoutMs);
        const QPointer<lmc::IDevice> first = rig.manager.device(serial);

        QVERIFY(fleet.trigger(kDrops, FakePhoneAction::Disconnect, QStringLiteral("0")));
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), kConnectTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(serial), int(LinkCasting), kConnectTimeoutMs);
        QVERIFY(rig.manager.device(serial));
        const QList<int> history = rig.history(serial);
        QCOMPARE(history.mid(0, 3), QList<int>({LinkOnline, LinkConnecting, LinkCasting}));
        QVERIFY(!history.mid(3).contains(LinkOffline));
        QCOMPARE(history.last(), int(LinkCasting));
    }
};

QTEST_MAIN(TestCastingPhones)
#include "tst_casting_phones.moc"
