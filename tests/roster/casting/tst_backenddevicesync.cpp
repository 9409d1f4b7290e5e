// The backend device sync against the local stand-in service: the state words of the present
// record, roster order on a resync, and one request at a time with reports coalesced per phone.

#include "app/config.h"
#include "backend/backendclient.h"
#include "roster/backenddevicesync.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/rosterflags.h"
#include "tests/core/adb/standinadb.h"
#include "tests/fakebackend/helper/fakebackend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
const QString password = QStringLiteral("password-123");
constexpr int kStallBoundMs = 500;
constexpr int kProbesTimeoutMs = 30000;

// The probes' adb: a phone whose SDK level reads as a word.
const QString kProbeAnswers =
    QStringLiteral("case \"$*\" in\n"
                   "  *ro.build.version.sdk*) echo thirteen ;;\n"
                   "  *ro.build.version.release*) echo 13 ;;\n"
                   "  *ro.serialno*) echo HW0001 ;;\n"
                   "  *pm\\ list*) printf 'package:com.fake.a\\npackage:com.fake.b\\n' ;;\n"
                   "esac");
} // namespace

class TestBackendDeviceSync : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    FakeBackend m_backend;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<DeviceList> m_roster;
    int m_earlierSnapshots = 0; // the log's snapshot requests of earlier tests

    // This test's snapshot requests, in arrival order.
    QList<QJsonObject> snapshotEntries() const
    {
        return m_backend.requests(QStringLiteral("/client/device-snapshot"))
            .mid(m_earlierSnapshots);
    }
    QList<QJsonObject> snapshotBodies() const
    {
        QList<QJsonObject> bodies;
        for (const QJsonObject &entry : snapshotEntries())
            bodies.append(entry.value(QStringLiteral("body")).toObject());
        return bodies;
    }
    void add(const QStringList &serials, int status)
    {
        for (const QString &serial : serials) {
            m_roster->addRecord(serial);
            m_roster->setLinkStatus(serial, status);
        }
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    }

    // A fresh home with a registered client (it holds a client token) and an empty roster.
    void init()
    {
        QVERIFY(m_backend.resetScript());
        m_client.reset();
        m_config.reset();
        m_root = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_root->filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", m_root->filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root->filePath(QStringLiteral("xdgconfig")).toUtf8());
        QDir().mkpath(m_root->filePath(QStringLiteral("home")));
        m_config = std::make_unique<Config>();
        BackendClient::Setup setup;
        setup.baseUrl = m_backend.baseUrl();
        setup.settings = m_config.get();
        setup.vaultFolder = m_config->dataFolderPath() + QStringLiteral("/vault");
        m_client = std::make_unique<BackendClient>(setup);
        const QString email =
            QStringLiteral("sync%1@example.com").arg(QDateTime::currentMSecsSinceEpoch());
        const BackendReply signUp = m_client->registerAccount(email, password);
        QVERIFY2(signUp.ok, qPrintable(signUp.error));
        QVERIFY(
            m_client->verifyEmail(email, signUp.json.value("dev_verification_code").toString()).ok);
        QVERIFY(m_client->registerClient(QStringLiteral("test-host"), QStringLiteral("0.1.0")).ok);
        QVERIFY(m_client->hasClientToken());
        m_roster = std::make_unique<DeviceList>(m_root->filePath(QStringLiteral("dlist.db")));
        m_earlierSnapshots = m_backend.requests(QStringLiteral("/client/device-snapshot")).size();
    }

    void wordsOfThePresentState()
    {
        add({QStringLiteral("off")}, LinkOffline);
        add({QStringLiteral("con")}, LinkConnecting);
        add({QStringLiteral("cast")}, LinkCasting);
        add({QStringLiteral("on")}, LinkOnline);
        add({QStringLiteral("err")}, LinkError);
        add({QStringLiteral("odd")}, 9);
        BackendDeviceSync sync(m_client.get(), m_roster.get(), nullptr);
        QSignalSpy built(&sync, &BackendDeviceSync::snapshotBuilt);

        sync.syncDeviceToBackend(QStringLiteral("unknown"));
        sync.syncDeviceToBackend(QStringLiteral("   "));
        QCOMPARE(built.count(), 0);

        // The word is the record's as the request goes out.
        m_roster->setLinkStatus(QStringLiteral("on"), LinkCasting);
        m_roster->setLinkStatus(QStringLiteral("on"), LinkOnline);
        sync.syncDevicesToBackend();
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
        const QList<QJsonObject> bodies = snapshotBodies();
        QCOMPARE(bodies.size(), 6);
        const QStringList serials {"off", "con", "cast", "on", "err", "odd"};
        const QStringList words {"offline", "delayed", "online", "online", "error", "offline"};
        for (int i = 0; i < bodies.size(); ++i) {
            QCOMPARE(bodies[i].value("serial").toString(), serials[i]);
            QCOMPARE(bodies[i].value("status").toString(), words[i]);
            QCOMPARE(bodies[i].value("model").toString(), QString());
            QCOMPARE(bodies[i].value("api_level").toInt(-1), 0);
            QCOMPARE(bodies[i].value("android_version").toString(), QString());
            QCOMPARE(bodies[i].value("applications").toArray(), QJsonArray());
        }
    }

    void resyncKeepsRosterOrder()
    {
        QStringList serials;
        for (int i = 0; i < 20; ++i)
            serials.append(QStringLiteral("R%1").arg(19 - i, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < serials.size(); ++i)
            add({serials[i]}, i % 3 == 0 ? LinkOffline : LinkOnline);
        BackendDeviceSync sync(m_client.get(), m_roster.get(), nullptr);
        connect(m_client.get(), &BackendClient::snapshotResyncRequested, &sync,
                &BackendDeviceSync::syncDevicesToBackend);
        emit m_client->snapshotResyncRequested();
        const QList<QJsonObject> bodies = snapshotBodies();
        QCOMPARE(bodies.size(), 20);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(bodies[i].value("serial").toString(), serials[i]);
            QCOMPARE(bodies[i].value("status").toString(),
                     QString(i % 3 == 0 ? "offline" : "online"));
        }
    }

    void withoutClientTokenNothingIsSent()
    {
        add({QStringLiteral("A")}, LinkOnline);
        BackendDeviceSync sync(nullptr, m_roster.get(), nullptr);
        sync.syncDeviceToBackend(QStringLiteral("A"));
        sync.syncDevicesToBackend();
        QVERIFY(snapshotBodies().isEmpty());
    }

    // Probe answers and listings report through the discovery: a word for the SDK level goes as
    // 0, an unplugged phone is reported offline once, and phones long offline are not resent.
    void discoveryReportsTheProbesAndAnUnplugOnce()
    {
        StandInAdb adb(kProbeAnswers);
        RosterFlags flags;
        DeviceDiscovery discovery(m_roster.get(), &flags, nullptr);
        BackendDeviceSync sync(m_client.get(), m_roster.get(), &discovery);
        connect(&discovery, &DeviceDiscovery::reportRequested, &sync,
                &BackendDeviceSync::syncDeviceToBackend);
        const auto settled = [&] {
            return discovery.probesInFlight() == 0 && discovery.queuedProbes() == 0
                && !sync.isSending() && sync.queuedCount() == 0;
        };
        const QString header = QStringLiteral("List of devices attached");
        const QString a = QStringLiteral("R58M10AAAA");
        const QString b = QStringLiteral("R58M10BBBB");
        const QString lineA = a + QStringLiteral("  device usb:1-1 model:Alpha transport_id:1");
        const QString lineB = b + QStringLiteral("  device usb:1-2 model:Beta transport_id:2");
        add({QStringLiteral("LONGGONE")}, LinkOffline);

        discovery.applyAdbDeviceList({header, lineA, lineB});
        QTRY_VERIFY_WITH_TIMEOUT(settled(), kProbesTimeoutMs);
        QVERIFY(adb.calls().join('\n').contains(QLatin1String("ro.build.version.sdk")));
        const QList<QJsonObject> probed = snapshotBodies();
        QVERIFY(!probed.isEmpty());
        QJsonObject lastOfA;
        for (const QJsonObject &body : probed) {
            QVERIFY(body.value("serial").toString() != QLatin1String("LONGGONE"));
            if (body.value("serial").toString() == a)
                lastOfA = body;
        }
        QCOMPARE(lastOfA.value("status").toString(), QStringLiteral("online"));
        QCOMPARE(lastOfA.value("android_version").toString(), QStringLiteral("13"));
        QCOMPARE(lastOfA.value("api_level").toInt(-1), 0);
        QCOMPARE(lastOfA.value("applications").toArray().size(), 2);

        // a is unplugged; the listings after that show only b.
        for (int listing = 0; listing < 3; ++listing) {
            discovery.applyAdbDeviceList({header, lineB});
            QTRY_VERIFY_WITH_TIMEOUT(settled(), kProbesTimeoutMs);
        }
        const QList<QJsonObject> later = snapshotBodies().mid(probed.size());
        QCOMPARE(later.size(), 1);
        QCOMPARE(later.first().value("serial").toString(), a);
        QCOMPARE(later.first().value("status").toString(), QStringLiteral("offline"));
        QCOMPARE(m_roster->linkStatus(a), int(LinkOffline));
        QCOMPARE(m_roster->linkStatus(b), int(LinkOnline));
    }

    // Ten new phones reported four times each while every request takes 2 s: one request at a
    // time, each phone's last request with its last state, and the window keeps running.
    void slowBackendOneRequestAtATime()
    {
        QVERIFY(m_backend.loadScript(QJsonDocument::fromJson(R"({"paths": {
            "/client/device-snapshot": [{"delay_ms": 2000, "repeat": true}]}})")
                                         .object()));
        QStringList serials;
        for (int i = 0; i < 10; ++i)
            serials.append(QStringLiteral("P%1").arg(i));
        add(serials, LinkOnline);
        BackendDeviceSync sync(m_client.get(), m_roster.get(), nullptr);
        int open = 0;
        int mostOpen = 0;
        connect(&sync, &BackendDeviceSync::snapshotBuilt, this,
                [&] { mostOpen = qMax(mostOpen, ++open); });
        connect(&sync, &BackendDeviceSync::snapshotSent, this, [&] { --open; });

        // The reports, each from a timer of its own as probe answers come from their own
        // workers: each phone passes 1, 2, 3, 0 in turn; one report every 20 ms.
        const QList<int> states {LinkConnecting, LinkCasting, LinkOnline, LinkOffline};
        const int reports = serials.size() * states.size();
        int report = 0;
        for (int i = 0; i < reports; ++i) {
            QTimer::singleShot(20 * (i + 1), this, [&, i] {
                const QString serial = serials[i % serials.size()];
                m_roster->setLinkStatus(serial, states[i / serials.size()]);
                ++report;
                sync.syncDeviceToBackend(serial);
            });
        }
        QElapsedTimer sinceTick;
        qint64 longestGapMs = 0;
        QTimer ticker;
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, this,
                [&] { longestGapMs = qMax(longestGapMs, sinceTick.restart()); });
        sinceTick.start();
        ticker.start();
        QTRY_VERIFY_WITH_TIMEOUT(report == reports && !sync.isSending() && sync.queuedCount() == 0,
                                 60000);
        ticker.stop();

        QCOMPARE(mostOpen, 1);
        QVERIFY2(longestGapMs < kStallBoundMs, qPrintable(QString::number(longestGapMs)));
        const QList<QJsonObject> entries = snapshotEntries();
        QVERIFY2(entries.size() <= 2 * serials.size(), "reports coalesce per phone");
        QDateTime previous;
        QHash<QString, QString> last;
        for (const QJsonObject &entry : entries) {
            const QDateTime arrived =
                QDateTime::fromString(entry.value("time").toString(), Qt::ISODateWithMs);
            if (previous.isValid())
                QVERIFY2(previous.msecsTo(arrived) >= 1900, "a request waits for the previous");
            previous = arrived;
            const QJsonObject body = entry.value("body").toObject();
            last.insert(body.value("serial").toString(), body.value("status").toString());
        }
        QCOMPARE(last.size(), serials.size());
        for (const QString &serial : serials)
            QCOMPARE(last.value(serial), QStringLiteral("offline"));
    }
};

QTEST_MAIN(TestBackendDeviceSync)
#include "tst_backenddevicesync.moc"
