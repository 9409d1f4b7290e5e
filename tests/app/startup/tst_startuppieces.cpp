#include "app/appversion.h"
#include "app/deviceshutdownguard.h"
#include "app/startupfiles.h"
#include "core/session/idevicemanage.h"
#include "resources/resources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A session manager that only records what the guard asks of it.
class RecordingManager : public lmc::IDeviceManage
{
public:
    bool finished = false;
    QList<int> shutdownDeadlines;

    bool connectDevice(lmc::SessionOptions) override { return false; }
    bool disconnectDevice(const QString &) override { return false; }
    void disconnectAllDevices() override { }
    void beginShutdown(int timeoutMs) override { shutdownDeadlines << timeoutMs; }
    bool isShutdownFinished() override { return finished; }
    QPointer<lmc::IDevice> device(const QString &) override { return nullptr; }
    const SessionMap &devices() override { return sessions; }

private:
    SessionMap sessions;
};

// A Quit event for the application, through its installed filters; true when it got past them.
class FilterProbe : public QObject
{
public:
    bool reached = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit) {
            reached = true;
            return true; // never let the probe's quit end anything
        }
        return false;
    }
};

// The application's filters run the last installed first: the probe goes in before the guard,
// so it sees what the guard lets through, and removes itself with the guard.
class GuardedApp
{
public:
    explicit GuardedApp(DeviceShutdownGuard &guard)
        : guard(guard)
    {
        qApp->installEventFilter(&probe);
        qApp->installEventFilter(&guard);
    }
    ~GuardedApp()
    {
        qApp->removeEventFilter(&guard);
        qApp->removeEventFilter(&probe);
    }

    bool quitPasses()
    {
        probe.reached = false;
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
        return probe.reached;
    }

private:
    DeviceShutdownGuard &guard;
    FilterProbe probe;
};

} // namespace

class TestStartupPieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.app.debug=true"));
        initVantuResources();
    }

    void seedTexts()
    {
        const QStringList config = configTemplateText().split(QLatin1Char('\n'));
        // 28 lines each ending with a line feed: the split leaves one empty text after the last.
        QCOMPARE(config.size(), 29);
        QVERIFY(config.last().isEmpty());
        QCOMPARE(config.at(0), QStringLiteral("[common]"));
        QCOMPARE(config.at(2), QStringLiteral("WindowTitle=Vellora"));
        QCOMPARE(config.at(17), QStringLiteral("# 编码选项 \"\"表示默认"));
        QVERIFY(config.at(19).startsWith(QStringLiteral("# 更多编码选项参考 ")));
        QVERIFY(config.at(19).contains(QStringLiteral("MediaFormat")));
        QCOMPARE(config.at(20), QStringLiteral("CodecOptions=\"\""));
        QCOMPARE(config.at(23), QStringLiteral("CodecName=\"\""));
        QVERIFY(config.at(24).isEmpty());
        QCOMPARE(config.at(26), QStringLiteral("LogLevel=verbose"));
        QVERIFY(config.at(27).isEmpty());

        const QStringList hello = helloScriptText().split(QLatin1Char('\n'));
        QCOMPARE(hello.size(), 10);
        QCOMPARE(hello.at(1), QStringLiteral("console.log(\"adjust size...\");"));
        QCOMPARE(hello.at(8), QStringLiteral("sleep(5000);"));
    }

    void seedsAreWrittenOnceAndKept()
    {
        QTemporaryDir root;
        const QString script = root.filePath(QStringLiteral("data/scripts/hello.js"));
        const QString presets = root.filePath(QStringLiteral("data/config/adbCmd.db"));

        QVERIFY(writeTextFileIfMissing(script, helloScriptText()));
        QCOMPARE(readAll(script), helloScriptText().toUtf8());
        QVERIFY(!readAll(script).startsWith("\xEF\xBB\xBF"));
        QVERIFY(copyResourceIfMissing(QStringLiteral("://adbCmd.db"), presets));
        QCOMPARE(readAll(presets), readAll(QStringLiteral("://adbCmd.db")));
        QVERIFY(!readAll(presets).isEmpty());

        const QDateTime scriptTime = QFileInfo(script).lastModified();
        const QDateTime presetsTime = QFileInfo(presets).lastModified();
        QThread::msleep(20);
        QTest::ignoreMessage(QtDebugMsg, "File already exists.");
        QVERIFY(!writeTextFileIfMissing(script, QStringLiteral("other")));
        QTest::ignoreMessage(QtDebugMsg, "File already exists, no need to write.");
        QVERIFY(!copyResourceIfMissing(QStringLiteral("://adbCmd.db"), presets));
        QCOMPARE(QFileInfo(script).lastModified(), scriptTime);
        QCOMPARE(QFileInfo(presets).lastModified(), presetsTime);
        QCOMPARE(readAll(script), helloScriptText().toUtf8());
    }

    void seedFailuresOnlyWarn()
    {
        QTemporaryDir root;
        // A folder where the file belongs.
        const QString folder = root.filePath(QStringLiteral("config.ini"));
        QVERIFY(QDir().mkpath(folder));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Seed file path is a folder"));
        QVERIFY(!writeTextFileIfMissing(folder, configTemplateText()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Seed file path is a folder"));
        QVERIFY(!copyResourceIfMissing(QStringLiteral("://adbCmd.db"), folder));
        QVERIFY(QFileInfo(folder).isDir());

        // A file where the folder belongs.
        const QString blocker = root.filePath(QStringLiteral("scripts"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to create directory:"));
        QVERIFY(!writeTextFileIfMissing(blocker + "/hello.js", helloScriptText()));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to open resource file:"));
        QVERIFY(!copyResourceIfMissing(QStringLiteral(":/no-such-resource"),
                                       root.filePath(QStringLiteral("x.db"))));
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("x.db"))));
    }

    void versionShortening_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shortened");
        QTest::newRow("four parts") << "1.2.3.4"
                                    << "1.2.3";
        QTest::newRow("three parts") << "0.0.8"
                                     << "0.0.8";
        QTest::newRow("two parts") << "1.2"
                                   << "1.2";
        QTest::newRow("one part") << "7"
                                  << "7";
        QTest::newRow("windows resource") << "0.0.8.0"
                                          << "0.0.8";
    }

    void versionShortening()
    {
        QFETCH(QString, version);
        QFETCH(QString, shortened);
        QCOMPARE(shortenedVersion(version), shortened);
        QCOMPARE(applyApplicationVersion(version), shortened);
        QCOMPARE(QCoreApplication::applicationVersion(), shortened);
    }

    void guardHoldsQuitWhileSessionsRun()
    {
        RecordingManager manager;
        DeviceShutdownGuard guard(qApp, &manager);
        GuardedApp guarded(guard);

        QVERIFY(!guarded.quitPasses());
        QCOMPARE(manager.shutdownDeadlines, QList<int>({4000}));
        guard.requestShutdown();
        QCOMPARE(manager.shutdownDeadlines, QList<int>({4000, 4000}));
        QVERIFY(!guard.isFinishing());

        // Other events pass; a quit sent to another object is not the application's.
        QObject someone;
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(&someone, &quit);
        QCOMPARE(manager.shutdownDeadlines.size(), 2);
    }

    void guardCleansUpOnceThenQuits()
    {
        RecordingManager manager;
        DeviceShutdownGuard guard(qApp, &manager);
        GuardedApp guarded(guard);
        auto *window = new QWidget;
        int cleanUps = 0;
        std::function<void()> finish;
        guard.setMainWindow(window, [&](std::function<void()> done) {
            ++cleanUps;
            finish = std::move(done);
        });

        guard.onShutdownFinished(); // not finished yet: nothing
        QCOMPARE(cleanUps, 0);
        manager.finished = true;
        guard.onShutdownFinished();
        guard.onShutdownFinished();
        QCOMPARE(cleanUps, 1);
        QVERIFY(guard.isFinishing());
        // A quit while the clean-up runs is still held back and starts nothing new.
        QVERIFY(!guarded.quitPasses());
        QCOMPARE(cleanUps, 1);
        QVERIFY(manager.shutdownDeadlines.isEmpty());

        QVERIFY(!guard.isQuitRequested());
        finish();
        QVERIFY(guard.isQuitRequested());
        // The scheduled quit ends a running loop; a later quit passes the filter.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        bool timedOut = false;
        connect(&watchdog, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
        QVERIFY(guarded.quitPasses());
        delete window;
    }

    void guardQuitsWhenWindowGoesDuringCleanUp()
    {
        RecordingManager manager;
        manager.finished = true;
        DeviceShutdownGuard guard(qApp, &manager);
        auto *window = new QWidget;
        guard.setMainWindow(window, [](std::function<void()>) { /* never completes */ });
        guard.requestShutdown(); // finished already: straight to the clean-up
        QVERIFY(guard.isFinishing());
        QVERIFY(!guard.isQuitRequested());
        delete window;
        QVERIFY(guard.isQuitRequested());
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void guardWithoutWindowQuitsAtOnce()
    {
        RecordingManager manager;
        manager.finished = true;
        DeviceShutdownGuard guard(qApp, &manager);
        GuardedApp guarded(guard);
        QVERIFY(!guarded.quitPasses()); // finishes, schedules the quit, swallows this one
        QVERIFY(guard.isQuitRequested());
        QVERIFY(manager.shutdownDeadlines.isEmpty());
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(guarded.quitPasses());
    }
};

QTEST_MAIN(TestStartupPieces)
#include "tst_startuppieces.moc"
