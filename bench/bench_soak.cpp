// A day at the phone rack, shortened: the program's own roster (device list, tracker, poller,
// discovery), casting (automatic start, the cast start queue) and wall (group control, the wall
// canvas with its cards in a window) over fake phones on a real adb server, while phones drop
// and return. The bench plays a user who keeps every phone ticked with automatic casting on:
// a phone that comes back online after a listing saw it gone is ticked again (the sidebar
// unticks offline phones); a phone back before any listing saw it gone stays ticked and the
// program starts it again by itself; a card still idle 5 s after its phone's return, and a card
// whose cast failed once its phone is fine again, are clicked.
//
// Every few seconds a few casting phones, drawn from a seeded random sequence, meet one of:
//   drop         the phone's adb connection drops (the server may reconnect it at once)
//   refuse       the connection drops and the phone refuses reconnections for 5 to 15 s
//   disconnect   `adb disconnect` of the phone, `adb connect` 2 to 8 s later
//   rotate       the phone turns by a quarter for 5 to 15 s
//   noserver     the screen server never connects: the phone drops, returns and its cast fails;
//                20 s later the fault is gone and the card asks to reconnect
// A phone still offline 3 s after its fault ended gets `adb connect` every 5 s, as a user would.
//
// Once a minute it prints one row: resident memory, open file descriptors, threads, live
// sessions, registered cards, adb child processes, the GUI thread's largest lateness in that
// minute, and the phones casting, online and offline. At the end: growth per 10 minutes after the
// warm-up (least squares over the rows), how many returning phones were casting again within
// 5 s of being listed again (refused starts and failed connects counted apart), how rotations and
// reconnects went, the phones not casting after a settling time, and whether every phone's
// record in dlist.db (serial, hardware serial, address, group) is intact after the shutdown's
// save.
//
// Fake phones need a network namespace of their own and the cards an X server:
//   tests/support/netns-run.sh xvfb-run -a -s "-screen 0 1600x1200x24"
//       build/bin/bench_soak --minutes 30 --phones 100 --seed 1   (one line)
#include "core/adb/childprocess.h"
#include "core/server/starttrace.h"
#include "core/session/devicemanage.h"
#include "core/session/idevicemanage.h"
#include "core/session/memoryreturn.h"
#include "core/session/settingsstore.h"
#include "resources/resources.h"
#include "roster/adbdevicetracker.h"
#include "roster/castingcontrol.h"
#include "roster/devicediscovery.h"
#include "roster/devicelist.h"
#include "roster/devicepoller.h"
#include "roster/rosterflags.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tools/probe/stallmeter.h"
#include "wall/castingwalladapter.h"
#include "wall/devicewall.h"
#include "wall/groupcontroller.h"
#include "wall/wallcanvas.h"
#include "widgets/flowlayout.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QMap>
#include <QMutex>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <execinfo.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <numeric>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDefaultMinutes = 10;
constexpr int kMaxMinutes = 24 * 60;
constexpr int kDefaultPhones = 100;
constexpr int kMaxPhones = 256;
constexpr int kWarmUpMinutes = 5;
constexpr int kSampleIntervalMs = 60000;
constexpr int kChurnMinGapMs = 2000;
constexpr int kChurnMaxGapMs = 6000;
constexpr int kChurnMaxPhones = 3;
constexpr int kRefuseMinMs = 5000;
constexpr int kRefuseMaxMs = 15000;
constexpr int kAdbReconnectMinMs = 2000;
constexpr int kAdbReconnectMaxMs = 8000;
constexpr int kRotateMinMs = 5000;
constexpr int kRotateMaxMs = 15000;
constexpr int kNoServerMs = 20000;
constexpr int kReconnectGraceMs = 3000;
constexpr int kReconnectRetryMs = 5000;
constexpr int kCastAgainGoalMs = 5000;
constexpr int kStartTimeoutMs = 300000;
constexpr int kSettleTimeoutMs = 90000;
constexpr int kShutdownTimeoutMs = 60000;
// The main window's shutdown deadline.
constexpr int kSessionShutdownMs = 4000;
constexpr int kUiTickMs = 80;
constexpr int kWatchIntervalMs = 1000;
constexpr int kCardSize = 200;
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 1000;
constexpr int kExposeTimeoutMs = 10000;
constexpr int kGroups = 4;
const char kPhoneScreen[] = "360x640";
constexpr int kMaxTraceMs = 60000;
constexpr int kMaxSlowTraces = 40;

// The settings of a fresh installation: the adb on PATH, every option at its default.
class SoakSettings : public lmc::SettingsStore
{
public:
    QString configuredAdbPath() const override { return QString(); }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }
};

// The process as the kernel sees it.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Bytes the program holds from the allocator, whatever the allocator keeps beside them: a
// resident size that grows while this stays flat is the allocator's, not a leak.
double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

int entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

// Direct children of this process whose program is adb, those leftOut says are not the
// program's excepted.
int adbChildren(const std::function<bool(qint64)> &leftOut)
{
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    int count = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.value(1) != self || leftOut(pid.toLongLong()))
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly)
            && cmdline.readAll().split('\0').value(0).endsWith("adb"))
            ++count;
    }
    return count;
}

// Least-squares slope of y over x.
double slope(const std::vector<double> &x, const std::vector<double> &y)
{
    const size_t n = x.size();
    if (n < 2)
        return 0;
    double mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(n);
    my /= double(n);
    double num = 0, den = 0;
    for (size_t i = 0; i < n; ++i) {
        num += (x[i] - mx) * (y[i] - my);
        den += (x[i] - mx) * (x[i] - mx);
    }
    return den > 0 ? num / den : 0;
}

// Runs the fault switches and adb commands of the churn off the GUI thread, so that their
// waits never count as the program's lateness. adb is spawned detached, as the program spawns
// its own, so that the user's commands do not fork this process; the counts of the program's
// adb children leave these out.
class ChurnWorker : public QObject
{
public:
    explicit ChurnWorker(FakePhoneFleet *fleet)
        : fleet(fleet)
    { }
    void fault(int index, const QString &name, const QString &value)
    {
        post([=] {
            if (!fleet->setFault(index, name, value))
                std::fprintf(stderr, "fault %d %s: %s\n", index, qPrintable(name),
                             qPrintable(fleet->errorString()));
        });
    }
    void trigger(int index, const QString &action, const QString &value)
    {
        post([=] {
            if (!fleet->trigger(index, action, value))
                std::fprintf(stderr, "trigger %d %s: %s\n", index, qPrintable(action),
                             qPrintable(fleet->errorString()));
        });
    }
    void adb(const QStringList &args)
    {
        post([=] {
            qint64 pid = 0;
            if (lmc::ChildProcess::startDetached(QStringLiteral("adb"), args, &pid)) {
                QMutexLocker lock(&spawnedMutex);
                spawned.insert(pid);
            }
        });
    }
    bool spawnedHere(qint64 pid) const
    {
        QMutexLocker lock(&spawnedMutex);
        return spawned.contains(pid);
    }

private:
    template<class F> void post(F call)
    {
        QMetaObject::invokeMethod(this, call, Qt::QueuedConnection);
    }
    FakePhoneFleet *fleet;
    mutable QMutex spawnedMutex;
    QSet<qint64> spawned;
};

enum class Event { None, Drop, Refuse, AdbDisconnect, Rotate, NoServer };

const char *eventName(Event event)
{
    switch (event) {
    case Event::Drop:
        return "drop";
    case Event::Refuse:
        return "refuse";
    case Event::AdbDisconnect:
        return "disconnect";
    case Event::Rotate:
        return "rotate";
    case Event::NoServer:
        return "noserver";
    default:
        return "none";
    }
}

struct Phone
{
    QString serial;
    QString serialReal;
    QString group;
    Event event = Event::None;
    qint64 faultEndMs = 0; // the fault is over from then on
    bool faultCleared = false;
    bool awaitingReturn = false; // it dropped and has not cast again since
    qint64 backOnlineMs = -1; // listed again
    qint64 lastConnectTryMs = 0;
    bool refusedStart = false;
    bool failedConnect = false;
    bool sessionEnded = false; // during a rotation
    qint64 reconnectAskedMs = -1; // noserver: the card's reconnect
    qint64 idleSinceMs = -1; // away: online and ticked without a session since then
    bool triedDuringFault = false; // noserver: a cast was asked for while it could not work
    // The return's road, in ms on the bench clock (-1: not passed).
    qint64 eventMs = -1; // the fault began
    qint64 sessionEndMs = -1; // its session ended
    qint64 offlineMs = -1; // a listing showed it gone
    qint64 queuedMs = -1; // its start was queued after the return
    int starts = 0; // sessions asked for since the return
};

// The start milestones of each phone since its last fault, from the sessions' start trace.
class StartLog
{
public:
    explicit StartLog(const QElapsedTimer *clock)
        : clock(clock)
        , offsetMs(steadyNow() - clock->elapsed())
    { }
    void mark(const QString &serial, lmc::StartPhase phase, qint64 steadyMs)
    {
        QMutexLocker lock(&mutex);
        marks[serial].append({phase, steadyMs - offsetMs});
    }
    void clear(const QString &serial)
    {
        QMutexLocker lock(&mutex);
        marks.remove(serial);
    }
    // "phase +ms" steps from the given start on the bench clock.
    QString describe(const QString &serial, qint64 fromMs)
    {
        QMutexLocker lock(&mutex);
        QStringList steps;
        for (const auto &step : marks.value(serial))
            steps << QStringLiteral("%1 +%2")
                         .arg(QLatin1String(lmc::StartTrace::phaseName(step.first)))
                         .arg(step.second - fromMs);
        return steps.join(QLatin1Char(' '));
    }
    // The time of the last start request, or -1.
    qint64 last(const QString &serial, lmc::StartPhase phase)
    {
        QMutexLocker lock(&mutex);
        const auto steps = marks.value(serial);
        for (int i = steps.size() - 1; i >= 0; --i) {
            if (steps.at(i).first == phase)
                return steps.at(i).second;
        }
        return -1;
    }

private:
    static qint64 steadyNow()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    const QElapsedTimer *clock;
    const qint64 offsetMs;
    QMutex mutex;
    QHash<QString, QVector<QPair<lmc::StartPhase, qint64>>> marks;
};

struct Outcomes
{
    int returns = 0;
    int castWithinGoal = 0;
    int slowRefused = 0;
    int slowFailed = 0;
    int slowOther = 0;
    qint64 worstReturnMs = 0;
    std::vector<qint64> returnMs;
    int rotations = 0;
    int rotationsKeptSession = 0;
    int noServer = 0;
    int noServerFailedAsExpected = 0;
    int noServerRecovered = 0;
    int noServerRecoveredWithinGoal = 0;
    int unseenReturns = 0; // back before a listing saw it gone
    int refuseReturns = 0; // returns after the phone refused reconnections for a while
    int refuseWithinGoal = 0;
    int retriedReturns = 0; // a start failed and was tried again
    int leftIdle = 0; // listed again and ticked, but not started
    int unprovokedEnds = 0; // sessions that ended with no fault on their phone
    int slowTraces = 0;
    QMap<QString, int> events;
};

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeStack(int)
{
    static const char head[] = "--- GUI thread stack ---\n";
    void *frames[64];
    const int count = backtrace(frames, 64);
    [[maybe_unused]] const ssize_t written = ::write(2, head, sizeof head - 1);
    backtrace_symbols_fd(frames, count, 2);
}

// With --trace-stalls MS: when the GUI thread has not run its 10 ms beat for MS, a watcher
// thread has it write its stack to stderr (once per stall, again at three times MS), so that a
// long lateness shows where the thread was.
class StallTracer
{
public:
    explicit StallTracer(int thresholdMs)
        : thresholdMs(thresholdMs)
        , gui(pthread_self())
    {
        void *warm[1];
        backtrace(warm, 1); // loads what backtrace needs before any signal
        std::signal(SIGUSR2, writeStack);
        beatMs.store(steadyMs());
        QObject::connect(&beat, &QTimer::timeout, [this] { beatMs.store(steadyMs()); });
        beat.start(StallMeter::kTickMs);
        watcher = std::thread([this] { watch(); });
    }
    ~StallTracer()
    {
        stopping.store(true);
        watcher.join();
    }

private:
    void watch()
    {
        qint64 lastBeat = -1;
        int dumps = 0;
        while (!stopping.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const qint64 beatAt = beatMs.load();
            if (beatAt != lastBeat) {
                lastBeat = beatAt;
                dumps = 0;
                continue;
            }
            const qint64 late = steadyMs() - beatAt;
            if ((dumps == 0 && late >= thresholdMs) || (dumps == 1 && late >= 3 * thresholdMs)) {
                ++dumps;
                std::fprintf(stderr, "--- GUI thread late by %lld ms ---\n",
                             static_cast<long long>(late));
                pthread_kill(gui, SIGUSR2);
            }
        }
    }

    const int thresholdMs;
    pthread_t gui;
    QTimer beat;
    std::atomic<qint64> beatMs {0};
    std::atomic<bool> stopping {false};
    std::thread watcher;
};

// With --slow-turns MS: every event the GUI thread takes longer than MS to dispatch is written
// to stderr with its type, its receiver and the receiver's parent, so that the lateness can be
// put on the work that caused it.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    void setSlowTurnMs(int ms)
    {
        slowTurnMs = ms;
        sinceStart.start();
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (slowTurnMs <= 0 || depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++depth;
        QElapsedTimer took;
        took.start();
        const int type = event->type();
        const QByteArray what = describe(receiver);
        const bool result = QApplication::notify(receiver, event);
        --depth;
        const qint64 ms = took.elapsed();
        if (ms >= slowTurnMs)
            std::fprintf(stderr, "slow turn at %.1f s, %lld ms: event %d to %s\n",
                         double(sinceStart.elapsed()) / 1000.0, static_cast<long long>(ms), type,
                         what.constData());
        return result;
    }

private:
    static QByteArray describe(QObject *object)
    {
        QByteArray text;
        for (int level = 0; object && level < 3; ++level, object = object->parent()) {
            if (level > 0)
                text += " in ";
            text += object->metaObject()->className();
            if (!object->objectName().isEmpty())
                text += '(' + object->objectName().toUtf8() + ')';
        }
        return text;
    }

    int slowTurnMs = 0;
    int depth = 0;
    QElapsedTimer sinceStart;
};

// The program's debug lines are off by default; warnings stay.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    TimedApplication app(argc, argv);
    initVantuResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Phones dropping and returning for minutes."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("minutes"), QStringLiteral("Minutes of churn (default 10)."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("phones"), QStringLiteral("Fake phones (default 100)."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the churn (default 1)."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("trace-stalls"),
                      QStringLiteral("Write the GUI thread's stack when it is this late (ms)."),
                      QStringLiteral("ms")});
    parser.addOption({QStringLiteral("slow-turns"),
                      QStringLiteral("Write every GUI event that takes this long (ms)."),
                      QStringLiteral("ms")});
    parser.addOption({QStringLiteral("malloc-stats"),
                      QStringLiteral("Write the allocator's figures to stderr once a minute.")});
    parser.addOption({QStringLiteral("no-trim"),
                      QStringLiteral("Keep the allocator's free memory: the session manager does "
                                     "not give it back after released sessions, as the program "
                                     "does.")});
    parser.process(app);
    const auto intOption = [&](const char *name, int fallback, int low, int high) {
        if (!parser.isSet(QLatin1String(name)))
            return fallback;
        bool ok = false;
        const int value = parser.value(QLatin1String(name)).toInt(&ok);
        if (!ok || value < low || value > high) {
            std::fprintf(stderr, "bench_soak: --%s takes %d to %d\n", name, low, high);
            std::exit(2);
        }
        return value;
    };
    const int minutes = intOption("minutes", kDefaultMinutes, 1, kMaxMinutes);
    const int phoneCount = intOption("phones", kDefaultPhones, 1, kMaxPhones);
    const int seed = intOption("seed", 1, 0, 1 << 30);
    const int warmUpMinutes = std::min(kWarmUpMinutes, minutes / 2);
    const int traceStallsMs = intOption("trace-stalls", 0, 0, kMaxTraceMs);
    std::unique_ptr<StallTracer> tracer;
    if (traceStallsMs > 0)
        tracer = std::make_unique<StallTracer>(traceStallsMs);
    app.setSlowTurnMs(intOption("slow-turns", 0, 0, kMaxTraceMs));
    const bool trim = !parser.isSet(QStringLiteral("no-trim"));
    const bool mallocStats = parser.isSet(QStringLiteral("malloc-stats"));
    std::printf("soak: %d phones, %d minutes, seed %d, warm-up %d minutes, %s\n", phoneCount,
                minutes, seed, warmUpMinutes,
                trim ? "freed memory given back" : "freed memory kept (--no-trim)");

    SoakSettings settings;
    lmc::installSettingsStore(&settings);
    QTemporaryDir scratch;
    const QString serverFile = scratch.filePath(QStringLiteral("scrcpy-server"));
    FakePhoneFleet::writeStandInServer(serverFile);

    FakePhoneFleet fleet;
    QStringList specs;
    for (int i = 0; i < phoneCount; ++i)
        specs << QStringLiteral("screen=%1,serialno=SOAK%2")
                     .arg(QLatin1String(kPhoneScreen))
                     .arg(i, 4, 10, QLatin1Char('0'));
    FakePhoneFleet::Options fleetOptions;
    fleetOptions.readyTimeoutMs = kStartTimeoutMs;
    if (!fleet.start(specs, fleetOptions)) {
        std::fprintf(stderr, "bench_soak: %s\n", qPrintable(fleet.errorString()));
        return 1;
    }
    std::vector<Phone> phones(static_cast<size_t>(phoneCount));
    QHash<QString, int> indexOf;
    for (int i = 0; i < phoneCount; ++i) {
        phones[size_t(i)].serial = fleet.serial(i);
        phones[size_t(i)].serialReal = QStringLiteral("SOAK%1").arg(i, 4, 10, QLatin1Char('0'));
        phones[size_t(i)].group = QStringLiteral("G%1").arg(i % kGroups);
        indexOf.insert(fleet.serial(i), i);
    }
    QThread churnThread;
    ChurnWorker churn(&fleet);
    churn.moveToThread(&churnThread);
    churnThread.start();

    // The program's objects, wired as the main window wires them.
    lmc::IDeviceManage *sessions = lmc::IDeviceManage::instance();
    // The instance is the program's manager.
    if (!trim)
        static_cast<lmc::DeviceManage *>(sessions)->freedMemory().setTrimFunction({});
    DeviceList list(scratch.filePath(QStringLiteral("dlist.db")));
    list.load();
    RosterFlags flags;
    DeviceDiscovery discovery(&list, &flags, sessions);
    DevicePoller poller;
    AdbDeviceTracker tracker;
    QObject::connect(&poller, &DevicePoller::deviceListText, &discovery,
                     &DeviceDiscovery::onDeviceListText);
    tracker.setDevicesChangedCallback(
        [&poller] { poller.scheduleDevicePoll(DevicePoller::trackerPollDelayMs); });
    tracker.setLogCallback(
        [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });

    QElapsedTimer clock;
    clock.start();
    Outcomes outcomes;
    bool churning = false;
    StartLog startLog(&clock);
    lmc::StartTrace::setSink(
        [&startLog](const QString &serial, lmc::StartPhase phase, qint64 steadyMs) {
            startLog.mark(serial, phase, steadyMs);
        });
    GroupController group(sessions);
    std::unique_ptr<CastingControl> casting;
    DeviceWall wall(
        sessions, &list, &group,
        [&](const QString &serial) {
            casting->connectDevice(serial);
            const auto it = indexOf.constFind(serial);
            if (it != indexOf.constEnd())
                ++phones[size_t(it.value())].starts;
            // Refused by the session manager: casting put the phone back at once.
            if (it != indexOf.constEnd() && list.linkStatus(serial) != LinkConnecting
                && sessions->device(serial).isNull())
                phones[size_t(it.value())].refusedStart = true;
        },
        [&flags] { flags.requestReload(); });
    CastingWallAdapter adapter(&wall, &group);
    casting = std::make_unique<CastingControl>(&list, &flags, &adapter, sessions);
    CastSettings castSettings;
    castSettings.localServerFilePath = serverFile;
    casting->setSettingsReader([castSettings] { return castSettings; });
    casting->setAutoStartReader([] { return true; });
    casting->followListing(&discovery);
    QObject::connect(sessions, &lmc::IDeviceManage::deviceConnected, casting.get(),
                     &CastingControl::onDeviceConnected);
    QObject::connect(sessions, &lmc::IDeviceManage::deviceDisconnected, casting.get(),
                     &CastingControl::onDeviceDisconnected);

    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *canvas = new QWidget;
    auto *layout = new FlowLayout(canvas, 0, 2, 2);
    area->setWidget(canvas);
    row->addWidget(area);
    window.resize(kWindowWidth, kWindowHeight);
    WallCanvas wallCanvas(&wall, &group.cards(), area, canvas, layout, sessions, kCardSize,
                          &window);
    adapter.setCanvas(&wallCanvas);
    wallCanvas.installViewportWatcher();
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, &wallCanvas,
                     &WallCanvas::scheduleCanvasLayout);
    QObject::connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, &wallCanvas,
                     &WallCanvas::scheduleCanvasLayout);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kExposeTimeoutMs)) {
        std::fprintf(stderr, "bench_soak: the window was not shown (run it under X)\n");
        return 1;
    }

    // The main window's UI tick: the roster's reload flag rebuilds the wall.
    QTimer uiTick;
    QObject::connect(&uiTick, &QTimer::timeout, [&] {
        if (flags.takeReloadRequest()) {
            wall.syncCanvasModel();
            wallCanvas.scheduleCanvasLayout();
        }
    });
    uiTick.start(kUiTickMs);

    // The user ticks every phone that comes online.
    QStringList toTick;
    QObject::connect(&discovery, &DeviceDiscovery::linkStateChanged,
                     [&](const QString &serial, int from, int to) {
                         const auto it = indexOf.constFind(serial);
                         if (it == indexOf.constEnd())
                             return;
                         Phone &phone = phones[size_t(it.value())];
                         if (to == LinkOffline && phone.awaitingReturn && phone.offlineMs < 0)
                             phone.offlineMs = clock.elapsed();
                         if (to != LinkOnline || from != LinkOffline)
                             return;
                         if (phone.awaitingReturn && phone.backOnlineMs < 0)
                             phone.backOnlineMs = clock.elapsed();
                         if (toTick.isEmpty())
                             QTimer::singleShot(0, casting.get(), [&] {
                                 const QStringList serials = toTick;
                                 toTick.clear();
                                 for (const QString &ticked : serials) {
                                     Phone &back = phones[size_t(indexOf.value(ticked))];
                                     if (back.awaitingReturn && back.queuedMs < 0)
                                         back.queuedMs = clock.elapsed();
                                 }
                                 casting->onSidebarChecksChanged(serials, true);
                             });
                         toTick << serial;
                     });
    QObject::connect(
        sessions, &lmc::IDeviceManage::deviceConnected, [&](bool success, const QString &serial) {
            const auto it = indexOf.constFind(serial);
            if (it == indexOf.constEnd())
                return;
            Phone &phone = phones[size_t(it.value())];
            const qint64 now = clock.elapsed();
            if (!success) {
                phone.failedConnect = true;
                return;
            }
            if (phone.event == Event::NoServer && phone.reconnectAskedMs >= 0) {
                ++outcomes.noServerRecovered;
                if (now - phone.reconnectAskedMs <= kCastAgainGoalMs)
                    ++outcomes.noServerRecoveredWithinGoal;
                phone.event = Event::None;
                return;
            }
            if (!phone.awaitingReturn || phone.backOnlineMs < 0)
                return;
            const qint64 took = now - phone.backOnlineMs;
            if (took > kCastAgainGoalMs && outcomes.slowTraces < kMaxSlowTraces) {
                ++outcomes.slowTraces;
                const auto at = [&](qint64 ms) {
                    return ms < 0 ? QStringLiteral("-") : QString::number(ms - phone.backOnlineMs);
                };
                std::printf("slow return: %s (%s) %lld ms; fault %s, session end %s, "
                            "offline %s, queued %s, %d starts; %s\n",
                            qPrintable(serial), eventName(phone.event),
                            static_cast<long long>(took), qPrintable(at(phone.eventMs)),
                            qPrintable(at(phone.sessionEndMs)), qPrintable(at(phone.offlineMs)),
                            qPrintable(at(phone.queuedMs)), phone.starts,
                            qPrintable(startLog.describe(serial, phone.backOnlineMs)));
            }
            ++outcomes.returns;
            if (phone.event == Event::Refuse) {
                ++outcomes.refuseReturns;
                outcomes.refuseWithinGoal += took <= kCastAgainGoalMs ? 1 : 0;
            }
            outcomes.retriedReturns += phone.failedConnect ? 1 : 0;
            outcomes.returnMs.push_back(took);
            outcomes.worstReturnMs = std::max(outcomes.worstReturnMs, took);
            if (took <= kCastAgainGoalMs)
                ++outcomes.castWithinGoal;
            else if (phone.refusedStart)
                ++outcomes.slowRefused;
            else if (phone.failedConnect)
                ++outcomes.slowFailed;
            else
                ++outcomes.slowOther;
            phone.awaitingReturn = false;
            phone.event = Event::None;
        });
    QObject::connect(sessions, &lmc::IDeviceManage::deviceDisconnected, [&](const QString &serial) {
        const auto it = indexOf.constFind(serial);
        if (it == indexOf.constEnd())
            return;
        Phone &phone = phones[size_t(it.value())];
        if (phone.event == Event::Rotate)
            phone.sessionEnded = true;
        if (phone.awaitingReturn && phone.sessionEndMs < 0)
            phone.sessionEndMs = clock.elapsed();
        // No fault of the churn: the session ended by itself, and its card waits for a click.
        if (phone.event == Event::None && churning) {
            ++outcomes.unprovokedEnds;
            std::printf("session ended without a fault: %s at %.1f s\n", qPrintable(serial),
                        double(clock.elapsed()) / 1e3);
        }
    });

    QTimer periodic;
    QObject::connect(&periodic, &QTimer::timeout, &poller, &DevicePoller::pollAdbDevices);
    periodic.start(DevicePoller::periodicPollIntervalMs);
    tracker.start();

    const auto castingCount = [&] {
        int count = 0;
        for (const DeviceRecord &record : list.snapshot())
            count += record.linkStatus == LinkCasting ? 1 : 0;
        return count;
    };
    if (!QTest::qWaitFor([&] { return castingCount() == phoneCount; }, kStartTimeoutMs)) {
        std::fprintf(stderr, "bench_soak: only %d of %d phones cast\n", castingCount(), phoneCount);
        return 1;
    }
    std::printf("all %d phones casting after %.1f s\n", phoneCount, double(clock.elapsed()) / 1e3);
    // Groups, as a user sorts the rack.
    for (int g = 0; g < kGroups; ++g) {
        QStringList members;
        for (const Phone &phone : phones) {
            if (phone.group == QStringLiteral("G%1").arg(g))
                members << phone.serial;
        }
        QString error;
        bool saved = false;
        if (!members.isEmpty()
            && !list.moveToGroup(members, QStringLiteral("G%1").arg(g), &error, &saved))
            std::fprintf(stderr, "bench_soak: grouping failed: %s\n", qPrintable(error));
    }

    // The churn.
    QRandomGenerator random(static_cast<quint32>(seed));
    const auto between = [&random](int low, int high) {
        return low + int(random.bounded(high - low + 1));
    };
    QTimer churnTimer;
    churnTimer.setSingleShot(true);
    const auto startEvent = [&](int index, Event event) {
        Phone &phone = phones[size_t(index)];
        const qint64 now = clock.elapsed();
        phone.event = event;
        phone.faultCleared = false;
        phone.backOnlineMs = -1;
        phone.refusedStart = false;
        phone.failedConnect = false;
        phone.sessionEnded = false;
        phone.reconnectAskedMs = -1;
        phone.lastConnectTryMs = 0;
        phone.idleSinceMs = -1;
        phone.triedDuringFault = false;
        phone.eventMs = now;
        phone.sessionEndMs = -1;
        phone.offlineMs = -1;
        phone.queuedMs = -1;
        phone.starts = 0;
        startLog.clear(phone.serial);
        outcomes.events[QLatin1String(eventName(event))] += 1;
        switch (event) {
        case Event::Drop:
            phone.awaitingReturn = true;
            phone.faultEndMs = now;
            churn.trigger(index, FakePhoneAction::Disconnect, QStringLiteral("0"));
            break;
        case Event::Refuse: {
            const int refuseMs = between(kRefuseMinMs, kRefuseMaxMs);
            phone.awaitingReturn = true;
            phone.faultEndMs = now + refuseMs;
            churn.trigger(index, FakePhoneAction::Disconnect, QString::number(refuseMs));
            break;
        }
        case Event::AdbDisconnect:
            phone.awaitingReturn = true;
            phone.faultEndMs = now + between(kAdbReconnectMinMs, kAdbReconnectMaxMs);
            churn.adb({QStringLiteral("disconnect"), phone.serial});
            break;
        case Event::Rotate:
            phone.faultEndMs = now + between(kRotateMinMs, kRotateMaxMs);
            ++outcomes.rotations;
            churn.fault(index, FakePhoneFault::Rotated, QStringLiteral("1"));
            break;
        case Event::NoServer:
            phone.faultEndMs = now + kNoServerMs;
            ++outcomes.noServer;
            churn.fault(index, FakePhoneFault::NeverConnect, QStringLiteral("1"));
            churn.trigger(index, FakePhoneAction::Disconnect, QStringLiteral("0"));
            break;
        case Event::None:
            break;
        }
    };
    QObject::connect(&churnTimer, &QTimer::timeout, [&] {
        if (!churning)
            return;
        QVector<int> free;
        for (int i = 0; i < phoneCount; ++i) {
            if (phones[size_t(i)].event == Event::None
                && list.linkStatus(phones[size_t(i)].serial) == LinkCasting)
                free << i;
        }
        const int count = std::min(int(free.size()), between(1, kChurnMaxPhones));
        for (int n = 0; n < count; ++n) {
            const int pick = int(random.bounded(quint32(free.size())));
            const int index = free.takeAt(pick);
            const int roll = int(random.bounded(100u));
            const Event event = roll < 30 ? Event::Drop
                : roll < 50               ? Event::Refuse
                : roll < 70               ? Event::AdbDisconnect
                : roll < 85               ? Event::Rotate
                                          : Event::NoServer;
            startEvent(index, event);
        }
        churnTimer.start(between(kChurnMinGapMs, kChurnMaxGapMs));
    });

    // Faults end; phones still away are connected again; lost cards are clicked.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        for (int i = 0; i < phoneCount; ++i) {
            Phone &phone = phones[size_t(i)];
            if (phone.event == Event::None)
                continue;
            const int link = list.linkStatus(phone.serial);
            const bool idle = link == LinkOnline && sessions->device(phone.serial).isNull();
            if (!phone.faultCleared && now >= phone.faultEndMs) {
                phone.faultCleared = true;
                if (phone.event == Event::Rotate) {
                    churn.fault(i, FakePhoneFault::Rotated, QStringLiteral("0"));
                    if (!phone.sessionEnded)
                        ++outcomes.rotationsKeptSession;
                    phone.event = Event::None;
                    continue;
                }
                if (phone.event == Event::NoServer) {
                    churn.fault(i, FakePhoneFault::NeverConnect, QStringLiteral("0"));
                    if (phone.failedConnect)
                        ++outcomes.noServerFailedAsExpected;
                }
                if (phone.event == Event::AdbDisconnect) {
                    churn.adb({QStringLiteral("connect"), phone.serial});
                    phone.lastConnectTryMs = now;
                }
            }
            // The noserver phone during its fault: the user clicks its lost card, a cast that
            // cannot connect.
            if (phone.event == Event::NoServer && !phone.faultCleared) {
                if (!phone.triedDuringFault && idle) {
                    phone.triedDuringFault = true;
                    wall.queueCastStart(phone.serial);
                }
                continue;
            }
            if (!phone.faultCleared)
                continue;
            if (link == LinkOffline && now - phone.faultEndMs >= kReconnectGraceMs
                && now - phone.lastConnectTryMs >= kReconnectRetryMs) {
                churn.adb({QStringLiteral("connect"), phone.serial});
                phone.lastConnectTryMs = now;
            }
            // The noserver phone's card after the fault: the user asks it to reconnect.
            if (phone.event == Event::NoServer) {
                if (phone.reconnectAskedMs < 0 && link == LinkCasting) {
                    phone.event = Event::None; // its cast never needed the server
                } else if (phone.reconnectAskedMs < 0 && idle) {
                    phone.reconnectAskedMs = now;
                    wall.queueCastStart(phone.serial);
                }
                continue;
            }
            // Back before a listing saw it gone: still ticked, the program starts it again by
            // itself. Its return counts from its session's end.
            if (phone.awaitingReturn && idle && phone.backOnlineMs < 0) {
                ++outcomes.unseenReturns;
                phone.backOnlineMs = phone.sessionEndMs >= 0 ? phone.sessionEndMs : now;
            }
            // Listed (or back) and ticked, but not casting again within the goal: counted, then
            // the user clicks its card.
            if (phone.awaitingReturn && idle) {
                if (phone.idleSinceMs < 0) {
                    phone.idleSinceMs = now;
                } else if (now - phone.idleSinceMs >= kCastAgainGoalMs) {
                    ++outcomes.leftIdle;
                    std::printf("left idle: %s (%s) listed and ticked, not casting for %d ms; %s\n",
                                qPrintable(phone.serial), eventName(phone.event), kCastAgainGoalMs,
                                qPrintable(startLog.describe(phone.serial, phone.backOnlineMs)));
                    phone.idleSinceMs = -1;
                    wall.queueCastStart(phone.serial);
                }
            } else {
                phone.idleSinceMs = -1;
            }
        }
    });
    watch.start(kWatchIntervalMs);

    // The per-minute rows.
    StallMeter stall;
    stall.start();
    qint64 stallWorst = 0;
    std::vector<double> sampleMinute, sampleRss, sampleHeap, sampleFds, sampleThreads, sampleAdb;
    std::printf("%6s %8s %8s %5s %7s %8s %5s %4s %7s %7s %6s %7s\n", "minute", "rss_mb", "heap_mb",
                "fds", "threads", "sessions", "cards", "adb", "late_ms", "casting", "online",
                "offline");
    const auto printRow = [&](int minute) {
        int online = 0, offline = 0, cast = 0;
        for (const DeviceRecord &record : list.snapshot()) {
            cast += record.linkStatus == LinkCasting ? 1 : 0;
            online += record.linkStatus == LinkOnline ? 1 : 0;
            offline += record.linkStatus == LinkOffline ? 1 : 0;
        }
        const double rssMb = double(residentKb()) / 1024.0;
        const double heapMb = heapInUseMb();
        const int fds = entriesOf(QStringLiteral("/proc/self/fd"));
        const int threads = entriesOf(QStringLiteral("/proc/self/task"));
        const int adb = adbChildren([&churn](qint64 pid) { return churn.spawnedHere(pid); });
        const qint64 late = stall.maxStallMs();
        stall.reset();
        if (minute > 0)
            stallWorst = std::max(stallWorst, late);
        std::printf("%6d %8.1f %8.1f %5d %7d %8d %5d %4d %7lld %7d %6d %7d\n", minute, rssMb,
                    heapMb, fds, threads, int(sessions->devices().size()), group.cards().size(),
                    adb, static_cast<long long>(late), cast, online, offline);
        std::fflush(stdout);
        if (mallocStats) {
            const struct mallinfo2 info = mallinfo2();
            const auto mb = [](size_t bytes) { return double(bytes) / (1024.0 * 1024.0); };
            std::fprintf(stderr,
                         "malloc minute %d: arenas %.1f MB (free in them %.1f, at their tops "
                         "%.1f), mapped chunks %.1f MB in %zu, in use %.1f MB\n",
                         minute, mb(info.arena), mb(info.fordblks), mb(info.keepcost),
                         mb(info.hblkhd), info.hblks, mb(info.uordblks + info.hblkhd));
        }
        if (minute >= warmUpMinutes) {
            sampleMinute.push_back(minute);
            sampleRss.push_back(rssMb);
            sampleHeap.push_back(heapMb);
            sampleFds.push_back(fds);
            sampleThreads.push_back(threads);
            sampleAdb.push_back(adb);
        }
    };
    printRow(0);
    int minute = 0;
    QTimer sampler;
    QEventLoop loop;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        printRow(++minute);
        if (minute >= minutes)
            loop.quit();
    });
    sampler.start(kSampleIntervalMs);
    churning = true;
    churnTimer.start(between(kChurnMinGapMs, kChurnMaxGapMs));
    loop.exec();
    churning = false;
    churnTimer.stop();
    sampler.stop();

    // Settle: every fault ends, every phone should be casting again.
    const qint64 settleStart = clock.elapsed();
    for (Phone &phone : phones)
        phone.faultEndMs = std::min(phone.faultEndMs, settleStart);
    const bool settled =
        QTest::qWaitFor([&] { return castingCount() == phoneCount; }, kSettleTimeoutMs);
    Q_UNUSED(settled) // the phones not casting are listed below
    QStringList notCasting;
    for (const DeviceRecord &record : list.snapshot()) {
        if (record.linkStatus != LinkCasting)
            notCasting << QStringLiteral("%1(link %2, %3)")
                              .arg(record.serial)
                              .arg(record.linkStatus)
                              .arg(QLatin1String(
                                  eventName(phones[size_t(indexOf.value(record.serial))].event)));
    }
    int stillAway = 0;
    for (const Phone &phone : phones)
        stillAway += phone.awaitingReturn ? 1 : 0;

    // The shutdown's steps.
    watch.stop();
    wall.setClosing(true);
    sessions->beginShutdown(kSessionShutdownMs);
    const bool shutDown =
        QTest::qWaitFor([&] { return sessions->isShutdownFinished(); }, kShutdownTimeoutMs);
    flags.setClosing();
    tracker.stop();
    periodic.stop();
    list.saveIfPending();
    DeviceList stored(list.path());
    stored.load();
    int intact = 0;
    QStringList damaged;
    for (const Phone &phone : phones) {
        QMutexLocker locker(&stored.mutex());
        const DeviceRecord &record = stored.record(phone.serial);
        const QString port = phone.serial.mid(phone.serial.lastIndexOf(QLatin1Char(':')) + 1);
        if (record.serial == phone.serial && record.serialReal == phone.serialReal
            && record.groupname == QStringList {phone.group} && record.isWiFi
            && record.ip == QLatin1String("127.0.0.1") && record.port == port)
            ++intact;
        else
            damaged << phone.serial;
    }

    const auto per10 = [&](const std::vector<double> &values) {
        return slope(sampleMinute, values) * 10.0;
    };
    const double rssMean = sampleRss.empty()
        ? 0
        : std::accumulate(sampleRss.begin(), sampleRss.end(), 0.0) / double(sampleRss.size());
    std::sort(outcomes.returnMs.begin(), outcomes.returnMs.end());
    const auto percentile = [&](double p) -> qint64 {
        if (outcomes.returnMs.empty())
            return -1;
        return outcomes.returnMs[std::min(outcomes.returnMs.size() - 1,
                                          size_t(p * double(outcomes.returnMs.size())))];
    };
    QStringList eventCounts;
    for (auto it = outcomes.events.cbegin(); it != outcomes.events.cend(); ++it)
        eventCounts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    std::printf("events: %s\n", qPrintable(eventCounts.join(QStringLiteral(", "))));
    std::printf("growth per 10 min after minute %d: rss %+.1f MB (%+.2f%%), heap in use %+.1f MB, "
                "fds %+.1f, threads %+.1f, adb children %+.1f\n",
                warmUpMinutes, per10(sampleRss),
                rssMean > 0 ? per10(sampleRss) * 100.0 / rssMean : 0.0, per10(sampleHeap),
                per10(sampleFds), per10(sampleThreads), per10(sampleAdb));
    std::printf(
        "returns: %d cast again, %d within %d ms of being listed (p50 %lld ms, p95 %lld ms, "
        "worst %lld ms); slower: %d after a refused start, %d after a failed connect, %d "
        "other; %d still away at the end\n",
        outcomes.returns, outcomes.castWithinGoal, kCastAgainGoalMs,
        static_cast<long long>(percentile(0.5)), static_cast<long long>(percentile(0.95)),
        static_cast<long long>(outcomes.worstReturnMs), outcomes.slowRefused, outcomes.slowFailed,
        outcomes.slowOther, stillAway);
    std::printf("returns before a listing saw the phone gone (counted from the session's end): %d; "
                "listed and ticked but idle for %d ms, so clicked: %d\n",
                outcomes.unseenReturns, kCastAgainGoalMs, outcomes.leftIdle);
    std::printf("refusal windows counted apart: %d returns after the phone refused reconnections "
                "(%d within %d ms); slow returns after a start refused by the session manager: %d; "
                "with a failed start tried again: %d\n",
                outcomes.refuseReturns, outcomes.refuseWithinGoal, kCastAgainGoalMs,
                outcomes.slowRefused, outcomes.retriedReturns);
    std::printf("sessions that ended with no fault on their phone: %d\n", outcomes.unprovokedEnds);
    std::printf("rotations: %d, %d kept their session; screen server never connecting: %d, %d "
                "failed as expected, %d cast again on reconnect (%d within %d ms)\n",
                outcomes.rotations, outcomes.rotationsKeptSession, outcomes.noServer,
                outcomes.noServerFailedAsExpected, outcomes.noServerRecovered,
                outcomes.noServerRecoveredWithinGoal, kCastAgainGoalMs);
    std::printf("not casting after %lld s of settling: %d%s%s\n",
                static_cast<long long>((clock.elapsed() - settleStart) / 1000),
                int(notCasting.size()), notCasting.isEmpty() ? "" : " ",
                qPrintable(notCasting.join(QLatin1Char(' '))));
    std::printf("gui lateness: worst minute %lld ms\n", static_cast<long long>(stallWorst));
    std::printf("shutdown %s; dlist.db records intact: %d/%d%s%s\n",
                shutDown ? "finished" : "did not finish", intact, phoneCount,
                damaged.isEmpty() ? "" : " damaged: ", qPrintable(damaged.join(QLatin1Char(' '))));
    std::fflush(stdout);
    churnThread.quit();
    churnThread.wait();
    lmc::StartTrace::setSink({});
    lmc::installSettingsStore(nullptr);
    return intact == phoneCount && shutDown ? 0 : 1;
}
