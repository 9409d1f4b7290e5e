#include "app/config.h"
#include "core/adb/adbpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using ConfigGetter = std::function<QVariant(Config &)>;
Q_DECLARE_METATYPE(ConfigGetter)

namespace {

const char childSetUserString[] = "--child-set-user-string";

// Child mode: stores a free string without a sync and ends without an event loop.
int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Config::instance()->setUserString(args.at(2), args.at(3));
    return 0;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace

// Every test runs over data, config and home folders of its own.
class TestConfig : public QObject
{
    Q_OBJECT

    QScopedPointer<QTemporaryDir> m_root;

    QString home() const { return m_root->filePath(QStringLiteral("home")); }
    QString configFolder() const
    {
        return m_root->filePath(QStringLiteral("data/") + QCoreApplication::applicationName()
                                + QStringLiteral("/config"));
    }
    QString configIni() const { return configFolder() + QStringLiteral("/config.ini"); }
    QString userIni() const { return configFolder() + QStringLiteral("/userdata.ini"); }

private Q_SLOTS:
    void init()
    {
        m_root.reset(new QTemporaryDir);
        QVERIFY(m_root->isValid());
        QDir().mkpath(home());
        qputenv("HOME", home().toUtf8());
        qputenv("XDG_DATA_HOME", m_root->filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_root->filePath(QStringLiteral("xdgconfig")).toUtf8());
    }

    void emptyFolderGivesEveryDefault()
    {
        Config config;
        QCOMPARE(Config::configDirPath(), configFolder());
        QVERIFY(QDir(configFolder()).exists());
        QCOMPARE(Config::localServerFilePath(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/scrcpy-server"));

        QCOMPARE(config.configuredAdbPath(), QString());
        QCOMPARE(config.adbPath(), lmc::adbProgramFor(QString()));
        QCOMPARE(config.codecName(), QString());
        QCOMPARE(config.codecOptions(), QString());
        QCOMPARE(config.logLevel(), QStringLiteral("info"));
        QCOMPARE(config.maxFps(), 0);
        QCOMPARE(config.pushFilePath(), QStringLiteral("/sdcard/"));
        QCOMPARE(config.renderExpiredFrames(), 0);
        QCOMPARE(config.serverDevicePath(), QStringLiteral("/data/local/tmp/scrcpy-server.jar"));
        QCOMPARE(config.serverVersion(), QStringLiteral("2.4"));

        const UserOptions options = config.userOptions();
        QCOMPARE(options.recordPath, home() + QStringLiteral("/Pictures/Vellora"));
        QCOMPARE(options.bitRate, 2000000u);
        QCOMPARE(options.maxSizeIndex, 2);
        QCOMPARE(options.recordFormatIndex, 0);
        QCOMPARE(options.lockOrientationIndex, 0);
        QCOMPARE(options.recordScreen, false);
        QCOMPARE(options.recordBackground, false);
        QCOMPARE(options.reverseConnect, true);
        QCOMPARE(options.showFPS, false);
        QCOMPARE(options.windowOnTop, false);
        QCOMPARE(options.autoOffScreen, false);
        QCOMPARE(options.framelessWindow, false);
        QCOMPARE(options.keepAlive, false);
        QCOMPARE(options.simpleMode, false);
        QCOMPARE(options.autoUpdateDevice, true);

        QCOMPARE(config.deviceNickName(QStringLiteral("R58M123")), QStringLiteral("Phone"));
        QCOMPARE(config.savedWindowRect(QStringLiteral("mainwinxx")), QRect(0, 0, 0, 0));
        QVERIFY(!config.savedWindowRect(QStringLiteral("mainwinxx")).isValid());
        QCOMPARE(config.userString(QStringLiteral("scanwifi_w")), QString());
        QCOMPARE(config.newSetting(QStringLiteral("appearance/themeMode"), QStringLiteral("light")),
                 QVariant(QStringLiteral("light")));
        QCOMPARE(config.viewWidth(), 200);
        QCOMPARE(config.autoStartCast(), true);
        QCOMPARE(config.smallWindowControl(), false);
    }

    void configFileValues_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<ConfigGetter>("getter");
        QTest::addColumn<QVariant>("expected");

        const ConfigGetter adb = [](Config &c) { return c.adbPath(); };
        QTest::newRow("adb path trimmed") << QByteArray("AdbPath=\"  /opt/tools/adb  \"") << adb
                                          << QVariant(QStringLiteral("/opt/tools/adb"));
        QTest::newRow("adb path of spaces")
            << QByteArray("AdbPath=\"   \"") << adb << QVariant(lmc::adbProgramFor(QString()));
        QTest::newRow("log level of a seeded file")
            << QByteArray("LogLevel=verbose")
            << ConfigGetter([](Config &c) { return c.logLevel(); })
            << QVariant(QStringLiteral("verbose"));
        QTest::newRow("max fps") << QByteArray("MaxFps=60")
                                 << ConfigGetter([](Config &c) { return c.maxFps(); })
                                 << QVariant(60);
        QTest::newRow("push folder") << QByteArray("PushFilePath=/sdcard/Download/")
                                     << ConfigGetter([](Config &c) { return c.pushFilePath(); })
                                     << QVariant(QStringLiteral("/sdcard/Download/"));
        QTest::newRow("codec") << QByteArray("CodecName=OMX.google.h264.encoder")
                               << ConfigGetter([](Config &c) { return c.codecName(); })
                               << QVariant(QStringLiteral("OMX.google.h264.encoder"));
        QTest::newRow("codec options") << QByteArray("CodecOptions=\"profile=1,level=2\"")
                                       << ConfigGetter([](Config &c) { return c.codecOptions(); })
                                       << QVariant(QStringLiteral("profile=1,level=2"));
        QTest::newRow("expired frames")
            << QByteArray("RenderExpiredFrames=1")
            << ConfigGetter([](Config &c) { return c.renderExpiredFrames(); }) << QVariant(1);
        QTest::newRow("server path") << QByteArray("ServerPath=/data/local/tmp/s.jar")
                                     << ConfigGetter([](Config &c) { return c.serverDevicePath(); })
                                     << QVariant(QStringLiteral("/data/local/tmp/s.jar"));
        QTest::newRow("server version") << QByteArray("ServerVersion=2.5")
                                        << ConfigGetter([](Config &c) { return c.serverVersion(); })
                                        << QVariant(QStringLiteral("2.5"));
    }

    // config.ini is read as it is on disk and never rewritten, so its comments survive.
    void configFileValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(ConfigGetter, getter);
        QFETCH(QVariant, expected);

        const QByteArray seeded = "; start-up options\n[common]\n# a comment the user wrote\n"
                                  "WindowTitle=Vellora\n"
            + line + "\n";
        QVERIFY(writeFile(configIni(), seeded));
        {
            Config config;
            QCOMPARE(getter(config).toString(), expected.toString());
            config.setNewSetting(QStringLiteral("viewwidth"), 150);
            config.flush();
        }
        QCOMPARE(readAll(configIni()), seeded);
    }

    // A switch is true, false, 1 or 0 in any case; a damaged value reads as the default.
    void storedSwitches()
    {
        QVERIFY(
            writeFile(userIni(), "[newsetting]\nautoStartCast=banana\nsmallWindowControl=yes\n"));
        {
            Config config;
            QCOMPARE(config.autoStartCast(), true);
            QCOMPARE(config.smallWindowControl(), false);
        }
        QVERIFY(writeFile(userIni(), "[newsetting]\nautoStartCast=FALSE\nsmallWindowControl=1\n"));
        Config config;
        QCOMPARE(config.autoStartCast(), false);
        QCOMPARE(config.smallWindowControl(), true);
    }

    void editedConfigFileCountsFromTheNextRead()
    {
        QVERIFY(writeFile(configIni(), "[common]\nLogLevel=debug\n"));
        Config config;
        QCOMPARE(config.logLevel(), QStringLiteral("debug"));
        QVERIFY(writeFile(configIni(), "[common]\nLogLevel=verbose\nMaxFps=30\n"));
        QCOMPARE(config.logLevel(), QStringLiteral("verbose"));
        QCOMPARE(config.maxFps(), 30);
    }

    // Values written by one Config are what the next one (the next start) reads.
    void userValuesRoundTrip()
    {
        const QString serial = QStringLiteral("192.168.1.5:5555");
        {
            QSettings file(userIni(), QSettings::IniFormat);
            file.setIniCodec("UTF-8");
            file.setValue(serial + QStringLiteral("/NickName"), QStringLiteral("收银台 1"));
        }
        {
            Config config;
            QCOMPARE(config.deviceNickName(serial), QStringLiteral("收银台 1"));
            config.saveWindowRect(QStringLiteral("independentForm"), QRect(-20, 30, 480, 900));
            config.setUserString(QStringLiteral("scanwifi_w"), QStringLiteral("40,130,130"));
            QVERIFY(config.setNewSetting(QStringLiteral("appearance/themeMode"),
                                         QStringLiteral("dark")));
            QVERIFY(config.setNewSetting(QStringLiteral("windowMaximized/mainwinxx"), true));
            config.setViewWidth(0);
            QCOMPARE(config.viewWidth(), 200);
            config.setViewWidth(320);
            config.setAutoStartCast(false);
            config.setSmallWindowControl(true);
            QCOMPARE(config.smallWindowControl(), true);
        }
        Config reopened;
        QCOMPARE(reopened.deviceNickName(serial), QStringLiteral("收银台 1"));
        QCOMPARE(reopened.savedWindowRect(QStringLiteral("independentForm")),
                 QRect(-20, 30, 480, 900));
        QCOMPARE(reopened.userString(QStringLiteral("scanwifi_w")), QStringLiteral("40,130,130"));
        QCOMPARE(
            reopened.newSetting(QStringLiteral("appearance/themeMode"), QStringLiteral("light")),
            QVariant(QStringLiteral("dark")));
        QCOMPARE(reopened.newSetting(QStringLiteral("windowMaximized/mainwinxx"), false).toBool(),
                 true);
        QCOMPARE(reopened.viewWidth(), 320);
        QCOMPARE(reopened.autoStartCast(), false);
        QCOMPARE(reopened.smallWindowControl(), true);
    }

    void cachedValues()
    {
        Config config;
        const QString serial = QStringLiteral("R58M123");
        QCOMPARE(config.deviceNickName(serial), QStringLiteral("Phone"));
        // Nicknames are cached after the first read.
        {
            QSettings file(userIni(), QSettings::IniFormat);
            file.setValue(serial + QStringLiteral("/NickName"), QStringLiteral("Later"));
        }
        QCOMPARE(config.deviceNickName(serial), QStringLiteral("Phone"));

        // A stored card width of 0 counts as unread, so each call reads again until a width
        // above 0 was read.
        QVERIFY(config.setNewSetting(QStringLiteral("viewwidth"), 0));
        QCOMPARE(config.viewWidth(), 0);
        QVERIFY(config.setNewSetting(QStringLiteral("viewwidth"), 150));
        QCOMPARE(config.viewWidth(), 150);
        QVERIFY(config.setNewSetting(QStringLiteral("viewwidth"), 90));
        QCOMPARE(config.viewWidth(), 150);
    }

    void defaultCaptureFolder_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("picturesBlocked");
        QTest::addColumn<QString>("expected"); // relative to home; empty: none
        QTest::newRow("missing") << QByteArray() << false << QStringLiteral("Pictures/Vellora");
        QTest::newRow("blank") << QByteArray("RecordPath=\"   \"") << false
                               << QStringLiteral("Pictures/Vellora");
        QTest::newRow("set") << QByteArray("RecordPath=/srv/shots") << false
                             << QStringLiteral("/srv/shots");
        QTest::newRow("cannot be made") << QByteArray() << true << QString();
    }

    // A blank record path becomes the default capture folder once: made, stored and read back.
    void defaultCaptureFolder()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, picturesBlocked);
        QFETCH(QString, expected);
        if (!stored.isEmpty()) {
            QVERIFY(writeFile(userIni(), "[common]\n" + stored + "\n"));
        }
        if (picturesBlocked) {
            // A file where the folder should go: nothing can be made beneath it.
            QVERIFY(writeFile(home() + QStringLiteral("/Pictures"), "not a folder"));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("Could not create default capture directory:"));
        }
        const QString wanted = expected.isEmpty() || expected.startsWith(QLatin1Char('/'))
            ? expected
            : home() + QLatin1Char('/') + expected;

        Config config;
        QCOMPARE(config.userOptions().recordPath, wanted);
        if (!wanted.isEmpty()) {
            if (!expected.startsWith(QLatin1Char('/'))) {
                QVERIFY(QFileInfo(wanted).isDir());
            }
            QSettings file(userIni(), QSettings::IniFormat);
            QCOMPARE(file.value(QStringLiteral("common/RecordPath")).toString(), wanted);
        }
    }

    // Tests run as root, where file modes stop nothing; a folder in place of the file does.
    void unwritableUserFileReportsFailure()
    {
        QVERIFY(QDir().mkpath(userIni()));
        Config config;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Failed to persist setting.*appearance/themeMode.*"
                                                "QSettings status 1"));
        QCOMPARE(
            config.setNewSetting(QStringLiteral("appearance/themeMode"), QStringLiteral("dark")),
            false);
    }

    // Batch workers read while the GUI thread writes: every read gives a value that was stored.
    void readsFromWorkersWhileTheGuiThreadWrites()
    {
        QVERIFY(writeFile(configIni(), "[common]\nAdbPath=/opt/adb\nPushFilePath=/sdcard/in/\n"));
        Config config;
        constexpr int workerCount = 4;
        constexpr int writeCount = 300;
        std::atomic<bool> done {false};
        std::atomic<int> wrongReads {0};
        std::atomic<int> reads {0};

        std::vector<std::thread> workers;
        for (int i = 0; i < workerCount; ++i) {
            workers.emplace_back([&] {
                while (!done.load()) {
                    const QString width =
                        config.newSetting(QStringLiteral("viewwidth"), 200).toString();
                    const QString string = config.userString(QStringLiteral("k"));
                    if (config.adbPath() != QStringLiteral("/opt/adb")
                        || config.pushFilePath() != QStringLiteral("/sdcard/in/")
                        || !(width == QStringLiteral("200") || width.startsWith(QLatin1Char('1')))
                        || !(string.isEmpty() || string.startsWith(QLatin1Char('v')))
                        || config.savedWindowRect(QStringLiteral("w")).width() % 10 != 0) {
                        ++wrongReads;
                    }
                    ++reads;
                }
            });
        }
        for (int i = 0; i < writeCount; ++i) {
            config.setNewSetting(QStringLiteral("viewwidth"), 100 + i % 100);
            config.setUserString(QStringLiteral("k"), QStringLiteral("v%1").arg(i));
            config.saveWindowRect(QStringLiteral("w"), QRect(0, 0, 10 * i, 20));
            QCoreApplication::processEvents(); // lets the library flush the unsynced string
        }
        done = true;
        for (std::thread &worker : workers) {
            worker.join();
        }
        QVERIFY(reads.load() > 0);
        QCOMPARE(wrongReads.load(), 0);
        QCOMPARE(config.userString(QStringLiteral("k")), QStringLiteral("v%1").arg(writeCount - 1));
    }

    void unsyncedStringsReachTheFileAtExit()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(childSetUserString), QStringLiteral("scanwifi_w"),
                     QStringLiteral("40,130")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QSettings file(userIni(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("UserStr/scanwifi_w")).toString(),
                 QStringLiteral("40,130"));
    }

    void noPlatformDataFolderFallsBackUnderHome()
    {
        QCOMPARE(Config::dataFolderOrFallback(QStringLiteral("/var/x")), QStringLiteral("/var/x"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Failed to get Roaming AppData path"));
        QCOMPARE(Config::dataFolderOrFallback(QString()), home() + QStringLiteral("/.vantu"));
    }

    void adbPathRule_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<QString>("expected"); // "<folder>" stands for the application folder
        QTest::newRow("configured wins")
            << QStringLiteral(" /opt/adb ") << true << QStringLiteral("/opt/adb");
        QTest::newRow("beside the program") << QString() << true << QStringLiteral("<folder>/adb");
        QTest::newRow("spaces, beside")
            << QStringLiteral("  ") << true << QStringLiteral("<folder>/adb");
        QTest::newRow("on PATH") << QString() << false << QStringLiteral("adb");
    }

    void adbPathRule()
    {
        QFETCH(QString, configured);
        QFETCH(bool, besideProgram);
        QFETCH(QString, expected);
        const QString folder = m_root->filePath(QStringLiteral("bin"));
        QDir().mkpath(folder);
        if (besideProgram) {
            QVERIFY(writeFile(folder + QStringLiteral("/adb"), "#!/bin/sh\n"));
        }
        expected.replace(QStringLiteral("<folder>"), folder);
        QCOMPARE(lmc::resolveAdbProgram(configured, folder, {}), expected);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], childSetUserString) == 0) {
        return runChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestConfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_config.moc"
