// The client update flow against the stand-in service over TLS: downloads with retries,
// digests, signatures by the test's own key, redirects, the private download folder, the launch
// of a package and its last digest check, the client events and one flow at a time. The stand-in's
// certificate comes from a test CA that only this test's SSL configuration trusts.

#include "app/config.h"
#include "backend/backendclient.h"
#include "backend/clientupdate.h"
#include "platform/privatefolder.h"
#include "tests/fakebackend/helper/fakebackend.h"
#include "tests/support/testsigningkey.h"
#include "tests/support/timingtest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString password = QStringLiteral("password-123");
const QString signatureFailed = QStringLiteral("Update package signature verification failed");

QString digestOf(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// Prompts that answer as told and remember what was shown.
class RecordingPrompts : public UpdatePrompts
{
public:
    bool answer = true;
    QStringList shown; // "ask|title|text", "critical|...", "information|..."

    bool ask(const QString &title, const QString &text) override
    {
        shown.append("ask|" + title + '|' + text);
        return answer;
    }
    void critical(const QString &title, const QString &text) override
    {
        shown.append("critical|" + title + '|' + text);
    }
    void information(const QString &title, const QString &text) override
    {
        shown.append("information|" + title + '|' + text);
    }
};

// The permission bits as lstat shows them; 07777 (never a real mode here) when it fails.
mode_t modeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777)
                                                                    : mode_t(07777);
}

} // namespace

class TestClientUpdate : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_root;
    QString m_systemTemp;
    QString m_packages;
    FakeBackend m_backend;
    TestSigningKey m_key;
    QScopedPointer<Config> m_config;
    QScopedPointer<BackendClient> m_client;

    QString updateFolder() const { return m_root->filePath("cache/updates"); }

    QString httpsUrl(const QString &name) const
    {
        return QUrl(m_backend.httpsBaseUrl()).resolved(QUrl("/packages/" + name)).toString();
    }

    // Writes a package to the stand-in's folder; the signature is this test's own.
    QJsonObject release(const QString &name, const QByteArray &content,
                        const QString &version = "2.0.0")
    {
        QFile file(m_packages + '/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the package %s", qPrintable(name));
        }
        return {{"version", version},
                {"package_url", httpsUrl(name)},
                {"package_sha256", digestOf(content)},
                {"package_signature", m_key.signatureText(content)}};
    }

    BackendClient *newClient(const QByteArray &key)
    {
        BackendClient::Setup setup;
        setup.baseUrl = m_backend.baseUrl();
        setup.settings = m_config.data();
        setup.vaultFolder = m_root->filePath("vault");
        setup.updatePublicKey = key;
        setup.updateFolder = updateFolder();
        m_client.reset(new BackendClient(setup));
        return m_client.data();
    }

    void signUp(BackendClient *client, const QString &email)
    {
        const BackendReply signUp = client->registerAccount(email, password);
        QVERIFY2(signUp.ok, qPrintable(signUp.error));
        QVERIFY(
            client->verifyEmail(email, signUp.json.value("dev_verification_code").toString()).ok);
        QVERIFY(client->registerClient("test-host", "0.1.0").ok);
    }

    int m_logMark = 0; // log entries before the running test

    // The requests of one path since the running test began.
    QList<QJsonObject> requestsNow(const QString &path) const
    {
        QList<QJsonObject> found;
        const QList<QJsonObject> log = m_backend.log();
        for (int i = m_logMark; i < log.size(); ++i) {
            if (log[i].value("path").toString() == path) {
                found.append(log[i]);
            }
        }
        return found;
    }

    QList<QJsonObject> gets(const QString &name) const { return requestsNow("/packages/" + name); }

    QStringList eventTypes() const
    {
        QStringList types;
        for (const QJsonObject &entry : requestsNow("/client/event")) {
            types.append(entry.value("body").toObject().value("event_type").toString());
        }
        return types;
    }

    QStringList updateFiles() const
    {
        return QDir(updateFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }

    void script(const QByteArray &json)
    {
        QVERIFY2(m_backend.loadScript(QJsonDocument::fromJson(json).object()),
                 qPrintable(m_backend.errorString()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_key.isValid());
        const QString base = qEnvironmentVariable("VANTU_TEST_SCRATCH", QDir::tempPath());
        m_root.reset(new QTemporaryDir(base + "/clientupdate-XXXXXX"));
        QVERIFY(m_root->isValid());
        // Nothing may land in the system's temporary folder: it is a fresh, watched one.
        m_systemTemp = m_root->filePath("systemtemp");
        QVERIFY(QDir().mkpath(m_systemTemp));
        qputenv("TMPDIR", m_systemTemp.toUtf8());
        qputenv("HOME", m_root->filePath("home").toUtf8());
        qputenv("XDG_DATA_HOME", m_root->filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root->filePath("config").toUtf8());
        qputenv("XDG_CACHE_HOME", m_root->filePath("cache").toUtf8());

        QString error;
        const QString certificates = m_root->filePath("certificates");
        QVERIFY(QDir().mkpath(certificates));
        QVERIFY2(FakeBackend::makeTestCertificates(certificates, &error), qPrintable(error));
        m_packages = m_root->filePath("packages");
        QVERIFY(QDir().mkpath(m_packages));
        FakeBackend::Options options;
        options.stateDir = m_root->filePath("backend");
        options.tlsCertificate = certificates + "/server.pem";
        options.tlsKey = certificates + "/server.key";
        options.packagesDir = m_packages;
        QVERIFY2(m_backend.start(options), qPrintable(m_backend.errorString()));

        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(certificates + "/ca.pem"));
        QSslConfiguration::setDefaultConfiguration(tls);
        QCoreApplication::setApplicationVersion("0.1.0");
        m_config.reset(new Config);
    }

    void init()
    {
        QVERIFY(m_backend.resetScript());
        m_logMark = m_backend.log().size();
        QDir(m_root->filePath("cache")).removeRecursively();
        newClient(m_key.publicKey());
    }

    void cleanup()
    {
        m_client.reset();
        QCOMPARE(
            QDir(m_systemTemp)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList());
    }

    void refusedBeforeAnyGet_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("error");
        QTest::newRow("http") << "package_url"
                              << "HTTP" << true << "Update URL must be an HTTPS CDN URL";
        QTest::newRow("63 digits") << "package_sha256"
                                   << "short" << true << "Update package has no valid SHA-256";
        QTest::newRow("authenticode") << "package_signature"
                                      << "authenticode" << true << signatureFailed;
        QTest::newRow("bare sha256") << "package_signature"
                                     << "sha256" << true << signatureFailed;
        QTest::newRow("wrong sha256 part") << "package_signature"
                                           << "wrong" << true << signatureFailed;
        QTest::newRow("no key built in") << ""
                                         << "" << false << signatureFailed;
    }

    void refusedBeforeAnyGet()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, withKey);
        QFETCH(QString, error);
        const QByteArray content = "refused package";
        QJsonObject offer = release("refused.bin", content);
        const QString digest = digestOf(content);
        if (value == "HTTP") {
            offer.insert(
                field,
                QUrl(m_backend.baseUrl()).resolved(QUrl("/packages/refused.bin")).toString());
        } else if (value == "short") {
            offer.insert(field, digest.left(63));
        } else if (value == "sha256") {
            offer.insert(field, "sha256:" + digest);
        } else if (value == "wrong") {
            offer.insert(field, m_key.signatureText(content) + ";sha256:" + QString(64, 'a'));
        } else if (!field.isEmpty()) {
            offer.insert(field, value);
        }
        BackendClient *client = newClient(withKey ? m_key.publicKey() : QByteArray());
        QString path = "untouched";
        const BackendReply reply = client->downloadUpdate(offer, &path);
        QVERIFY(!reply.ok);
        QCOMPARE(reply.error, error);
        QCOMPARE(path, QString("untouched"));
        QCOMPARE(gets("refused.bin").size(), 0);
        QCOMPARE(updateFiles(), QStringList());
    }

    void capitalDigestIsAccepted()
    {
        const QByteArray content(200 * 1024, 'v');
        QJsonObject offer = release("good.bin", content);
        offer.insert("package_sha256", offer.value("package_sha256").toString().toUpper());
        QString path;
        const BackendReply reply = m_client->downloadUpdate(offer, &path);
        QVERIFY2(reply.ok, qPrintable(reply.error));
        QCOMPARE(path, updateFolder() + "/Vantu-2.0.0.bin");
        QCOMPARE(reply.json.value("local_path").toString(), path);
        QCOMPARE(reply.json.value("version").toString(), QString("2.0.0"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(modeOf(updateFolder()), mode_t(0700));
        const QList<QJsonObject> requests = gets("good.bin");
        QCOMPARE(requests.size(), 1);
        const QJsonObject headers = requests.first().value("headers").toObject();
        QCOMPARE(headers.value("Accept").toString(), QString("application/octet-stream"));
        QVERIFY(!headers.contains("Authorization"));
    }

    void unavailableTwiceThenServed()
    {
        VANTU_TIMING_TEST();
        const QJsonObject offer = release("retry.bin", "retried package");
        script(R"({"paths": {"/packages/retry.bin": [{"status": 503}, {"status": 503}]}})");
        QString path;
        const BackendReply reply = m_client->downloadUpdate(offer, &path);
        QVERIFY2(reply.ok, qPrintable(reply.error));
        const QList<QJsonObject> requests = gets("retry.bin");
        QCOMPARE(requests.size(), 3);
        QList<qint64> at;
        for (const QJsonObject &entry : requests) {
            at.append(QDateTime::fromString(entry.value("time").toString(), Qt::ISODateWithMs)
                          .toMSecsSinceEpoch());
        }
        const qint64 firstPause = at[1] - at[0];
        const qint64 secondPause = at[2] - at[1];
        QVERIFY2(firstPause >= 480 && firstPause < 900, qPrintable(QString::number(firstPause)));
        QVERIFY2(secondPause >= 980 && secondPause < 1500,
                 qPrintable(QString::number(secondPause)));
    }

    void digestMismatchThreeTimes()
    {
        const QJsonObject offer = release("changed.bin", QByteArray(4096, 'c'));
        script(R"({"paths": {"/packages/changed.bin":
                  [{"package": "changed.bin", "flip_byte": 100, "repeat": true}]}})");
        const BackendReply reply = m_client->downloadUpdate(offer, nullptr);
        QVERIFY(!reply.ok);
        QCOMPARE(reply.error, QString("Update package SHA-256 verification failed"));
        QCOMPARE(gets("changed.bin").size(), 3);
        QCOMPARE(updateFiles(), QStringList());
    }

    void badSignatureIsNotRetried()
    {
        const QByteArray content = "signed by someone else";
        QJsonObject offer = release("forged.bin", content);
        TestSigningKey stranger;
        offer.insert("package_signature", stranger.signatureText(content));
        const BackendReply reply = m_client->downloadUpdate(offer, nullptr);
        QVERIFY(!reply.ok);
        QCOMPARE(reply.error, signatureFailed);
        QCOMPARE(gets("forged.bin").size(), 1);
        QCOMPARE(updateFiles(), QStringList());
    }

    void redirects()
    {
        const QByteArray content = "moved package";
        const QJsonObject offer = release("moved.bin", content);
        release("target.bin", content);
        script(R"({"paths": {"/packages/moved.bin":
                  [{"status": 302, "location": "${https}/packages/target.bin"},
                   {"status": 302, "location": "${http}/packages/target.bin", "repeat": true}]}})");
        const BackendReply followed = m_client->downloadUpdate(offer, nullptr);
        QVERIFY2(followed.ok, qPrintable(followed.error));
        QCOMPARE(gets("target.bin").size(), 1);

        // Down to http: never followed, so the plain listener sees nothing.
        QFile::remove(updateFolder() + "/Vantu-2.0.0.bin");
        const BackendReply refused = m_client->downloadUpdate(offer, nullptr);
        QVERIFY(!refused.ok);
        QCOMPARE(gets("target.bin").size(), 1);
        // Three refused attempts after the followed one. The network layer may send a GET again
        // on a keep-alive connection that the refusal left closed, so the stand-in can see more.
        QVERIFY(gets("moved.bin").size() >= 4);
        QCOMPARE(refused.error.isEmpty(), false);
        QCOMPARE(updateFiles(), QStringList());
    }

    void unsafeFolderIsRefused_data()
    {
        QTest::addColumn<bool>("symlink");
        QTest::newRow("symbolic link") << true;
        QTest::newRow("mode 0777") << false;
    }

    void unsafeFolderIsRefused()
    {
        QFETCH(bool, symlink);
        const QString elsewhere = m_root->filePath("planted");
        QDir(elsewhere).removeRecursively();
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir().mkpath(m_root->filePath("cache")));
        if (symlink) {
            QVERIFY(QFile::link(elsewhere, updateFolder()));
        } else {
            QVERIFY(QDir().mkpath(updateFolder()));
            QVERIFY(::chmod(QFile::encodeName(updateFolder()).constData(), 0777) == 0);
        }
        const QJsonObject offer = release("planted.bin", "planted");
        const BackendReply reply = m_client->downloadUpdate(offer, nullptr);
        QVERIFY(!reply.ok);
        QCOMPARE(reply.error, QString("Cannot create temporary update file"));
        QCOMPARE(gets("planted.bin").size(), 0);
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(updateFiles(), QStringList());
    }

    void signedAppImageIsLaunched()
    {
        signUp(m_client.data(), "launch@example.com");
        const QString marker = m_root->filePath("launched-marker");
        const QByteArray content =
            "#!/bin/sh\necho launched > '" + QFile::encodeName(marker) + "'\n";
        const QJsonObject offer = release("tool.AppImage", content, "3.1.0");
        RecordingPrompts prompts;
        QVERIFY(!runClientUpdate(m_client.data(), offer, true, prompts));
        QCOMPARE(prompts.shown, QStringList()); // a forced update asks nothing
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
        const QString path = updateFolder() + "/Vantu-3.1.0.AppImage";
        QCOMPARE(modeOf(path), mode_t(0755));
        QCOMPARE(eventTypes(),
                 QStringList(
                     {"update_prompted", "update_started", "update_verified", "update_launched"}));
        for (const QJsonObject &event : requestsNow("/client/event")) {
            QCOMPARE(event.value("body").toObject().value("detail").toObject().value("version"),
                     QJsonValue("3.1.0"));
        }
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }

    // The last check before a package starts: its bytes must still be the verified ones.
    void launchRechecksTheDigest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<bool>("starterResult");
        QTest::addColumn<QString>("error"); // empty: started
        const QByteArray verified = "#!/bin/sh\necho verified\n";
        QByteArray flipped = verified;
        flipped[3] = 'X';
        QTest::newRow("unchanged executable") << "Vantu-7.0.0.AppImage" << verified << true << "";
        QTest::newRow("unchanged, desktop handler") << "Vantu-7.0.0.deb" << verified << true << "";
        QTest::newRow("starter fails")
            << "Vantu-7.0.0.run" << verified << false << "cannot start or open %1";
        QTest::newRow("one byte changed") << "Vantu-7.0.0.AppImage" << flipped << true
                                          << "Vantu-7.0.0.AppImage changed after its verification";
        QTest::newRow("a byte added") << "Vantu-7.0.0.deb" << verified + 'x' << true
                                      << "Vantu-7.0.0.deb changed after its verification";
        QTest::newRow("emptied") << "Vantu-7.0.0.run" << QByteArray() << true
                                 << "Vantu-7.0.0.run changed after its verification";
    }

    void launchRechecksTheDigest()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, onDisk);
        QFETCH(bool, starterResult);
        QFETCH(QString, error);
        const QByteArray digest = digestOf("#!/bin/sh\necho verified\n").toLatin1();
        PrivateFolder folder;
        QString folderError;
        QVERIFY2(folder.open(updateFolder(), &folderError), qPrintable(folderError));
        const int descriptor = folder.createFile(name, &folderError);
        QVERIFY2(descriptor >= 0, qPrintable(folderError));
        const ssize_t written = ::write(descriptor, onDisk.constData(), std::size_t(onDisk.size()));
        ::close(descriptor);
        QCOMPARE(written, ssize_t(onDisk.size()));

        const QString path = updateFolder() + '/' + name;
        QStringList started; // "path|executable"
        QString launchError;
        const bool launched = launchUpdatePackage(
            updateFolder(), name, digest, &launchError, [&](const QString &file, bool executable) {
                started.append(file + '|' + (executable ? "executable" : "handler"));
                return starterResult;
            });
        if (error.isEmpty()) {
            QVERIFY2(launched, qPrintable(launchError));
            const bool executable = !name.endsWith(".deb");
            QCOMPARE(started, QStringList({path + '|' + (executable ? "executable" : "handler")}));
            QCOMPARE(modeOf(path), mode_t(executable ? 0755 : 0600));
        } else if (error.contains("%1")) {
            QVERIFY(!launched);
            QCOMPARE(launchError, error.arg(path));
            QCOMPARE(started.size(), 1);
            QVERIFY(QFileInfo::exists(path));
        } else {
            QVERIFY(!launched);
            QCOMPARE(launchError, error);
            QCOMPARE(started, QStringList());
            QCOMPARE(updateFiles(), QStringList());
        }
    }

    void unopenablePackageIsShown()
    {
        signUp(m_client.data(), "deb@example.com");
        const QString emptyPath = m_root->filePath("emptypath");
        QVERIFY(QDir().mkpath(emptyPath));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", emptyPath.toUtf8()); // no xdg-open, no browser
        const QJsonObject offer = release("pkg.deb", "debian package", "3.2.0");
        RecordingPrompts prompts;
        const bool goOn = runClientUpdate(m_client.data(), offer, false, prompts);
        qputenv("PATH", oldPath);
        QVERIFY(!goOn);
        const QString path = updateFolder() + "/Vantu-3.2.0.deb";
        QCOMPARE(prompts.shown,
                 QStringList(
                     {"ask|发现新版本|发现新版本 3.2.0，是否现在下载？",
                      "information|更新包已下载|更新包已通过校验，但系统未能自动打开：\n" + path}));
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(eventTypes(),
                 QStringList({"update_prompted", "update_started", "update_verified",
                              "update_launch_failed"}));
    }

    void declinedFailedAndEmpty()
    {
        signUp(m_client.data(), "decline@example.com");
        const QJsonObject offer = release("declined.bin", "declined", "4.0.0");
        RecordingPrompts prompts;
        prompts.answer = false;
        QVERIFY(runClientUpdate(m_client.data(), offer, false, prompts));
        QCOMPARE(gets("declined.bin").size(), 0);
        QCOMPARE(eventTypes(), QStringList({"update_prompted", "update_skipped"}));

        // A failed download: an optional update goes on, a forced one ends the program.
        QJsonObject broken = offer;
        broken.insert("package_url", "http://cdn.example/declined.bin");
        prompts.answer = true;
        prompts.shown.clear();
        QVERIFY(runClientUpdate(m_client.data(), broken, false, prompts));
        QVERIFY(!runClientUpdate(m_client.data(), broken, true, prompts));
        const QString box = "critical|更新失败|Update URL must be an HTTPS CDN URL";
        QCOMPARE(prompts.shown,
                 QStringList({"ask|发现新版本|发现新版本 4.0.0，是否现在下载？", box, box}));
        const QList<QJsonObject> events = requestsNow("/client/event");
        QCOMPARE(
            events.last().value("body").toObject().value("detail").toObject(),
            QJsonObject({{"version", "4.0.0"}, {"error", "Update URL must be an HTTPS CDN URL"}}));

        prompts.shown.clear();
        QVERIFY(!runClientUpdate(m_client.data(), QJsonObject(), true, prompts));
        QCOMPARE(prompts.shown,
                 QStringList({"critical|无法更新客户端|后台没有提供可用的更新包信息。"}));
    }

    void noEventsWithoutClientToken()
    {
        QVERIFY(!m_client->hasClientToken());
        const QJsonObject offer = release("tokenless.bin", "tokenless", "5.0.0");
        RecordingPrompts prompts;
        prompts.answer = false;
        QVERIFY(runClientUpdate(m_client.data(), offer, false, prompts));
        QVERIFY(
            !runClientUpdate(m_client.data(), QJsonObject {{"version", "5.0.0"}}, true, prompts));
        QCOMPARE(requestsNow("/client/event").size(), 0);
    }

    void oneFlowAtATime()
    {
        signUp(m_client.data(), "once@example.com");
        const QByteArray content(64 * 1024, 's');
        const QJsonObject offer = release("slow.bin", content, "6.0.0");
        script(
            R"({"paths": {"/packages/slow.bin": [{"package": "slow.bin", "trickle_ms": 1500}]}})");
        RecordingPrompts prompts;
        bool nestedResult = false;
        qint64 nestedMs = -1;
        bool nestedRan = false;
        QTimer::singleShot(500, [&] {
            QVERIFY(isClientUpdateRunning());
            QElapsedTimer nested;
            nested.start();
            RecordingPrompts nestedPrompts;
            nestedResult = runClientUpdate(m_client.data(), offer, true, nestedPrompts);
            nestedMs = nested.elapsed();
            nestedRan = nestedPrompts.shown.isEmpty();
        });
        QString emptyPath = m_root->filePath("emptypath");
        QDir().mkpath(emptyPath);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", emptyPath.toUtf8());
        QVERIFY(!runClientUpdate(m_client.data(), offer, true, prompts));
        qputenv("PATH", oldPath);
        QVERIFY(!isClientUpdateRunning());
        QVERIFY(nestedResult);
        QVERIFY(nestedRan);
        QVERIFY2(nestedMs >= 0 && nestedMs < 200, qPrintable(QString::number(nestedMs)));
        QCOMPARE(gets("slow.bin").size(), 1);
        QCOMPARE(eventTypes().count("update_started"), 1);
    }
};

QTEST_MAIN(TestClientUpdate)
#include "tst_clientupdate.moc"
