// Self-tests of the stand-in account service: each path's default reply, the checks of the
// requests, scripted replies, hanging, packages over TLS, the log and persistence.

#include "tests/fakebackend/helper/fakebackend.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include <csignal>

namespace {

constexpr int kReplyTimeoutMs = 5000;

struct Answer
{
    int status = 0;
    QJsonObject json;
};

// A tiny HTTP/1.1 client on one kept-alive connection, so that every header is under the
// test's control.
class RawClient
{
public:
    explicit RawClient(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    Answer call(const QByteArray &method, const QByteArray &path, const QJsonObject &body = {},
                const QByteArray &token = {}, bool withAccept = true)
    {
        const QByteArray payload =
            method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
        return send(method, "/vantu-api/v1" + path, payload, token, withAccept);
    }

    Answer send(const QByteArray &method, const QByteArray &target, const QByteArray &payload,
                const QByteArray &token, bool withAccept)
    {
        QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        request += "Content-Type: application/json\r\n";
        if (withAccept) {
            request += "Accept: application/json\r\n";
        }
        if (!token.isEmpty()) {
            request += "Authorization: Bearer " + token + "\r\n";
        }
        request += "Content-Length: " + QByteArray::number(payload.size()) + "\r\n\r\n" + payload;
        if (!m_socket.waitForConnected(kReplyTimeoutMs)) {
            return {};
        }
        m_socket.write(request);
        return readAnswer();
    }

    Answer readAnswer()
    {
        QByteArray data;
        QDeadlineTimer deadline(kReplyTimeoutMs);
        while (!deadline.hasExpired()) {
            const int headEnd = data.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const QByteArray head = data.left(headEnd).toLower();
                const int at = head.indexOf("content-length:");
                const int length =
                    head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
                if (data.size() >= headEnd + 4 + length) {
                    Answer answer;
                    answer.status = data.split(' ').value(1).toInt();
                    answer.json = QJsonDocument::fromJson(data.mid(headEnd + 4, length)).object();
                    return answer;
                }
            }
            if (!m_socket.waitForReadyRead(100)
                && m_socket.state() != QAbstractSocket::ConnectedState) {
                break;
            }
            data += m_socket.readAll();
        }
        return {};
    }

    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
};

QString arch()
{
#if defined(Q_PROCESSOR_X86_64)
    return QStringLiteral("x64");
#else
    return QStringLiteral("arm64");
#endif
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString nowUtc()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// A heartbeat body with its keys in the order the service expects (QJsonObject would sort them).
QByteArray heartbeatBody(const QString &installation, const QString &requestId = newId())
{
    return QStringLiteral("{\"installation_id\":\"%1\",\"client_version\":\"0.1.0\",\"platform\":"
                          "\"linux\",\"architecture\":\"%2\",\"online_devices\":3,\"request_id\":"
                          "\"%3\",\"sent_at\":\"%4\"}")
        .arg(installation, arch(), requestId, nowUtc())
        .toUtf8();
}

QByteArray snapshotBody(const QString &installation)
{
    return QStringLiteral("{\"installation_id\":\"%1\",\"serial\":\"ABC\",\"name\":\"Phone\","
                          "\"model\":\"Pixel\",\"android_version\":\"13\",\"api_level\":33,"
                          "\"status\":\"online\",\"request_id\":\"%2\",\"sent_at\":\"%3\","
                          "\"applications\":[{\"package_name\":\"a.b\",\"name\":\"AB\"}]}")
        .arg(installation, newId(), nowUtc())
        .toUtf8();
}

struct SignedUp
{
    QByteArray memberToken;
    QByteArray clientToken;
    QString installation;
};

SignedUp signUpAndRegister(RawClient &client, const QString &email, const QString &password)
{
    SignedUp result;
    const Answer signUp =
        client.call("POST", "/auth/register", {{"email", email}, {"password", password}});
    const Answer verified = client.call(
        "POST", "/auth/verify-email",
        {{"email", email}, {"code", signUp.json.value("dev_verification_code").toString()}});
    result.memberToken = verified.json.value("access_token").toString().toUtf8();
    result.installation = newId();
    const Answer registered = client.call("POST", "/client/register",
                                          {{"installation_id", result.installation},
                                           {"machine_name", "host"},
                                           {"platform", "linux"},
                                           {"architecture", arch()},
                                           {"client_version", "0.1.0"}},
                                          result.memberToken);
    result.clientToken = registered.json.value("client_token").toString().toUtf8();
    return result;
}

} // namespace

class TestFakeBackend : public QObject
{
    Q_OBJECT

private slots:
    void defaultRepliesOfEveryPath();
    void requestChecks_data();
    void requestChecks();
    void scriptedRepliesThenDefault();
    void hangKeepsConnectionUntilClientCloses();
    void packageOverTls();
    void logMasksPasswords();
    void accountsSurviveRestart();
};

void TestFakeBackend::defaultRepliesOfEveryPath()
{
    FakeBackend backend;
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    QVERIFY(backend.baseUrl().startsWith("http://127.0.0.1:"));
    QVERIFY(backend.baseUrl().endsWith("/vantu-api/v1"));
    RawClient client(backend.port());

    const QByteArray query = "?platform=linux&arch=" + arch().toLatin1();
    Answer answer = client.call("GET", "/client/bootstrap" + query);
    QCOMPARE(answer.status, 200);
    answer = client.call("GET", "/client/update" + query + "&current_version=0.1.0");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("force_update").toBool(true), false);
    QCOMPARE(answer.json.value("update_available").toBool(true), false);

    answer = client.call("POST", "/auth/register", {{"email", "a@b.cd"}, {"password", "1234567"}});
    QCOMPARE(answer.status, 400); // too short
    answer = client.call("POST", "/auth/register", {{"email", "a@b.cd"}, {"password", "12345678"}});
    QCOMPARE(answer.status, 200);
    const QString code = answer.json.value("dev_verification_code").toString();
    QVERIFY(QRegularExpression("^[0-9]{6}$").match(code).hasMatch());

    answer = client.call("POST", "/auth/login", {{"email", "a@b.cd"}, {"password", "12345678"}});
    QCOMPARE(answer.status, 403); // not verified yet
    answer = client.call("POST", "/auth/verify-email", {{"email", "a@b.cd"}, {"code", "x"}});
    QCOMPARE(answer.status, 400);
    answer = client.call("POST", "/auth/verify-email", {{"email", "a@b.cd"}, {"code", code}});
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.json.value("access_token").toString().startsWith("fbm-"));

    answer = client.call("POST", "/auth/login", {{"email", "a@b.cd"}, {"password", "wrong-one"}});
    QCOMPARE(answer.status, 401);
    answer = client.call("POST", "/auth/login", {{"email", "a@b.cd"}, {"password", "12345678"}});
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("member").toObject().value("role").toString(), "member");
    QVERIFY(!answer.json.value("account").toObject().isEmpty());
    const QByteArray member = answer.json.value("access_token").toString().toUtf8();

    const QString installation = newId();
    answer = client.call("POST", "/client/register",
                         {{"installation_id", installation},
                          {"machine_name", "host"},
                          {"platform", "linux"},
                          {"architecture", arch()},
                          {"client_version", "0.1.0"}},
                         member);
    QCOMPARE(answer.status, 200);
    const QByteArray clientToken = answer.json.value("client_token").toString().toUtf8();
    QVERIFY(clientToken.startsWith("fbc-"));

    QCOMPARE(client.call("GET", "/client/me", {}, clientToken).status, 200);
    answer = client.send("POST", "/vantu-api/v1/client/heartbeat", heartbeatBody(installation),
                         clientToken, true);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("heartbeat_interval_seconds").toInt(), 60);
    answer = client.send("POST", "/vantu-api/v1/client/device-snapshot", snapshotBody(installation),
                         clientToken, true);
    QCOMPARE(answer.status, 200);
    QCOMPARE(client
                 .call("POST", "/client/event",
                       {{"event_type", "update_prompted"}, {"detail", QJsonObject()}}, clientToken)
                 .status,
             200);
    answer = client.call("POST", "/client/token/refresh", {}, clientToken);
    QCOMPARE(answer.status, 200);
    const QByteArray refreshed = answer.json.value("client_token").toString().toUtf8();
    QVERIFY(refreshed.startsWith("fbc-") && refreshed != clientToken);
    QCOMPARE(client.call("POST", "/client/offline", {}, refreshed).status, 200);
    QCOMPARE(client.call("GET", "/client/me", {}, "fbc-unknown").status, 401);

    // Everything above went over one kept-alive connection, and broke no rule.
    QCOMPARE(client.socket().state(), QAbstractSocket::ConnectedState);
    QVERIFY2(backend.violations().isEmpty(), qPrintable(backend.violations().join('\n')));
    QCOMPARE(backend.log().size(), 17);
}

void TestFakeBackend::requestChecks_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("token"); // 0 none, 1 member, 2 client
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("violation");

    const QByteArray query = "?platform=linux&arch=" + arch().toLatin1();
    QTest::newRow("missing Accept") << QByteArray("GET") << "/client/bootstrap" + query
                                    << QByteArray() << 0 << false << 400 << "Accept";
    QTest::newRow("client token on register")
        << QByteArray("POST") << QByteArray("/client/register")
        << QByteArray("{\"installation_id\":\"INSTALL\",\"machine_name\":\"h\",\"platform\":"
                      "\"linux\",\"architecture\":\"ARCH\",\"client_version\":\"1\"}")
        << 2 << true << 401 << "member token";
    QTest::newRow("no token on heartbeat") << QByteArray("POST") << QByteArray("/client/heartbeat")
                                           << QByteArray("{}") << 0 << true << 401 << "bearer";
    QTest::newRow("token on login")
        << QByteArray("POST") << QByteArray("/auth/login")
        << QByteArray("{\"email\":\"a@b.cd\",\"password\":\"12345678\"}") << 1 << true << 400
        << "no Authorization";
    QTest::newRow("windows platform")
        << QByteArray("GET") << "/client/bootstrap?platform=windows&arch=" + arch().toLatin1()
        << QByteArray() << 0 << true << 400 << "platform";
    QTest::newRow("e-mail not lower case")
        << QByteArray("POST") << QByteArray("/auth/register")
        << QByteArray("{\"email\":\"A@b.cd\",\"password\":\"12345678\"}") << 0 << true << 400
        << "lower case";
    QTest::newRow("heartbeat keys sorted")
        << QByteArray("POST") << QByteArray("/client/heartbeat")
        << QByteArray("{\"architecture\":\"ARCH\",\"client_version\":\"1\",\"installation_id\":"
                      "\"INSTALL\",\"online_devices\":1,\"platform\":\"linux\",\"request_id\":"
                      "\"NEWID\",\"sent_at\":\"NOW\"}")
        << 2 << true << 400 << "order";
    QTest::newRow("sent_at local time")
        << QByteArray("POST") << QByteArray("/client/heartbeat")
        << QByteArray("{\"installation_id\":\"INSTALL\",\"client_version\":\"1\",\"platform\":"
                      "\"linux\",\"architecture\":\"ARCH\",\"online_devices\":1,\"request_id\":"
                      "\"NEWID\",\"sent_at\":\"2026-01-01T10:00:00+01:00\"}")
        << 2 << true << 400 << "sent_at";
    QTest::newRow("request_id reused")
        << QByteArray("POST") << QByteArray("/client/heartbeat")
        << QByteArray("{\"installation_id\":\"INSTALL\",\"client_version\":\"1\",\"platform\":"
                      "\"linux\",\"architecture\":\"ARCH\",\"online_devices\":1,\"request_id\":"
                      "\"OLDID\",\"sent_at\":\"NOW\"}")
        << 2 << true << 400 << "sent before";
    QTest::newRow("snapshot api_level as text")
        << QByteArray("POST") << QByteArray("/client/device-snapshot")
        << QByteArray("{\"installation_id\":\"INSTALL\",\"serial\":\"S\",\"name\":\"n\",\"model\":"
                      "\"m\",\"android_version\":\"13\",\"api_level\":\"33\",\"status\":\"online\","
                      "\"request_id\":\"NEWID\",\"sent_at\":\"NOW\",\"applications\":[]}")
        << 2 << true << 400 << "api_level";
}

void TestFakeBackend::requestChecks()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(int, token);
    QFETCH(bool, accept);
    QFETCH(int, status);
    QFETCH(QString, violation);

    FakeBackend backend;
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    RawClient client(backend.port());
    const SignedUp account = signUpAndRegister(client, "x@y.zz", "password1");
    QVERIFY(!account.clientToken.isEmpty());
    const QString usedId = newId();
    QCOMPARE(client
                 .send("POST", "/vantu-api/v1/client/heartbeat",
                       heartbeatBody(account.installation, usedId), account.clientToken, true)
                 .status,
             200);
    const int before = backend.log().size();

    body.replace("INSTALL", account.installation.toUtf8())
        .replace("ARCH", arch().toUtf8())
        .replace("NEWID", newId().toUtf8())
        .replace("OLDID", usedId.toUtf8())
        .replace("NOW", nowUtc().toUtf8());
    const QByteArray bearer = token == 1 ? account.memberToken
        : token == 2                     ? account.clientToken
                                         : QByteArray();
    const Answer answer = client.send(method, "/vantu-api/v1" + target, body, bearer, accept);
    QCOMPARE(answer.status, status);
    QVERIFY(!answer.json.value("error").toObject().value("message").toString().isEmpty());
    const QList<QJsonObject> log = backend.log();
    QCOMPARE(log.size(), before + 1);
    const QJsonArray violations = log.last().value("violations").toArray();
    QVERIFY2(!violations.isEmpty() && violations.at(0).toString().contains(violation),
             QJsonDocument(log.last()).toJson().constData());
}

void TestFakeBackend::scriptedRepliesThenDefault()
{
    FakeBackend backend;
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    QVERIFY2(backend.loadScript(QJsonDocument::fromJson(R"({"paths": {"/client/bootstrap": [
        {"status": 503, "body": {"error": {"message": "down"}}},
        {"status": 503},
        {"status": 200, "body": {"third": true}}]}})")
                                    .object()),
             qPrintable(backend.errorString()));
    QVERIFY(!backend.loadScript(QJsonObject {{"paths", QJsonObject {{"nope", 1}}}}));

    RawClient client(backend.port());
    const QByteArray path = "/client/bootstrap?platform=linux&arch=" + arch().toLatin1();
    Answer answer = client.call("GET", path);
    QCOMPARE(answer.status, 503);
    QCOMPARE(answer.json.value("error").toObject().value("message").toString(), "down");
    QCOMPARE(client.call("GET", path).status, 503);
    answer = client.call("GET", path);
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.json.value("third").toBool());
    answer = client.call("GET", path);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("service").toString(), "vantu-fakebackend");

    const QList<QJsonObject> calls = backend.requests("/client/bootstrap");
    QCOMPARE(calls.size(), 4);
    QCOMPARE(calls.at(0).value("scripted").toBool(), true);
    QCOMPARE(calls.at(3).value("scripted").toBool(), false);

    // Every shipped script loads.
    for (const QString &name : QDir(QFileInfo(FakeBackend::shippedScript("x")).path())
                                   .entryList({"*.json"}, QDir::Files)) {
        QVERIFY2(backend.loadScriptFile(FakeBackend::shippedScript(name.chopped(5))),
                 qPrintable(name + ": " + backend.errorString()));
    }
}

void TestFakeBackend::hangKeepsConnectionUntilClientCloses()
{
    FakeBackend backend;
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    QVERIFY(backend.loadScriptFile(FakeBackend::shippedScript("silent")));

    RawClient hung(backend.port());
    QVERIFY(hung.socket().waitForConnected(kReplyTimeoutMs));
    hung.socket().write("GET /vantu-api/v1/client/bootstrap?platform=linux&arch="
                        + arch().toLatin1()
                        + " HTTP/1.1\r\nAccept: application/json\r\n"
                          "Content-Type: application/json\r\n\r\n");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 2000) {
        QVERIFY(!hung.socket().waitForReadyRead(100) || hung.socket().bytesAvailable() == 0);
        QCOMPARE(hung.socket().state(), QAbstractSocket::ConnectedState);
    }
    QCOMPARE(hung.socket().bytesAvailable(), 0);
    QTRY_COMPARE(backend.log().size(), 1);
    QCOMPARE(backend.log().first().value("action").toString(), "hang");

    // A client that gives up, and one that aborts in the middle of its request, leave the
    // stand-in serving.
    hung.socket().abort();
    RawClient aborting(backend.port());
    QVERIFY(aborting.socket().waitForConnected(kReplyTimeoutMs));
    aborting.socket().write(
        "POST /vantu-api/v1/auth/login HTTP/1.1\r\nContent-Length: 100\r\n\r\n{");
    aborting.socket().waitForBytesWritten(1000);
    aborting.socket().abort();
    QVERIFY(backend.resetScript());
    RawClient next(backend.port());
    QCOMPARE(next.call("GET", "/client/bootstrap?platform=linux&arch=" + arch().toLatin1()).status,
             200);
}

void TestFakeBackend::packageOverTls()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    QString certificateError;
    QVERIFY2(FakeBackend::makeTestCertificates(d, &certificateError), qPrintable(certificateError));
    QVERIFY(QDir(d).mkdir("packages"));
    QByteArray content(300 * 1024, '\0');
    for (int i = 0; i < content.size(); ++i) {
        content[i] = char(i * 7);
    }
    QFile package(d + "/packages/vantu-update.bin");
    QVERIFY(package.open(QIODevice::WriteOnly));
    package.write(content);
    package.close();
    QFile signature(d + "/packages/vantu-update.bin.sig");
    QVERIFY(signature.open(QIODevice::WriteOnly));
    signature.write("ed25519:c2lnbmF0dXJl\n");
    signature.close();

    FakeBackend backend;
    FakeBackend::Options options;
    options.tlsCertificate = d + "/server.pem";
    options.tlsKey = d + "/server.key";
    options.packagesDir = d + "/packages";
    QVERIFY2(backend.start(options), qPrintable(backend.errorString()));
    QVERIFY(backend.httpsBaseUrl().startsWith("https://127.0.0.1:"));
    const QString packageUrl =
        QUrl(backend.httpsBaseUrl()).resolved(QUrl("/packages/vantu-update.bin")).toString();

    const auto fetch = [&](bool trustTestCa, QNetworkReply::NetworkError *error) {
        QNetworkAccessManager manager;
        QNetworkRequest request {QUrl(packageUrl)};
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (trustTestCa) {
            tls.setCaCertificates(QSslCertificate::fromPath(d + "/ca.pem"));
        }
        request.setSslConfiguration(tls);
        request.setRawHeader("Accept", "application/octet-stream");
        QNetworkReply *reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kReplyTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        *error = reply->error();
        const QByteArray data = reply->readAll();
        delete reply;
        return data;
    };
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QCOMPARE(fetch(true, &error), content);
    QCOMPARE(error, QNetworkReply::NoError);
    fetch(false, &error);
    QCOMPARE(error, QNetworkReply::SslHandshakeFailedError);

    // The shipped update scripts name the TLS listener and the package's digest.
    QVERIFY(backend.loadScriptFile(FakeBackend::shippedScript("update-forced")));
    RawClient client(backend.port());
    const QJsonObject release = client
                                    .call("GET",
                                          "/client/update?platform=linux&arch=" + arch().toLatin1()
                                              + "&current_version=0.1.0")
                                    .json.value("latest_release")
                                    .toObject();
    QCOMPARE(release.value("package_url").toString(), packageUrl);
    QCOMPARE(release.value("package_sha256").toString(),
             QString(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(release.value("package_signature").toString(), QString("ed25519:c2lnbmF0dXJl"));
}

void TestFakeBackend::logMasksPasswords()
{
    FakeBackend backend;
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    RawClient client(backend.port());
    const SignedUp account = signUpAndRegister(client, "m@n.op", "secret-pass-1");
    client.call("POST", "/auth/login", {{"email", "m@n.op"}, {"password", "secret-pass-1"}});

    QFile log(backend.logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(!text.contains("secret-pass-1"));
    QVERIFY(!text.contains(account.memberToken));
    QVERIFY(!text.contains(account.clientToken));
    const QList<QJsonObject> logins = backend.requests("/auth/login");
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins.first().value("body").toObject().value("password").toInt(), 13);
    QCOMPARE(backend.requests("/client/register")
                 .first()
                 .value("headers")
                 .toObject()
                 .value("Authorization")
                 .toString(),
             "Bearer " + FakeBackend::tokenFingerprint(QString::fromUtf8(account.memberToken)));
}

void TestFakeBackend::accountsSurviveRestart()
{
    QTemporaryDir state;
    FakeBackend::Options options;
    options.stateDir = state.path();
    FakeBackend backend;
    QVERIFY2(backend.start(options), qPrintable(backend.errorString()));
    SignedUp account;
    {
        RawClient client(backend.port());
        account = signUpAndRegister(client, "keep@me.io", "kept-password");
        QVERIFY(!account.clientToken.isEmpty());
    }
    const qint64 firstPid = backend.pid();
    backend.stop();
    QVERIFY(::kill(pid_t(firstPid), 0) != 0);

    QVERIFY2(backend.start(options), qPrintable(backend.errorString()));
    RawClient client(backend.port());
    QCOMPARE(client.call("GET", "/client/me", {}, account.clientToken).status, 200);
    QCOMPARE(
        client.call("POST", "/auth/login", {{"email", "keep@me.io"}, {"password", "kept-password"}})
            .status,
        200);
    QCOMPARE(
        client
            .call("POST", "/auth/register", {{"email", "keep@me.io"}, {"password", "another-one"}})
            .status,
        409);
    QFile accounts(state.filePath("accounts.json"));
    QVERIFY(accounts.open(QIODevice::ReadOnly));
    QVERIFY(!accounts.readAll().contains("kept-password"));
    QFile tokens(state.filePath("tokens.json"));
    QVERIFY(tokens.open(QIODevice::ReadOnly));
    QVERIFY(!tokens.readAll().contains(account.clientToken));
}

QTEST_GUILESS_MAIN(TestFakeBackend)
#include "tst_fakebackend.moc"
