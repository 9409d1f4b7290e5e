// The program itself on an X server against the local stand-in service: the exit codes of the
// start-up gate, the first sign-up, the second start, the seed files and the clean exit on
// SIGTERM. Boxes and dialogs are answered with key presses.

#include "app/startupfiles.h"
#include "programrun.h"
#include "tests/fakebackend/helper/fakebackend.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

const QString email = QStringLiteral("owner@example.com");
const QString password = QStringLiteral("password-123");
const QRegularExpression signInTitle(QStringLiteral("^Vellora - 邮箱登录$"));
const QRegularExpression mainWindowTitle(QStringLiteral("^Vantu$"));
// The usage declaration carries no title of its own.
const QRegularExpression declarationTitle(QStringLiteral("^vantu$"));
constexpr int exitFailure = 255; // main's -1

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) {
                return false;
            }
        } else if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestStartupProgram : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    QTemporaryDir m_root;
    QString m_signedUpHome; // a HOME after the first complete start
    int m_homes = 0;

    QString freshHome()
    {
        const QString home = m_root.filePath(QStringLiteral("home%1").arg(++m_homes));
        QDir().mkpath(home);
        return home;
    }
    // A copy of the signed-up HOME: account, client token, accepted declaration.
    QString signedUpHome()
    {
        const QString home = freshHome();
        return copyTree(m_signedUpHome, home) ? home : QString();
    }
    static QString dataFolder(const QString &home) { return home + "/.local/share/vantu"; }
    static QString userIni(const QString &home)
    {
        return dataFolder(home) + "/config/userdata.ini";
    }

    void signInWithKeys()
    {
        ProgramRun::type(email);
        ProgramRun::keys({"Tab"});
        ProgramRun::type(password);
        ProgramRun::keys({"Return"});
    }

private slots:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

    void init() { QVERIFY(m_backend.resetScript()); }

    void cleanup()
    {
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }

    void firstStartSignsUpThenSecondStartGoesStraightIn()
    {
        const QString home = freshHome();
        {
            ProgramRun run(home, m_backend.baseUrl());
            QVERIFY(!run.waitForWindow(signInTitle).isEmpty());
            // Sign-up mode: the code comes back from the stand-in and is filled in; Tab leads
            // from the code field to the verify button, as the primary button is hidden.
            signInWithKeys();
            QTRY_COMPARE_WITH_TIMEOUT(m_backend.requests("/auth/register").size(), 1, 10000);
            QTest::qWait(500);
            ProgramRun::keys({"Tab", "space"});
            QVERIFY(!run.waitForWindow(declarationTitle).isEmpty());
            // The close button, the text, then the accept button.
            ProgramRun::keys({"Tab", "Tab", "Return"});
            QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());

            const int beforeExit = m_backend.log().size();
            run.terminate();
            QCOMPARE(run.waitForExit(), 0);
            QCOMPARE(m_backend.calls(beforeExit), QStringList {"POST /client/offline"});
            const QStringList all = m_backend.calls();
            QVERIFY2(all.contains("POST /auth/verify-email")
                         && all.contains("POST /client/register"),
                     qPrintable(all.join(", ")));
            QVERIFY2(run.output().contains("File created and data written successfully."),
                     qPrintable(run.output()));
            QVERIFY(!run.output().contains(password));
        }
        QSettings settings(userIni(home), QSettings::IniFormat);
        QCOMPARE(settings.value("newsetting/hasaccept").toString(), QString("true"));

        // The seeds.
        const QString configIni = dataFolder(home) + "/config/config.ini";
        const QString hello = dataFolder(home) + "/scripts/hello.js";
        QCOMPARE(readAll(configIni), configTemplateText().toUtf8());
        QCOMPARE(readAll(configIni).count('\n'), 28);
        QCOMPARE(readAll(hello), helloScriptText().toUtf8());
        QCOMPARE(readAll(hello).count('\n'), 9);
        QVERIFY(!readAll(dataFolder(home) + "/config/adbCmd.db").isEmpty());
        const QDateTime configTime = QFileInfo(configIni).lastModified();
        const QDateTime helloTime = QFileInfo(hello).lastModified();
        const QDateTime presetsTime =
            QFileInfo(dataFolder(home) + "/config/adbCmd.db").lastModified();

        // Second start: the client session is valid, so no dialog and no registration.
        QTest::qWait(1100); // an mtime that a rewrite would change
        const int before = m_backend.log().size();
        {
            ProgramRun run(home, m_backend.baseUrl());
            QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());
            QVERIFY(run.visibleWindow(signInTitle).isEmpty());
            const QStringList calls = m_backend.calls(before);
            QCOMPARE(calls.count("GET /client/me"), 1);
            QVERIFY2(!calls.contains("POST /client/register"), qPrintable(calls.join(", ")));
            run.terminate();
            QCOMPARE(run.waitForExit(), 0);
            QCOMPARE(m_backend.calls(before).last(), QString("POST /client/offline"));
            QVERIFY(run.output().contains("File already exists, no need to write."));
        }
        QCOMPARE(QFileInfo(configIni).lastModified(), configTime);
        QCOMPARE(QFileInfo(hello).lastModified(), helloTime);
        QCOMPARE(QFileInfo(dataFolder(home) + "/config/adbCmd.db").lastModified(), presetsTime);
        m_signedUpHome = home;
    }

    void bootstrapDown()
    {
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("bootstrap-503")));
        ProgramRun run(freshHome(), m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(QRegularExpression("^无法连接后台$")).isEmpty());
        ProgramRun::keys({"Return"});
        QCOMPARE(run.waitForExit(), exitFailure);
        QVERIFY2(run.output().contains("Service temporarily unavailable"),
                 qPrintable(run.output()));
    }

    void registrationRefusedTwice()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("me-401")));
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("register-401-twice"), true));
        const int before = m_backend.log().size();
        ProgramRun run(signedUpHome(), m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(signInTitle).isEmpty());
        signInWithKeys();
        QVERIFY(!run.waitForWindow(QRegularExpression("^客户端登记失败$")).isEmpty());
        ProgramRun::keys({"Return"});
        QCOMPARE(run.waitForExit(), exitFailure);
        const QStringList calls = m_backend.calls(before);
        QCOMPARE(calls.count("POST /client/register"), 2);
        QCOMPARE(calls.count("POST /auth/login"), 1);
    }

    void signInRejected()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("me-401")));
        QVERIFY(m_backend.loadScriptFile(FakeBackend::shippedScript("register-401-then-ok"), true));
        ProgramRun run(signedUpHome(), m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(signInTitle).isEmpty());
        ProgramRun::keys({"Escape"});
        QCOMPARE(run.waitForExit(), 0);
    }

    void declarationRejected()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        const QString home = signedUpHome();
        {
            QSettings settings(userIni(home), QSettings::IniFormat);
            settings.setValue("newsetting/hasaccept", false);
        }
        const int before = m_backend.log().size();
        ProgramRun run(home, m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(declarationTitle).isEmpty());
        ProgramRun::keys({"Escape"});
        QCOMPARE(run.waitForExit(), 0);
        // No main window, and the closing steps still report the client offline.
        QVERIFY(!run.output().contains("Main window shown"));
        QCOMPARE(m_backend.calls(before).last(), QString("POST /client/offline"));
        QSettings settings(userIni(home), QSettings::IniFormat);
        QCOMPARE(settings.value("newsetting/hasaccept").toString(), QString("false"));
    }

    void firstHeartbeatWithTheWindow()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        const int beatsBefore = m_backend.requests("/client/heartbeat").size();
        ProgramRun run(signedUpHome(), m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());
        // Sent right after the window shows (waitForWindow already waited 300 ms of it).
        QTRY_VERIFY_WITH_TIMEOUT(m_backend.requests("/client/heartbeat").size() > beatsBefore, 700);
        const QJsonObject beat = m_backend.requests("/client/heartbeat").at(beatsBefore);
        QVERIFY(beat.value("headers")
                    .toObject()
                    .value("Authorization")
                    .toString()
                    .startsWith("Bearer fbc-"));
        const QJsonObject body = beat.value("body").toObject();
        QVERIFY(!QUuid::fromString(body.value("request_id").toString()).isNull());
        QVERIFY(body.value("sent_at").toString().endsWith('Z'));

        const int before = m_backend.log().size();
        run.terminate();
        QCOMPARE(run.waitForExit(), 0);
        QCOMPARE(m_backend.calls(before), QStringList {"POST /client/offline"});
    }

    void heartbeatRefusedAsksForSignIn()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        QVERIFY(m_backend.loadScript(QJsonDocument::fromJson(R"({"paths": {
            "/client/heartbeat": [{"status": 401, "body": {"error": {"message": "expired"}}}],
            "/client/token/refresh": [{"status": 401, "body": {"error": {"message": "expired"}}}]}})")
                                         .object()));
        ProgramRun run(signedUpHome(), m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());
        QVERIFY(!run.waitForWindow(signInTitle).isEmpty());
        QVERIFY(!run.visibleWindow(mainWindowTitle).isEmpty());
        const int before = m_backend.log().size();
        signInWithKeys();
        QTRY_VERIFY_WITH_TIMEOUT(m_backend.calls(before).contains("POST /client/heartbeat"), 10000);
        const QStringList calls = m_backend.calls(before);
        QVERIFY2(calls.indexOf("POST /auth/login") < calls.indexOf("POST /client/register")
                     && calls.indexOf("POST /client/register")
                         < calls.indexOf("POST /client/heartbeat")
                     && calls.indexOf("POST /auth/login") >= 0,
                 qPrintable(calls.join(", ")));
        run.terminate();
        QCOMPARE(run.waitForExit(), 0);
    }

    void heartbeatRefusedSignInCancelled()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        QVERIFY(m_backend.loadScript(QJsonDocument::fromJson(R"({"paths": {
            "/client/heartbeat": [{"status": 401, "body": {"error": {"message": "expired"}}}],
            "/client/token/refresh": [{"status": 401, "body": {"error": {"message": "expired"}}}]}})")
                                         .object()));
        ProgramRun run(signedUpHome(), m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(signInTitle).isEmpty());
        ProgramRun::keys({"Escape"});
        QCOMPARE(run.waitForExit(), 0);
        QVERIFY(run.output().contains("Main window shown"));
    }

    void forcedUpdateFromAHeartbeat()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        QVERIFY(m_backend.loadScript(QJsonDocument::fromJson(R"({"paths": {
            "/client/heartbeat": [{"merge": {"force_update": true,
                                             "latest_release": {"version": "9.9.9"}}}]}})")
                                         .object()));
        ProgramRun run(signedUpHome(), m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());
        // The release names no package: the flow fails, and a forced update ends the program.
        QVERIFY(!run.waitForWindow(QRegularExpression("^更新失败$")).isEmpty());
        const int before = m_backend.log().size();
        ProgramRun::keys({"Return"});
        QCOMPARE(run.waitForExit(), 0);
        QCOMPARE(m_backend.calls(before).last(), QString("POST /client/offline"));
    }

    void seedPathIsAFolder()
    {
        QVERIFY(!m_signedUpHome.isEmpty());
        const QString home = signedUpHome();
        QVERIFY(QFile::remove(dataFolder(home) + "/scripts/hello.js"));
        QVERIFY(QDir().mkpath(dataFolder(home) + "/scripts/hello.js"));
        ProgramRun run(home, m_backend.baseUrl());
        QVERIFY(!run.waitForWindow(mainWindowTitle).isEmpty());
        run.terminate();
        QCOMPARE(run.waitForExit(), 0);
        QVERIFY2(run.output().contains("Seed file path is a folder"), qPrintable(run.output()));
    }
};

QTEST_MAIN(TestStartupProgram)
#include "tst_startupprogram.moc"
