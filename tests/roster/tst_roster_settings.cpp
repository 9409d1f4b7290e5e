// vantu-roster over the program's settings folder, in a fresh HOME: the adb that config.ini
// names runs every adb command of the tool, a stored account session sends its snapshots to the
// local stand-in backend, and the program's settings files are never written.
#include "app/config.h"
#include "backend/backendclient.h"
#include "tests/fakebackend/helper/fakebackend.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr int kRunSeconds = 20;
const QString kPassword = QStringLiteral("password-123");

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
        ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
        : QByteArray();
}

// The argument lists of the runs the logging adb saw whose parent was the process.
QList<QStringList> runsOf(const QString &logPath, qint64 parentPid)
{
    QList<QStringList> runs;
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.value("event") != "start"
            || entry.value("ppid").toVariant().toLongLong() != parentPid)
            continue;
        QStringList args;
        for (const QJsonValue &arg : entry.value("args").toArray())
            args << arg.toString();
        runs << args;
    }
    return runs;
}

} // namespace

class TestRosterSettings : public QObject
{
    Q_OBJECT

private slots:
    void followsTheProgramsSettings();
};

void TestRosterSettings::followsTheProgramsSettings()
{
    // The program's folder in this test's HOME, as the tool will find it.
    qunsetenv("XDG_DATA_HOME");
    QCoreApplication::setApplicationName("vantu");
    const QString configDir = QDir::home().filePath(".local/share/vantu/config");
    QVERIFY(QDir().mkpath(configDir));
    QCOMPARE(Config::configDirPath(), configDir);
    QTemporaryDir dir;
    const QString adbLog = dir.filePath("adb-runs.log");
    {
        QFile ini(configDir + "/config.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[common]\nAdbPath=" VANTU_LOGGING_ADB_PROGRAM "\n");
    }

    // A stored session: signed up and registered through the program's client over its files.
    FakeBackend backend;
    QVERIFY2(backend.start(), qPrintable(backend.errorString()));
    {
        Config config;
        BackendClient::Setup setup;
        setup.baseUrl = backend.baseUrl();
        setup.settings = &config;
        setup.vaultFolder = config.dataFolderPath() + "/vault";
        BackendClient client(setup);
        const BackendReply signUp = client.registerAccount("rack@example.com", kPassword);
        QVERIFY2(signUp.ok, qPrintable(signUp.error));
        QVERIFY(client
                    .verifyEmail("rack@example.com",
                                 signUp.json.value("dev_verification_code").toString())
                    .ok);
        QVERIFY(client.registerClient("rack-host", "0.1.0").ok);
    }
    const QByteArray userData = fileDigest(configDir + "/userdata.ini");
    QVERIFY(!userData.isEmpty());

    FakePhoneFleet fleet;
    QVERIFY2(fleet.start(1), qPrintable(fleet.errorString()));
    const QString serial = fleet.serial(0);

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VANTU_ADB_LOG", adbLog);
    env.insert("VANTU_REAL_ADB", QStandardPaths::findExecutable("adb"));
    env.insert("VANTU_API_BASE_URL", backend.baseUrl());
    tool.setProcessEnvironment(env);
    tool.start(VANTU_ROSTER_PROGRAM, {"--seconds", QString::number(kRunSeconds)});
    QVERIFY(tool.waitForStarted());
    const qint64 toolPid = tool.processId();
    QVERIFY(tool.waitForFinished((kRunSeconds + 30) * 1000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    QCOMPARE(tool.exitCode(), 0);

    const QList<QStringList> runs = runsOf(adbLog, toolPid);
    QVERIFY2(runs.contains(QStringList {"track-devices", "-l"}), qPrintable(out));
    QVERIFY(runs.contains(QStringList {"devices", "-l"}));
    QVERIFY(runs.contains(QStringList {"-s", serial, "shell", "getprop", "ro.serialno"}));

    QVERIFY2(out.contains("snapshot " + serial + " sent\n"), qPrintable(out));
    const QList<QJsonObject> snapshots = backend.requests("/client/device-snapshot");
    QVERIFY(!snapshots.isEmpty());
    QCOMPARE(snapshots.first().value("body").toObject().value("serial").toString(), serial);
    QCOMPARE(snapshots.first().value("status").toInt(), 200);
    QVERIFY2(backend.violations().isEmpty(), qPrintable(backend.violations().join('\n')));

    // Nothing of the program's was written.
    QCOMPARE(fileDigest(configDir + "/userdata.ini"), userData);
    QVERIFY(!QFile::exists(configDir + "/dlist.db"));
}

QTEST_GUILESS_MAIN(TestRosterSettings)
#include "tst_roster_settings.moc"
