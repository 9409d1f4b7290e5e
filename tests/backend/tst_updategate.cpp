// The start-up gate's update branches and the heartbeat's forced update with the real program
// (built over this build folder's test key) against the stand-in service. The stand-in's TLS
// certificate is trusted only because this test bind-mounts a folder holding its test CA over
// the system's certificates, inside the mount namespace of netns-run.sh: the program has no
// trust seam of its own.

#include "app/config.h"
#include "backend/backendclient.h"
#include "tests/app/startup/programrun.h"
#include "tests/fakebackend/helper/fakebackend.h"
#include "tests/support/testsigningkey.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

const QString password = QStringLiteral("password-123");
const QRegularExpression mainWindowTitle(QStringLiteral("^Vantu$"));
const QRegularExpression questionTitle(QStringLiteral("^发现新版本$"));
constexpr int exitFailure = 255; // main's -1
constexpr int slowDownloadMs = 40000; // longer than the shortest heartbeat interval (30 s)
constexpr int slowRunMs = 120000;

} // namespace

class TestUpdateGate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    FakeBackend m_backend;
    TestSigningKey m_key {VANTU_UPDATE_TEST_KEY};
    int m_homes = 0;

    QString packages() const { return m_root.filePath("packages"); }
    QString marker(const QString &name) const { return m_root.filePath("marker-" + name); }

    // A signed package script that leaves a marker when it runs.
    void publish(const QString &name)
    {
        const QByteArray content =
            "#!/bin/sh\necho launched > '" + QFile::encodeName(marker(name)) + "'\n";
        QFile file(packages() + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        QFile signature(packages() + '/' + name + ".sig");
        QVERIFY(signature.open(QIODevice::WriteOnly));
        signature.write(m_key.signatureText(content).toLatin1());
    }

    static QJsonObject releaseOf(const QString &name, const QString &version)
    {
        return {{"version", version},
                {"package_url", "${https}/packages/" + name},
                {"package_sha256", "${sha256:" + name + "}"},
                {"package_signature", "${signature:" + name + "}"}};
    }

    void script(const QJsonObject &paths)
    {
        QVERIFY2(m_backend.loadScript({{"paths", paths}}), qPrintable(m_backend.errorString()));
    }

    QString freshHome()
    {
        const QString home = m_root.filePath(QStringLiteral("home%1").arg(++m_homes));
        QDir().mkpath(home);
        return home;
    }

    // A HOME whose account session and client registration are made here, through the client,
    // into the files the program reads; the usage declaration is accepted.
    QString signedInHome()
    {
        const QString home = freshHome();
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
        Config config;
        BackendClient::Setup setup;
        setup.baseUrl = m_backend.baseUrl();
        setup.settings = &config;
        setup.vaultFolder = config.dataFolderPath() + "/vault";
        BackendClient client(setup);
        const QString email = QStringLiteral("gate%1@example.com").arg(m_homes);
        const BackendReply signUp = client.registerAccount(email, password);
        if (!signUp.ok
            || !client.verifyEmail(email, signUp.json.value("dev_verification_code").toString()).ok
            || !client.registerClient("test-host", QCoreApplication::applicationVersion()).ok
            || !config.setNewSetting("hasaccept", true)) {
            return QString();
        }
        return home;
    }

    QStringList eventTypes(int from) const
    {
        QStringList types;
        const QList<QJsonObject> log = m_backend.log();
        for (int i = from; i < log.size(); ++i) {
            if (log[i].value("path").toString() == "/client/event") {
                types << log[i].value("body").toObject().value("event_type").toString();
            }
        }
        return types;
    }

    int count(const QString &path, int from) const
    {
        int found = 0;
        const QList<QJsonObject> log = m_backend.log();
        for (int i = from; i < log.size(); ++i) {
            found += log[i].value("path").toString() == path ? 1 : 0;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet("VANTU_TEST_SCRATCH")) {
            QSKIP("runs in the namespaces of netns-run.sh");
        }
        QVERIFY(m_key.isValid());
        QCoreApplication::setApplicationName("vantu-updatetest"); // the program's folders
        QCoreApplication::setApplicationVersion("0.1.0");
        QString error;
        const QString certificates = m_root.filePath("certificates");
        QVERIFY(QDir().mkpath(certificates) && QDir().mkpath(packages()));
        QVERIFY2(FakeBackend::makeTestCertificates(certificates, &error), qPrintable(error));

        // The system's trusted certificates become the test CA alone, under its hashed name.
        QProcess hash;
        hash.start("openssl", {"x509", "-hash", "-noout", "-in", certificates + "/ca.pem"});
        QVERIFY(hash.waitForFinished(10000) && hash.exitCode() == 0);
        const QString trust = m_root.filePath("trust");
        QVERIFY(QDir().mkpath(trust));
        QVERIFY(QFile::copy(certificates + "/ca.pem",
                            trust + '/' + QString::fromLatin1(hash.readAll().trimmed()) + ".0"));
        QVERIFY2(::mount(QFile::encodeName(trust).constData(), "/etc/ssl/certs", nullptr, MS_BIND,
                         nullptr)
                     == 0,
                 std::strerror(errno));

        FakeBackend::Options options;
        options.stateDir = m_root.filePath("backend");
        options.tlsCertificate = certificates + "/server.pem";
        options.tlsKey = certificates + "/server.key";
        options.packagesDir = packages();
        QVERIFY2(m_backend.start(options), qPrintable(m_backend.errorString()));
    }

    void init() { QVERIFY(m_backend.resetScript()); }

    void cleanup()
    {
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }

    void forcedReleaseInTheUpdateReply()
    {
        publish("forced.AppImage");
        script({{"/client/update",
                 QJsonArray {QJsonObject {
                     {"body",
                      QJsonObject {{"force_update", true},
                                   {"update_available", true},
                                   {"latest_release", releaseOf("forced.AppImage", "9.0.0")}}}}}}});
        const int before = m_backend.log().size();
        ProgramRun run(freshHome(), m_backend.baseUrl());
        QCOMPARE(run.waitForExit(), exitFailure);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker("forced.AppImage")), 10000);
        QCOMPARE(count("/packages/forced.AppImage", before), 1);
        QCOMPARE(eventTypes(before), QStringList()); // no client token yet
        QVERIFY2(run.output().contains("Update download"), qPrintable(run.output()));
    }

    void optionalUpdateDeclined()
    {
        publish("declined.AppImage");
        const QString home = signedInHome();
        QVERIFY(!home.isEmpty());
        script(
            {{"/client/update",
              QJsonArray {QJsonObject {
                  {"body",
                   QJsonObject {{"force_update", false},
                                {"update_available", true},
                                {"latest_release", releaseOf("declined.AppImage", "9.1.0")}}}}}}});
        const int before = m_backend.log().size();
        ProgramRun run(home, m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(questionTitle).isEmpty());
        ProgramRun::keys({"Escape"});
        QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());
        run.terminate();
        QCOMPARE(run.waitForExit(), 0);
        QCOMPARE(count("/packages/declined.AppImage", before), 0);
        QCOMPARE(eventTypes(before).mid(0, 2), QStringList({"update_prompted", "update_skipped"}));
    }

    void optionalUpdateLaunched()
    {
        publish("optional.AppImage");
        const QString home = signedInHome();
        QVERIFY(!home.isEmpty());
        script(
            {{"/client/update",
              QJsonArray {QJsonObject {
                  {"body",
                   QJsonObject {{"force_update", false},
                                {"update_available", true},
                                {"latest_release", releaseOf("optional.AppImage", "9.2.0")}}}}}}});
        const int before = m_backend.log().size();
        ProgramRun run(home, m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(questionTitle).isEmpty());
        ProgramRun::keys({"Return"});
        QCOMPARE(run.waitForExit(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker("optional.AppImage")), 10000);
        QCOMPARE(eventTypes(before),
                 QStringList(
                     {"update_prompted", "update_started", "update_verified", "update_launched"}));
        QVERIFY(run.visibleWindow(mainWindowTitle).isEmpty());
    }

    void forcedAgainDuringTheDownload()
    {
        publish("slow.AppImage");
        const QString home = signedInHome();
        QVERIFY(!home.isEmpty());
        const QJsonObject announce {
            {"merge",
             QJsonObject {{"force_update", true},
                          {"heartbeat_interval_seconds", 30},
                          {"latest_release", releaseOf("slow.AppImage", "9.3.0")}}}};
        script({{"/client/heartbeat", QJsonArray {announce, announce}},
                {"/packages/slow.AppImage",
                 QJsonArray {
                     QJsonObject {{"package", "slow.AppImage"}, {"trickle_ms", slowDownloadMs}}}}});
        const int before = m_backend.log().size();
        ProgramRun run(home, m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());
        QCOMPARE(run.waitForExit(slowRunMs), 0);
        QVERIFY(QFileInfo::exists(marker("slow.AppImage")));
        // The second announcement came while the first flow downloaded: one GET sequence.
        QVERIFY(count("/client/heartbeat", before) >= 2);
        QCOMPARE(count("/packages/slow.AppImage", before), 1);
        QCOMPARE(eventTypes(before).count("update_started"), 1);
    }
};

QTEST_MAIN(TestUpdateGate)
#include "tst_updategate.moc"
