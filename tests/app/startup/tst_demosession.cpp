// The demo workstation of the local stand-in (vantu-demo-session, called by tools/run.sh): a
// fresh HOME is signed in so that the program opens on its main window, a HOME that holds an
// account is left alone, no token lies anywhere in clear, and a backend that is not the stand-in
// gets no demo account.

#include "programrun.h"
#include "tests/fakebackend/helper/fakebackend.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QRegularExpression signInTitle(QStringLiteral("^Vellora - 邮箱登录$"));
const QRegularExpression mainWindowTitle(QStringLiteral("^Vantu$"));
const QRegularExpression declarationTitle(QStringLiteral("^vantu$"));
constexpr int toolWaitMs = 20000;
constexpr int exitPrepared = 0;
constexpr int exitFailed = 2;
constexpr int exitHasAccount = 3;

// Every token of the stand-in begins so; the program may keep them only protected.
bool holdsClearToken(const QByteArray &bytes)
{
    return bytes.contains("fbm-") || bytes.contains("fbc-");
}

struct ToolRun
{
    int status = -1;
    QString out;
    QString err;
};

} // namespace

class TestDemoSession : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    QTemporaryDir m_root;
    int m_homes = 0;

    QString freshHome()
    {
        const QString home = m_root.filePath(QStringLiteral("home%1").arg(++m_homes));
        QDir().mkpath(home);
        return home;
    }
    static QString userIni(const QString &home)
    {
        return home + "/.local/share/vantu/config/userdata.ini";
    }

    static ToolRun runTool(const QString &home, const QString &backendUrl)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("VANTU_API_BASE_URL", backendUrl);
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(VANTU_DEMO_SESSION), QStringList());
        ToolRun run;
        if (tool.waitForFinished(toolWaitMs) && tool.exitStatus() == QProcess::NormalExit) {
            run.status = tool.exitCode();
        }
        run.out = QString::fromUtf8(tool.readAllStandardOutput());
        run.err = QString::fromUtf8(tool.readAllStandardError());
        return run;
    }

    static QStringList filesWithClearTokens(const QString &home)
    {
        QStringList found;
        QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && holdsClearToken(file.readAll())) {
                found << file.fileName();
            }
        }
        return found;
    }

private slots:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

    void init() { QVERIFY(m_backend.resetScript()); }

    void cleanup()
    {
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }

    void freshHomeOpensOnTheWorkbenchAndIsPreparedOnce()
    {
        const QString home = freshHome();
        const int before = m_backend.log().size();
        const ToolRun first = runTool(home, m_backend.baseUrl());
        QCOMPARE(first.status, exitPrepared);
        QVERIFY2(QRegularExpression("^demo (demo-[0-9a-f]{8}@stand-in\\.invalid)\n$")
                     .match(first.out)
                     .hasMatch(),
                 qPrintable(first.out + first.err));
        QCOMPARE(m_backend.calls(before),
                 QStringList(
                     {"GET /client/bootstrap", "POST /auth/register", "POST /auth/verify-email"}));
        const QString email = first.out.mid(5).trimmed();

        const int programStart = m_backend.log().size();
        {
            ProgramRun run(home, m_backend.baseUrl());
            QVERIFY2(!run.waitForWindow(mainWindowTitle).isEmpty(), qPrintable(run.output()));
            QVERIFY(run.visibleWindow(signInTitle).isEmpty());
            QVERIFY(run.visibleWindow(declarationTitle).isEmpty());
            run.terminate();
            QVERIFY2(run.waitForExit() == 0, qPrintable(run.output()));
            QVERIFY2(!holdsClearToken(run.output().toUtf8()), qPrintable(run.output()));
        }
        // The program registered this machine on the demo member's sign-in, and asked no one.
        const QStringList programCalls = m_backend.calls(programStart);
        QVERIFY2(programCalls.contains("POST /client/register")
                     && programCalls.filter("/auth/").isEmpty(),
                 qPrintable(programCalls.join(", ")));

        // A second preparation finds the account and does nothing, not even a request.
        const int again = m_backend.log().size();
        const ToolRun second = runTool(home, m_backend.baseUrl());
        QCOMPARE(second.status, exitHasAccount);
        QCOMPARE(second.out + second.err, QString());
        QCOMPARE(m_backend.log().size(), again);

        // Stored the program's way: the e-mail plain, the tokens only protected.
        QSettings settings(userIni(home), QSettings::IniFormat);
        QCOMPARE(settings.value("newsetting/backendEmail").toString(), email);
        QVERIFY(settings.value("newsetting/backendMemberToken").toString().startsWith("lkey1:"));
        QVERIFY(settings.value("newsetting/backendClientToken").toString().startsWith("lkey1:"));
        QCOMPARE(settings.value("newsetting/hasaccept").toString(), QString("true"));
        QCOMPARE(filesWithClearTokens(home), QStringList());
        QVERIFY(!holdsClearToken((first.out + first.err).toUtf8()));
    }

    void noDemoAccountFromAnotherBackend_data()
    {
        QTest::addColumn<QString>("baseUrl"); // empty: the stand-in's
        QTest::addColumn<QString>("script");
        QTest::newRow("not loopback") << "https://backend.example/vantu-api/v1"
                                      << "";
        QTest::newRow("plain http on loopback, but no stand-in")
            << ""
            << R"({"paths": {"/client/bootstrap": [{"merge": {"stand_in": false}}]}})";
        QTest::newRow("bootstrap fails") << ""
                                         << R"({"paths": {"/client/bootstrap": [{"status": 503,
                                               "body": {"error": {"message": "down"}}}]}})";
        QTest::newRow("sign-up refused") << ""
                                         << R"({"paths": {"/auth/register": [{"status": 500,
                                               "body": {"error": {"message": "broken"}}}]}})";
    }

    void noDemoAccountFromAnotherBackend()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, script);
        if (!script.isEmpty()) {
            QVERIFY(m_backend.loadScript(QJsonDocument::fromJson(script.toUtf8()).object()));
        }
        const QString home = freshHome();
        const int before = m_backend.log().size();
        const ToolRun run = runTool(home, baseUrl.isEmpty() ? m_backend.baseUrl() : baseUrl);
        QCOMPARE(run.status, exitFailed);
        QVERIFY2(run.out.isEmpty() && run.err.startsWith("vantu-demo-session: ")
                     && run.err.count('\n') == 1,
                 qPrintable(run.out + run.err));
        QVERIFY(m_backend.calls(before).filter("/auth/verify-email").isEmpty());
        QSettings settings(userIni(home), QSettings::IniFormat);
        QCOMPARE(settings.value("newsetting/backendEmail").toString(), QString());
        QCOMPARE(settings.value("newsetting/backendMemberToken").toString(), QString());
        QVERIFY(settings.value("newsetting/hasaccept").toString() != QLatin1String("true"));
    }
};

QTEST_MAIN(TestDemoSession)
#include "tst_demosession.moc"
