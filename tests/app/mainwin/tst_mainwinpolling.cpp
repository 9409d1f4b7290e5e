// The main window's device polling against fake phones on a real adb server, with every adb run
// of the window going through a logging wrapper named by config.ini's AdbPath: the tracker's
// start, the debounced listings, the periodic poll, the sidebar rows, and a scheduled command
// that is overdue at start-up.
#include "app/config.h"
#include "app/mainwin.h"
#include "core/session/settingsstore.h"
#include "discovery/vxscanwifi.h"
#include "roster/adbdevicetracker.h"
#include "roster/devicelist.h"
#include "roster/devicepoller.h"
#include "roster/sidebarlist.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

constexpr int emulatorPhones = 5;
constexpr int networkPhones = 5;
constexpr int firstEmulatorPort = 7001;
// A debounced listing runs this long after the first change.
constexpr qint64 debounceMs = 1000;
// The debounce is a timer on a busy machine: late, never early.
constexpr qint64 debounceSlackMs = 700;
constexpr int quietMs = 2500;
const QStringList listingArgs = {"devices", "-l"};

struct AdbRun
{
    qint64 startMs = 0;
    qint64 endMs = -1;
    QStringList args;
};

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Asks the adb server to attach the phone on the port as an emulator ("emulator-<port - 1>").
bool attachEmulator(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, 5037);
    if (!socket.waitForConnected(5000)) {
        return false;
    }
    const QByteArray request = "host:emulator:" + QByteArray::number(port);
    socket.write(QByteArray::number(request.size(), 16).rightJustified(4, '0') + request);
    socket.waitForBytesWritten(5000);
    socket.waitForDisconnected(5000);
    return true;
}

} // namespace

class TestMainwinPolling : public QObject
{
    Q_OBJECT

    FakePhoneFleet m_fleet;
    QString m_logPath;

    QList<AdbRun> runs() const
    {
        QList<AdbRun> list;
        QHash<qint64, int> byPid;
        QFile file(m_logPath);
        if (!file.open(QIODevice::ReadOnly)) {
            return list;
        }
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            const qint64 pid = entry.value("pid").toVariant().toLongLong();
            if (entry.value("event") == "start") {
                AdbRun run;
                run.startMs = entry.value("startMs").toVariant().toLongLong();
                for (const QJsonValue &arg : entry.value("args").toArray()) {
                    run.args << arg.toString();
                }
                byPid.insert(pid, list.size());
                list << run;
            } else if (entry.value("event") == "end" && byPid.contains(pid)) {
                list[byPid.value(pid)].endMs = entry.value("endMs").toVariant().toLongLong();
            }
        }
        return list;
    }

    QList<AdbRun> runsOf(const QStringList &args, qint64 fromMs = 0) const
    {
        QList<AdbRun> found;
        for (const AdbRun &run : runs()) {
            if (run.args == args && run.startMs >= fromMs) {
                found << run;
            }
        }
        return found;
    }

    QString networkSerial(int index) const { return m_fleet.serial(emulatorPhones + index); }

    // Waits until the window has no listing armed or running.
    void waitUntilQuiet(mainwin &window)
    {
        QTRY_VERIFY_WITH_TIMEOUT(window.deviceTracker()->isProcessRunning(), 5000);
        QTest::qWait(quietMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window.devicePoller()->isPollArmed()
                                     && !window.devicePoller()->isListingInFlight(),
                                 5000);
    }

    // Starts the wrapper with the arguments for each serial at once and waits for all.
    void runWrapped(const QString &command, const QStringList &serials)
    {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QString &serial : serials) {
            auto process = std::make_unique<QProcess>();
            process->start(VANTU_LOGGING_ADB_PROGRAM, {command, serial});
            processes.push_back(std::move(process));
        }
        for (const auto &process : processes) {
            QVERIFY(process->waitForFinished(10000));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString home = qEnvironmentVariable("HOME");
        qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/xdgconfig").toUtf8());
        m_logPath = home + "/adb-runs.log";
        qputenv("VANTU_ADB_LOG", m_logPath.toLocal8Bit());
        qputenv("VANTU_REAL_ADB", QStandardPaths::findExecutable("adb").toLocal8Bit());
        QFile configFile(Config::configDirPath() + "/config.ini");
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        configFile.write(QByteArray("[common]\nAdbPath=") + VANTU_LOGGING_ADB_PROGRAM + "\n");
        configFile.close();
        lmc::installSettingsStore(Config::instance());
        QCOMPARE(Config::instance()->adbPath(), QStringLiteral(VANTU_LOGGING_ADB_PROGRAM));

        QStringList specs;
        for (int i = 0; i < emulatorPhones; ++i) {
            specs << QStringLiteral("port=%1").arg(firstEmulatorPort + 2 * i);
        }
        for (int i = 0; i < networkPhones; ++i) {
            specs << QString();
        }
        FakePhoneFleet::Options options;
        options.connectPhones = false;
        QVERIFY2(m_fleet.start(specs, options), qPrintable(m_fleet.errorString()));
    }

    void cleanupTestCase() { lmc::installSettingsStore(nullptr); }

    void trackerStartsOnTheFirstPassOfTheEventLoop()
    {
        const qint64 from = nowMs();
        mainwin window;
        // Long enough for a process started by the constructor to have logged itself.
        QThread::msleep(500);
        QVERIFY(runsOf({"track-devices", "-l"}, from).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(runsOf({"track-devices", "-l"}, from).size(), 1, 5000);
    }

    void attachBurstBringsOneListing()
    {
        mainwin window;
        waitUntilQuiet(window);
        const qint64 first = nowMs();
        for (int i = 0; i < emulatorPhones; ++i) {
            QVERIFY(attachEmulator(firstEmulatorPort + 2 * i));
        }
        const qint64 attachedMs = nowMs() - first;
        QVERIFY2(attachedMs < 300, qPrintable(QString::number(attachedMs)));
        QTest::qWait(int(debounceMs + debounceSlackMs + 800));
        const QList<AdbRun> listings = runsOf(listingArgs, first);
        QCOMPARE(listings.size(), 1);
        const qint64 delay = listings.first().startMs - first;
        QVERIFY2(delay >= debounceMs - 50 && delay <= debounceMs + debounceSlackMs,
                 qPrintable(QString::number(delay)));
        for (int i = 0; i < emulatorPhones; ++i) {
            const QString serial = QStringLiteral("emulator-%1").arg(firstEmulatorPort + 2 * i - 1);
            QTRY_COMPARE_WITH_TIMEOUT(window.deviceList()->linkStatus(serial), int(LinkOnline),
                                      3000);
        }
    }

    void changesWithin700msBringOneListing()
    {
        VANTU_TIMING_TEST();
        mainwin window;
        QStringList serials;
        for (int i = 0; i < networkPhones; ++i) {
            serials << networkSerial(i);
        }
        bool timed = false;
        for (int attempt = 0; attempt < 3 && !timed; ++attempt) {
            waitUntilQuiet(window);
            const qint64 from = nowMs();
            for (int round = 0; round < 2; ++round) {
                runWrapped(QStringLiteral("connect"), serials);
                runWrapped(QStringLiteral("disconnect"), serials);
            }
            // The changes as the wrapper timed them.
            qint64 first = std::numeric_limits<qint64>::max();
            qint64 last = 0;
            int changes = 0;
            for (const AdbRun &run : runs()) {
                if (run.startMs >= from && !run.args.isEmpty()
                    && (run.args.first() == "connect" || run.args.first() == "disconnect")) {
                    ++changes;
                    first = std::min(first, run.startMs);
                    last = std::max(last, run.endMs);
                }
            }
            QCOMPARE(changes, 4 * networkPhones);
            timed = last - first <= 700;
            if (!timed) {
                qWarning() << "changes took" << last - first << "ms; trying again";
                continue;
            }
            QTest::qWait(int(debounceMs + debounceSlackMs + 1000));
            QCOMPARE(runsOf(listingArgs, from).size(), 1);
        }
        QVERIFY2(timed, "the machine never ran the changes within 700 ms");
    }

    // A finished scan and its discoveries within 200 ms: one listing, 200 ms after the first.
    void scanResultsBringOneListing()
    {
        mainwin window;
        waitUntilQuiet(window);
        vxScanWifi *scan = window.scanWindow();
        const qint64 first = nowMs();
        emit scan->scanFinished(false, 2);
        emit scan->deviceDiscovered(networkSerial(3));
        QTest::qWait(100);
        emit scan->deviceDiscovered(networkSerial(4));
        QTest::qWait(1500);
        const QList<AdbRun> listings = runsOf(listingArgs, first);
        QCOMPARE(listings.size(), 1);
        const qint64 delay = listings.first().startMs - first;
        QVERIFY2(delay >= DevicePoller::scanPollDelayMs - 50 && delay <= debounceSlackMs,
                 qPrintable(QString::number(delay)));
    }

    void firstShowStartsThePeriodicPoll()
    {
        mainwin window;
        QVERIFY(!window.pollTimer()->isActive());
        window.showWorkbench();
        QVERIFY(window.pollTimer()->isActive());
        QCOMPARE(window.pollTimer()->interval(), 30000);
        waitUntilQuiet(window);
        const qint64 from = nowMs();
        QVERIFY(QMetaObject::invokeMethod(window.pollTimer(), "timeout"));
        QTRY_COMPARE_WITH_TIMEOUT(runsOf(listingArgs, from).size(), 1, 3000);
        QTest::qWait(1500);
        QCOMPARE(runsOf(listingArgs, from).size(), 1);
    }

    void connectedPhonesShowInTheSidebarAndGoOffline()
    {
        mainwin window;
        window.showWorkbench();
        waitUntilQuiet(window);
        const QStringList serials = {networkSerial(0), networkSerial(1), networkSerial(2)};
        const auto shownOnline = [&] {
            int shown = 0;
            for (int row = 0; row < window.sidebarList()->proxy()->rowCount(); ++row) {
                const DeviceListEntry entry = window.sidebarList()->deviceRowAt(row);
                if (serials.contains(entry.serial) && entry.status == DeviceListStatus::Online) {
                    ++shown;
                }
            }
            return shown;
        };
        for (const QString &serial : serials) {
            QVERIFY(FakePhoneFleet::runAdb({"connect", serial}).out.contains("connected to"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(shownOnline(), 3, 2000);
        for (const QString &serial : serials) {
            QVERIFY(FakePhoneFleet::runAdb({"disconnect", serial}).finished);
        }
        for (const QString &serial : serials) {
            QTRY_COMPARE_WITH_TIMEOUT(window.deviceList()->linkStatus(serial), int(LinkOffline),
                                      3000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(shownOnline(), 0, 2000);
    }

    void overdueScheduledCommandRunsAtStartUp()
    {
        const int phone = emulatorPhones + 3;
        const QString serial = m_fleet.serial(phone);
        QVERIFY(FakePhoneFleet::runAdb({"connect", serial}).out.contains("connected to"));
        const QString overdue =
            QDateTime::currentDateTime().addSecs(-120).toString(Qt::ISODateWithMs);
        const QJsonArray entries {QJsonObject {{"id", "power"},
                                               {"name", "power"},
                                               {"type", "adb"},
                                               {"payload", "shell input keyevent 26"},
                                               {"time", overdue},
                                               {"repeat", "once"},
                                               {"state", "pending"},
                                               {"devices", QJsonArray {serial}}}};
        QFile file(Config::appDataPath() + "/scheduled-tasks.json");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(entries).toJson());
        file.close();

        const auto keyevents = [&] {
            int count = 0;
            for (const QJsonObject &input : m_fleet.inputs(phone)) {
                if (input.value("args").toArray().toVariantList()
                    == QVariantList({"keyevent", "26"})) {
                    ++count;
                }
            }
            return count;
        };
        mainwin window;
        QTRY_COMPARE_WITH_TIMEOUT(keyevents(), 1, 3000);
        QTest::qWait(2500);
        QCOMPARE(keyevents(), 1);
    }
};

QTEST_MAIN(TestMainwinPolling)
#include "tst_mainwinpolling.moc"
