// The backend client against the local stand-in service: the request core, the account calls,
// snapshots, and the stored account session in userdata.ini with the credential vault.

#include "app/config.h"
#include "backend/backendclient.h"
#include "backend/backendendpoint.h"
#include "tests/fakebackend/helper/fakebackend.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QString password = QStringLiteral("password-123");

} // namespace

class TestBackendClient : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_root;
    FakeBackend m_backend;

    QString dataRoot() const { return m_root->filePath("data"); }
    QString userIni() const
    {
        return dataRoot() + '/' + QCoreApplication::applicationName() + "/config/userdata.ini";
    }

    // Points the per-user folders at a new place (a fresh HOME as far as Config can tell).
    void useFreshHome()
    {
        m_root.reset(new QTemporaryDir);
        qputenv("HOME", m_root->filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", dataRoot().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root->filePath("xdgconfig").toUtf8());
        QDir().mkpath(m_root->filePath("home"));
    }

    BackendClient::Setup setupOver(Config *config, const QString &baseUrl = QString()) const
    {
        BackendClient::Setup setup;
        setup.baseUrl = baseUrl.isEmpty() ? m_backend.baseUrl() : baseUrl;
        setup.settings = config;
        setup.vaultFolder = config->dataFolderPath() + "/vault";
        return setup;
    }

    // Signs up, verifies and registers through the client.
    void signUp(BackendClient &client, const QString &email)
    {
        const BackendReply signUp = client.registerAccount(email, password);
        QVERIFY2(signUp.ok, qPrintable(signUp.error));
        const BackendReply verified =
            client.verifyEmail(email, signUp.json.value("dev_verification_code").toString());
        QVERIFY2(verified.ok, qPrintable(verified.error));
        const BackendReply registered = client.registerClient("test-host", "0.1.0");
        QVERIFY2(registered.ok, qPrintable(registered.error));
    }

    QString newSettingOnDisk(const QString &key) const
    {
        QSettings ini(userIni(), QSettings::IniFormat);
        return ini.value("newsetting/" + key).toString();
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion("0.1.0");
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    }

    void init()
    {
        useFreshHome();
        QVERIFY(m_backend.resetScript());
    }

    void baseUrlTable_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("builtIn");
        QTest::addColumn<QString>("expected");
        const QString builtIn = "https://backend.example/vantu-api/v1";
        QTest::newRow("three slashes")
            << "http://127.0.0.1:9/vantu-api/v1///" << builtIn << "http://127.0.0.1:9/vantu-api/v1";
        QTest::newRow("spaces") << "   " << builtIn << builtIn;
        QTest::newRow("unset") << "" << builtIn << builtIn;
        QTest::newRow("trimmed") << " https://b.example/v1/ " << builtIn << "https://b.example/v1";
        QTest::newRow("only slashes") << "///" << builtIn << builtIn;
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
    }

    void baseUrlTable()
    {
        QFETCH(QString, environment);
        QFETCH(QString, builtIn);
        QFETCH(QString, expected);
        QCOMPARE(backendendpoint::resolveBaseUrl(environment, builtIn), expected);
    }

    void pathsAndUrls()
    {
        QCOMPARE(backendendpoint::requestUrl("https://b.example/v1", "client/me").toString(),
                 QString("https://b.example/v1/client/me"));
        QCOMPARE(backendendpoint::requestUrl("https://b.example/v1", "/client/me").toString(),
                 QString("https://b.example/v1/client/me"));
        QCOMPARE(backendendpoint::clientPlatform().platform, QString("linux"));

        Config config;
        // A path without "/" reaches the same endpoint.
        BackendClient client(setupOver(&config));
        const BackendReply reply =
            client.request("get",
                           "client/bootstrap?platform=linux&arch="
                               + backendendpoint::clientPlatform().architecture,
                           {}, false, false);
        QVERIFY2(reply.ok, qPrintable(reply.error));

        QCOMPARE(client.request("PATCH", "/client/me", {}, false, false).error,
                 QString("Unsupported request method"));
        BackendClient::Setup noUrlSetup = setupOver(&config);
        noUrlSetup.baseUrl.clear();
        BackendClient noUrl(noUrlSetup);
        QCOMPARE(noUrl.bootstrap().error, QString("Invalid backend URL"));
    }

    void errorReplies()
    {
        QVERIFY(m_backend.loadScript(QJsonDocument::fromJson(R"({"paths": {"/client/bootstrap": [
            {"status": 500, "body": {"error": {"message": "x"}}}, {"status": 404}]}})")
                                         .object()));
        Config config;
        BackendClient client(setupOver(&config));
        BackendReply reply = client.bootstrap();
        QVERIFY(!reply.ok);
        QCOMPARE(reply.httpStatus, 500);
        QCOMPARE(reply.error, QString("x"));
        QCOMPARE(reply.json.value("error").toObject().value("message").toString(), QString("x"));
        reply = client.bootstrap();
        QVERIFY(!reply.ok);
        QCOMPARE(reply.httpStatus, 404);
        QVERIFY2(reply.error.contains("Not Found") || reply.error == "Backend request failed (404)",
                 qPrintable(reply.error));
    }

    void hangingServerTimesOutWhileTimersRun()
    {
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("silent")));
        Config config;
        BackendClient client(setupOver(&config));
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        QElapsedTimer elapsed;
        elapsed.start();
        const BackendReply reply = client.bootstrap();
        const qint64 waitedMs = elapsed.elapsed();
        QVERIFY(!reply.ok);
        QCOMPARE(reply.httpStatus, 0);
        QVERIFY(!reply.error.isEmpty());
        QVERIFY2(waitedMs >= BackendClient::requestTimeoutMs - 100 && waitedMs < 13000,
                 qPrintable(QString::number(waitedMs)));
        QVERIFY2(ticks > 500, qPrintable(QString::number(ticks)));
    }

    void plainHttpOnlyToLoopback_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<bool>("refused");
        QTest::newRow("private address") << "http://10.1.2.3/vantu-api/v1" << true;
        QTest::newRow("host name") << "http://backend.example/vantu-api/v1" << true;
        QTest::newRow("127.0.0.0/8") << "http://127.3.4.5:1/vantu-api/v1" << false;
        QTest::newRow("::1") << "http://[::1]:1/vantu-api/v1" << false;
        QTest::newRow("localhost") << "http://LOCALHOST:1/vantu-api/v1" << false;
    }

    void plainHttpOnlyToLoopback()
    {
        QFETCH(QString, baseUrl);
        QFETCH(bool, refused);
        Config config;
        BackendClient client(setupOver(&config, baseUrl));
        QElapsedTimer elapsed;
        elapsed.start();
        const BackendReply reply = client.bootstrap();
        QVERIFY(!reply.ok);
        QCOMPARE(reply.error == "Plain http is allowed only for a loopback backend", refused);
        if (refused) {
            QCOMPARE(reply.httpStatus, 0);
            QVERIFY(elapsed.elapsed() < 50); // nothing was even looked up
        }
    }

    void certificateErrorsAreNotIgnored()
    {
        QString error;
        QVERIFY2(FakeBackend::makeTestCertificates(m_root->path(), &error), qPrintable(error));
        FakeBackend tlsBackend;
        FakeBackend::Options options;
        options.tlsCertificate = m_root->filePath("server.pem");
        options.tlsKey = m_root->filePath("server.key");
        QVERIFY2(tlsBackend.start(options), qPrintable(tlsBackend.errorString()));
        Config config;
        // The stand-in's certificate comes from a CA this machine does not trust.
        BackendClient client(setupOver(&config, tlsBackend.httpsBaseUrl()));
        const BackendReply reply = client.bootstrap();
        QVERIFY(!reply.ok);
        QCOMPARE(reply.httpStatus, 0);
        QVERIFY(!reply.error.isEmpty());
        QVERIFY(tlsBackend.log().isEmpty());
    }

    void fullRoadBreaksNoRule()
    {
        Config config;
        BackendClient client(setupOver(&config));
        QVERIFY(client.bootstrap().ok);
        const BackendReply update = client.checkUpdate();
        QVERIFY(update.ok);
        QCOMPARE(update.json.value("force_update").toBool(true), false);

        QVERIFY(!client.loadSession());
        const BackendReply signUp = client.registerAccount("  New.User@Example.COM ", password);
        QVERIFY2(signUp.ok, qPrintable(signUp.error));
        QVERIFY(!client.hasMemberToken()); // sign-up stores nothing
        const BackendReply verified = client.verifyEmail(
            " new.user@example.com", " " + signUp.json.value("dev_verification_code").toString());
        QVERIFY2(verified.ok, qPrintable(verified.error));
        QVERIFY(client.hasMemberToken());
        QCOMPARE(client.email(), QString("new.user@example.com"));
        QVERIFY(!client.hasClientToken());

        QVERIFY(client.login("NEW.USER@example.com", password).ok);
        const BackendReply registered = client.registerClient("test-host", "0.1.0");
        QVERIFY2(registered.ok, qPrintable(registered.error));
        QVERIFY(client.hasClientToken());
        QVERIFY(client.fetchMe().ok);
        QVERIFY(client.sendEvent("update_prompted", {{"version", "9.9.9"}}).ok);

        client.setOnlineDeviceCount(-4);
        QCOMPARE(client.onlineDeviceCount(), 0);
        const QJsonArray apps {QJsonObject {{"package_name", "com.a"}, {"name", "A \"quoted\""}}};
        QVERIFY(
            client
                .sendDeviceSnapshot("127.0.0.1:5555", "Phone 1", "Pixel", "13", 33, "online", apps)
                .ok);
        QVERIFY(client.sendDeviceSnapshot("SER2", "Phone 2", "Pixel", "14", 34, "offline", {}).ok);
        QVERIFY(client.goOffline().ok);

        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
        const QList<QJsonObject> snapshots = m_backend.requests("/client/device-snapshot");
        QCOMPARE(snapshots.size(), 2);
        const QJsonObject first = snapshots.first().value("body").toObject();
        QCOMPARE(first.value("installation_id").toString(), client.installationId());
        QCOMPARE(first.value("applications").toArray(), apps);
        QCOMPARE(first.value("api_level").toInt(), 33);
        QVERIFY(first.value("request_id")
                != snapshots.last().value("body").toObject().value("request_id"));
        const QJsonObject login = m_backend.requests("/auth/login").first();
        QCOMPARE(login.value("body").toObject().value("email").toString(),
                 QString("new.user@example.com"));
        QCOMPARE(m_backend.requests("/client/update").first().value("query").toString(),
                 "platform=linux&arch=" + backendendpoint::clientPlatform().architecture
                     + "&current_version=0.1.0");
    }

    void snapshotKeysInOrder()
    {
        Config config;
        BackendClient client(setupOver(&config));
        signUp(client, "order@example.com");
        QVERIFY(client
                    .sendDeviceSnapshot("S", "N", "M", "13", 33, "error",
                                        {QJsonObject {{"package_name", "p"}, {"name", "n"}}})
                    .ok);
        const QJsonObject entry = m_backend.requests("/client/device-snapshot").last();
        QVERIFY2(entry.value("violations").toArray().isEmpty(),
                 QJsonDocument(entry).toJson().constData());
        QCOMPARE(entry.value("key_order").toVariant().toStringList(),
                 QStringList({"installation_id", "serial", "name", "model", "android_version",
                              "api_level", "status", "request_id", "sent_at", "applications"}));
    }

    void adminLoginIsRefused()
    {
        Config config;
        BackendClient client(setupOver(&config));
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("admin-login")));
        const BackendReply reply = client.login("admin@example.com", password);
        QVERIFY(!reply.ok);
        QCOMPARE(reply.httpStatus, 403);
        QCOMPARE(reply.error, QString("后台管理员账号不能登录客户端，请使用客户邮箱注册或登录。"));
        QVERIFY(!client.hasMemberToken());
        QVERIFY(client.email().isEmpty());
        QVERIFY(newSettingOnDisk("backendMemberToken").isEmpty());
        QVERIFY(newSettingOnDisk("backendEmail").isEmpty());
    }

    void storedSessionIsProtected()
    {
        QString memberToken;
        QString clientToken;
        QString installation;
        {
            Config config;
            BackendClient client(setupOver(&config));
            installation = client.installationId();
            const BackendReply signUp = client.registerAccount("kept@example.com", password);
            const BackendReply verified = client.verifyEmail(
                "kept@example.com", signUp.json.value("dev_verification_code").toString());
            memberToken = verified.json.value("access_token").toString();
            const BackendReply registered = client.registerClient("test-host", "0.1.0");
            clientToken = registered.json.value("client_token").toString();
            QVERIFY(memberToken.startsWith("fbm-") && clientToken.startsWith("fbc-"));
        }

        QCOMPARE(newSettingOnDisk("backendEmail"), QString("kept@example.com"));
        for (const char *key :
             {"backendMemberToken", "backendClientToken", "backendInstallationId"}) {
            QVERIFY2(newSettingOnDisk(key).startsWith("lkey1:"), qPrintable(key));
        }
        // No secret, nor its Base64, lies anywhere under the data folder.
        QDirIterator files(dataRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int scanned = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            ++scanned;
            for (const QString &secret : {memberToken, clientToken, installation}) {
                QVERIFY2(!bytes.contains(secret.toUtf8()), qPrintable(file.fileName()));
                QVERIFY2(!bytes.contains(secret.toUtf8().toBase64()), qPrintable(file.fileName()));
            }
        }
        QVERIFY(scanned >= 2); // userdata.ini and the key

        // The next start reads the same session and the same installation id.
        Config config;
        BackendClient again(setupOver(&config));
        QCOMPARE(again.installationId(), installation);
        QVERIFY(again.loadSession());
        QVERIFY(again.hasClientToken());
        QCOMPARE(again.email(), QString("kept@example.com"));
        QVERIFY(again.fetchMe().ok);

        // clearTokens keeps the e-mail and stores empty protected texts.
        again.clearTokens();
        QVERIFY(!again.hasMemberToken() && !again.hasClientToken());
        QVERIFY(newSettingOnDisk("backendClientToken").startsWith("lkey1:"));
        BackendClient third(setupOver(&config));
        QVERIFY(!third.loadSession());
        QCOMPARE(third.email(), QString("kept@example.com"));
    }

    void olderFormsAreMigrated()
    {
        Config config;
        QVERIFY(config.setNewSetting("backendMemberToken",
                                     "PLAIN:" + QByteArray("fbm-seeded-member").toBase64()));
        QVERIFY(config.setNewSetting("backendClientToken", " fbc-seeded-bare "));
        QVERIFY(config.setNewSetting("backendInstallationId", "dpapi:AQAAANCMnd8BFdERjHoAwE"));
        BackendClient client(setupOver(&config));
        QVERIFY(client.loadSession());
        QVERIFY(client.hasClientToken());
        // An installation id that only Windows could open is replaced by a new one.
        QVERIFY(!client.installationId().isEmpty());
        QVERIFY(newSettingOnDisk("backendMemberToken").startsWith("lkey1:"));
        QVERIFY(newSettingOnDisk("backendClientToken").startsWith("lkey1:"));
        QVERIFY(newSettingOnDisk("backendInstallationId").startsWith("lkey1:"));
        client.registerClient("h", "1"); // sends the tokens: the stand-in logs their digests
        QCOMPARE(m_backend.requests("/client/register")
                     .last()
                     .value("headers")
                     .toObject()
                     .value("Authorization")
                     .toString(),
                 "Bearer " + FakeBackend::tokenFingerprint("fbm-seeded-member"));

        // A "dpapi:" token reads as empty and stays as it is until it is overwritten.
        QVERIFY(config.setNewSetting("backendClientToken", "dpapi:AQAAANCMnd8BFdERjHoAwE"));
        BackendClient later(setupOver(&config));
        later.loadSession();
        QVERIFY(!later.hasClientToken());
        QCOMPARE(newSettingOnDisk("backendClientToken"), QString("dpapi:AQAAANCMnd8BFdERjHoAwE"));
    }

    void userdataAloneOpensNothing()
    {
        QString installation;
        {
            Config config;
            BackendClient client(setupOver(&config));
            installation = client.installationId();
            signUp(client, "moved@example.com");
        }
        const QByteArray userdata = [this] {
            QFile file(userIni());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(userdata.contains("lkey1:"));

        useFreshHome();
        QDir().mkpath(QFileInfo(userIni()).path());
        QFile copy(userIni());
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(userdata);
        copy.close();

        Config config;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Failed to open a stored credential"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Failed to open a stored credential"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Failed to open a stored credential"));
        BackendClient client(setupOver(&config));
        QVERIFY(!client.loadSession());
        QVERIFY(!client.hasClientToken());
        QVERIFY(client.installationId() != installation);
        QCOMPARE(client.email(), QString("moved@example.com"));
    }
};

QTEST_GUILESS_MAIN(TestBackendClient)
#include "tst_backendclient.moc"
