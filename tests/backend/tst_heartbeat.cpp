// The heartbeat against the local stand-in service: granted intervals, the back-off, snapshot
// resyncs, the token refresh, the final refusal, and beats that never nest. The timer's interval
// is read after each beat, so no test waits for it.

#include "app/config.h"
#include "backend/backendclient.h"
#include "backend/backendendpoint.h"
#include "tests/fakebackend/helper/fakebackend.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

namespace {

const QString password = QStringLiteral("password-123");

QStringList &loggedMessages()
{
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    loggedMessages() << text;
}

QJsonObject script(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestHeartbeat : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_root;
    QScopedPointer<Config> m_config;
    QScopedPointer<BackendClient> m_client;
    FakeBackend m_backend;
    int m_accounts = 0;

    BackendClient::Setup setup() const
    {
        BackendClient::Setup setup;
        setup.baseUrl = m_backend.baseUrl();
        setup.settings = m_config.data();
        setup.vaultFolder = m_config->dataFolderPath() + "/vault";
        return setup;
    }

    // A signed-up, registered client.
    void registerClient()
    {
        const QString email = QStringLiteral("beat%1@example.com").arg(++m_accounts);
        const BackendReply signUp = m_client->registerAccount(email, password);
        QVERIFY2(signUp.ok, qPrintable(signUp.error));
        const BackendReply verified =
            m_client->verifyEmail(email, signUp.json.value("dev_verification_code").toString());
        QVERIFY2(verified.ok, qPrintable(verified.error));
        const BackendReply registered = m_client->registerClient("beat-host", "1.2.3");
        QVERIFY2(registered.ok, qPrintable(registered.error));
        QVERIFY(m_client->hasClientToken());
    }

    QList<QJsonObject> beats(int from) const
    {
        return m_backend.requests("/client/heartbeat").mid(from);
    }
    int beatCount() const { return m_backend.requests("/client/heartbeat").size(); }
    int timerSeconds() const { return m_client->heartbeatTimerIntervalMs() / 1000; }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion("1.2.3");
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        qInstallMessageHandler(recordMessage);
    }

    void init()
    {
        m_root.reset(new QTemporaryDir);
        qputenv("HOME", m_root->filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root->filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root->filePath("xdgconfig").toUtf8());
        m_config.reset(new Config);
        m_client.reset(new BackendClient(setup()));
        QVERIFY(m_backend.resetScript());
    }

    void cleanup()
    {
        m_client.reset();
        // The stand-in's tokens begin "fbc-" (client) and "fbm-" (member): none is ever logged,
        // neither the refused nor the refreshed one.
        for (const QString &message : loggedMessages()) {
            QVERIFY2(!message.contains("fbc-") && !message.contains("fbm-"), qPrintable(message));
        }
        loggedMessages().clear();
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }

    void grantedInterval_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("seconds");
        QTest::newRow("5 s") << R"({"merge": {"heartbeat_interval_seconds": 5}})" << 30;
        QTest::newRow("3600 s") << R"({"merge": {"heartbeat_interval_seconds": 3600}})" << 600;
        QTest::newRow("missing") << R"({"body": {"force_update": false}})" << 60;
        QTest::newRow("90 s") << R"({"merge": {"heartbeat_interval_seconds": 90}})" << 90;
    }

    void grantedInterval()
    {
        QFETCH(QString, reply);
        QFETCH(int, seconds);
        registerClient();
        QVERIFY(m_backend.loadScript(
            script(QString(R"({"paths": {"/client/heartbeat": [%1]}})").arg(reply).toUtf8())));
        QSignalSpy state(m_client.data(), &BackendClient::heartbeatStateChanged);
        m_client->startHeartbeat();
        QCOMPARE(timerSeconds(), seconds);
        QVERIFY(m_client->isHeartbeatTimerActive());
        QCOMPARE(state.size(), 1);
        QCOMPARE(state.first().at(0).toBool(), true);
        QCOMPARE(state.first().at(1).toString(), QString());
    }

    void bodyOfABeat()
    {
        registerClient();
        m_client->setOnlineDeviceCount(-2);
        const int before = beatCount();
        m_client->startHeartbeat();
        QCOMPARE(beatCount(), before + 1);
        const QJsonObject entry = beats(before).first();
        const QJsonObject body = entry.value("body").toObject();
        QCOMPARE(body.value("online_devices").toInt(-1), 0);
        QCOMPARE(body.value("platform").toString(), QString("linux"));
        QCOMPARE(body.value("architecture").toString(),
                 backendendpoint::clientPlatform().architecture);
        QCOMPARE(body.value("client_version").toString(), QString("1.2.3"));
        QCOMPARE(body.value("installation_id").toString(), m_client->installationId());
        QVERIFY(!QUuid::fromString(body.value("request_id").toString()).isNull());
        QVERIFY(!body.value("request_id").toString().contains('{'));
        QVERIFY(body.value("sent_at").toString().endsWith('Z'));
        QVERIFY(entry.value("headers")
                    .toObject()
                    .value("Authorization")
                    .toString()
                    .startsWith("Bearer fbc-"));
    }

    void backoffThenRecovery()
    {
        registerClient();
        QVERIFY(m_backend.loadScript(script(R"({"paths": {"/client/heartbeat": [
            {"status": 500}, {"status": 500}, {"status": 500}, {"status": 500}, {"status": 500}]}})")));
        QSignalSpy resync(m_client.data(), &BackendClient::snapshotResyncRequested);
        QSignalSpy state(m_client.data(), &BackendClient::heartbeatStateChanged);
        m_client->startHeartbeat();
        QList<int> waits {timerSeconds()};
        for (int i = 0; i < 4; ++i) {
            m_client->sendHeartbeat();
            waits << timerSeconds();
        }
        QCOMPARE(waits, QList<int>({60, 120, 240, 480, 480}));
        QCOMPARE(m_client->consecutiveHeartbeatFailures(), 5);
        QCOMPARE(state.size(), 5);
        QCOMPARE(state.last().at(0).toBool(), false);
        QVERIFY(!state.last().at(1).toString().isEmpty());
        QCOMPARE(resync.size(), 0);
        QVERIFY(m_client->isHeartbeatActive());

        m_client->sendHeartbeat(); // the stand-in's own reply grants 60 s
        QCOMPARE(timerSeconds(), 60);
        QCOMPARE(m_client->consecutiveHeartbeatFailures(), 0);
        QCOMPARE(resync.size(), 1);
    }

    void resyncEveryFifthBeat()
    {
        registerClient();
        QSignalSpy resync(m_client.data(), &BackendClient::snapshotResyncRequested);
        m_client->startHeartbeat();
        QList<int> resyncAt;
        for (int beat = 1; beat <= 10; ++beat) {
            if (beat > 1) {
                m_client->sendHeartbeat();
            }
            if (resync.size() > resyncAt.size()) {
                resyncAt << beat;
            }
        }
        QCOMPARE(resyncAt, QList<int>({5, 10}));
        QCOMPARE(m_client->heartbeatCount(), 10);
    }

    void refusedTokenIsRefreshed()
    {
        registerClient();
        const QString storedBefore =
            m_config->newSetting("backendClientToken", QString()).toString();
        QVERIFY(m_backend.loadScript(script(R"({"paths": {"/client/heartbeat": [
            {"status": 401, "body": {"error": {"message": "Client token expired"}}}]}})")));
        QSignalSpy auth(m_client.data(), &BackendClient::authenticationRequired);
        const int before = beatCount();
        const int refreshesBefore = m_backend.requests("/client/token/refresh").size();
        m_client->startHeartbeat();

        QCOMPARE(m_client->heartbeatCount(), 1);
        QCOMPARE(auth.size(), 0);
        QCOMPARE(m_backend.requests("/client/token/refresh").size(), refreshesBefore + 1);
        const QList<QJsonObject> sent = beats(before);
        QCOMPARE(sent.size(), 2);
        const auto header = [](const QJsonObject &entry) {
            return entry.value("headers").toObject().value("Authorization").toString();
        };
        const auto field = [](const QJsonObject &entry, const char *key) {
            return entry.value("body").toObject().value(key).toString();
        };
        QVERIFY(header(sent.at(0)) != header(sent.at(1)));
        QVERIFY(field(sent.at(0), "request_id") != field(sent.at(1), "request_id"));
        QVERIFY(!field(sent.at(1), "sent_at").isEmpty());
        QCOMPARE(sent.at(1).value("status").toInt(), 200);

        const QString storedAfter =
            m_config->newSetting("backendClientToken", QString()).toString();
        QVERIFY(storedAfter.startsWith("lkey1:"));
        QVERIFY(storedAfter != storedBefore);
        QVERIFY(m_client->isHeartbeatTimerActive());
    }

    void finallyRefusedTokenAsksForSignIn()
    {
        registerClient();
        QVERIFY(m_backend.loadScript(script(R"({"paths": {
            "/client/heartbeat": [{"status": 401, "body": {"error": {"message": "expired"}}}],
            "/client/token/refresh": [{"status": 401, "body": {"error": {"message": "expired"}}}]}})")));
        QSignalSpy auth(m_client.data(), &BackendClient::authenticationRequired);
        const int before = beatCount();
        m_client->startHeartbeat();
        QCOMPARE(auth.size(), 1);
        QVERIFY(!m_client->hasClientToken());
        QVERIFY(!m_client->isHeartbeatActive());
        QVERIFY(!m_client->isHeartbeatTimerActive());
        QCOMPARE(beatCount(), before + 1);

        m_client->sendHeartbeat();
        QCOMPARE(beatCount(), before + 1);
        QCOMPARE(auth.size(), 1);
        // Stored empty: a new start finds no client token.
        BackendClient again(setup());
        again.loadSession();
        QVERIFY(!again.hasClientToken());
        QVERIFY(again.hasMemberToken());
    }

    void noClientTokenNoRequest()
    {
        const int before = m_backend.log().size();
        m_client->startHeartbeat();
        m_client->sendHeartbeat();
        QVERIFY(!m_client->isHeartbeatActive());
        QCOMPARE(m_backend.log().size(), before);
    }

    void beatsNeverNest()
    {
        registerClient();
        QVERIFY(m_backend.loadScript(script(R"({"paths": {"/client/heartbeat": [
            {"merge": {}, "delay_ms": 1500}]}})")));
        const int before = beatCount();
        int firedDuringWait = 0;
        QTimer nested;
        connect(&nested, &QTimer::timeout, this, [&] {
            ++firedDuringWait;
            m_client->sendHeartbeat();
        });
        nested.start(200);
        m_client->startHeartbeat();
        nested.stop();
        QVERIFY(firedDuringWait >= 3);
        QCOMPARE(beatCount(), before + 1);
        QCOMPARE(m_client->heartbeatCount(), 1);
        // The next timeout sends again.
        m_client->sendHeartbeat();
        QCOMPARE(beatCount(), before + 2);
    }

    void stoppedWhileWaiting()
    {
        registerClient();
        QVERIFY(m_backend.loadScript(script(R"({"paths": {"/client/heartbeat": [
            {"merge": {}, "delay_ms": 800}]}})")));
        QSignalSpy state(m_client.data(), &BackendClient::heartbeatStateChanged);
        QTimer::singleShot(200, m_client.data(), [this] { m_client->stopHeartbeat(); });
        m_client->startHeartbeat();
        QVERIFY(!m_client->isHeartbeatActive());
        QVERIFY(!m_client->isHeartbeatTimerActive());
        QCOMPARE(state.size(), 0);
    }

    void forcedUpdateAnnounced()
    {
        registerClient();
        QVERIFY(m_backend.loadScript(script(R"({"paths": {"/client/heartbeat": [
            {"merge": {"force_update": true, "latest_release": {"version": "9.9.9"}}}]}})")));
        QSignalSpy update(m_client.data(), &BackendClient::forceUpdateRequired);
        m_client->startHeartbeat();
        QCOMPARE(update.size(), 1);
        QCOMPARE(update.first().at(0).toJsonObject().value("version").toString(), QString("9.9.9"));
        QVERIFY(m_client->isHeartbeatTimerActive());
    }
};

QTEST_MAIN(TestHeartbeat)
#include "tst_heartbeat.moc"
