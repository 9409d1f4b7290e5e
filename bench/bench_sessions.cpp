// Many phones through the session manager, started through the cast start queue while the GUI
// thread's largest stall is measured; then every session delivers frames to an observer at the
// wall card's 100 ms interval while the GUI thread's largest stall and the process's CPU time
// are measured; the CPU time per phone is set beside the cost of decoding the same stream
// alone, measured in the same run. Then one phone is opened in the device window beside the
// wall (33 ms) and its frame rate measured, and one more session is released while its server's
// worker still waits for a slow tunnel, and the GUI thread's largest stall of that release is
// measured.
// The fake phones send their process's shared pre-encoded
// loop; their own CPU time and the rate they really sent are reported beside.
//
// With --latency, the phones encode live and every picture carries its send time: observers
// at the device window's 33 ms interval read it back, and the last line gives the 95th
// percentile from sending to the observer.
//
// Fake phones need a network namespace of their own:
//   tests/support/netns-run.sh build/bin/bench_sessions 32
//   tests/support/netns-run.sh build/bin/bench_sessions --latency 8
#include "core/server/starttrace.h"
#include "core/session/devicemanage.h"
#include "core/session/deviceobserver.h"
#include "core/session/threadreaper.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/fakephone/pattern/framepattern.h"
#include "tests/fakephone/streamclient.h"
#include "tools/probe/stallmeter.h"
#include "wall/caststartqueue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

constexpr int kDefaultPhones = 32;
constexpr int kDefaultLatencyPhones = 8;
constexpr int kWindowIntervalMs = lmc::DeviceObserver::kDefaultFrameIntervalMs;
constexpr int kMaxLatencySamples = 1000000;
constexpr int kMaxPhones = 512;
constexpr int kCardIntervalMs = 100;
constexpr int kWindowMeasureMs = 5000;
constexpr int kWarmUpMs = 2000;
// The first pictures wait until the phones' shared loops are encoded.
constexpr int kFirstFrameTimeoutMs = 30000;
constexpr int kMeasureMs = 10000;
constexpr int kCaptureFrames = 150;
constexpr int kDecodeRepeats = 4;
constexpr int kDefaultStreamFps = 30;
constexpr int kMaxStreamFps = 60;
// The phones' rate: the sessions' frame-rate cap, 30 unless --max-fps sets another.
int streamFps = kDefaultStreamFps;
constexpr int kConnectTimeoutMs = 120000;
const QSize kVideo(720, 1280);
// How long the released session's phone holds its answer to the reverse tunnel, and the
// release's goal.
constexpr int kSlowTunnelSeconds = 3;
constexpr int kReleaseStallGoalMs = 50;
// The GUI thread's longest stall while the phones start.
constexpr int kStartStallGoalMs = 50;
constexpr int kReleaseWatchMs = 500;

// Lifts the soft limit of open descriptors to the hard one, for this process and the processes
// it starts (the adb server and the phones).
void raiseDescriptorLimit()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// When each phone passed each milestone of its start, from the sessions' start trace; the
// queue's own request time is noted by the benchmark.
class StartPhases
{
public:
    static constexpr int kPhases = int(lmc::StartPhase::Failed) + 1;
    static constexpr int kQueued = kPhases; // index of the benchmark's own mark
    using Marks = std::array<qint64, kPhases + 1>;

    void install()
    {
        lmc::StartTrace::setSink([this](const QString &serial, lmc::StartPhase phase, qint64 ms) {
            note(serial, int(phase), ms);
        });
    }
    void uninstall() { lmc::StartTrace::setSink({}); }
    ~StartPhases() { uninstall(); }
    void queued(const QString &serial)
    {
        note(serial, kQueued,
             std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count());
    }

    // One line per step: how long the phones spent in it (median, 95th percentile, largest)
    // and when the last phone left it, counted from the first request.
    void report(QTextStream &out) const
    {
        struct Step
        {
            const char *name;
            int from;
            int to;
        };
        using P = lmc::StartPhase;
        const Step steps[] = {
            {"queue wait", kQueued, int(P::Requested)},
            {"permit wait", int(P::Requested), int(P::Permitted)},
            {"push", int(P::Permitted), int(P::Pushed)},
            {"tunnel", int(P::Pushed), int(P::Tunnelled)},
            {"launch", int(P::Tunnelled), int(P::Launched)},
            {"accept", int(P::Launched), int(P::Accepted)},
            {"header", int(P::Accepted), int(P::HeaderRead)},
            {"control socket", int(P::HeaderRead), int(P::Started)},
            {"report to GUI", int(P::Started), int(P::Reported)},
            {"first frame", int(P::Reported), int(P::FirstFrame)},
        };
        QMutexLocker lock(&mutex);
        qint64 origin = std::numeric_limits<qint64>::max();
        int failures = 0;
        for (const Marks &m : byPhone) {
            if (m[kQueued] > 0)
                origin = std::min(origin, m[kQueued]);
            failures += m[int(P::Failed)] > 0 ? 1 : 0;
        }
        out << "start phases over " << byPhone.size() << " phones (" << failures
            << " failed starts): median / p95 / max ms in the step, last phone out at ms\n";
        for (const Step &step : steps) {
            std::vector<qint64> spent;
            qint64 lastOut = 0;
            for (const Marks &m : byPhone) {
                if (m[step.from] > 0 && m[step.to] > 0) {
                    spent.push_back(m[step.to] - m[step.from]);
                    lastOut = std::max(lastOut, m[step.to] - origin);
                }
            }
            std::sort(spent.begin(), spent.end());
            out << "  " << QString::fromLatin1(step.name).leftJustified(15) << " "
                << percentileOf(spent, 0.5) << " / " << percentileOf(spent, 0.95) << " / "
                << (spent.empty() ? -1 : spent.back()) << "   out at " << lastOut << "\n";
        }
        out.flush();
    }

private:
    static qint64 percentileOf(const std::vector<qint64> &sorted, double share)
    {
        if (sorted.empty())
            return -1;
        return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
    }
    void note(const QString &serial, int index, qint64 ms)
    {
        QMutexLocker lock(&mutex);
        Marks &m = byPhone[serial];
        // The first time counts (an automatic restart passes the steps again).
        if (m[index] == 0)
            m[index] = ms;
    }

    mutable QMutex mutex;
    QHash<QString, Marks> byPhone;
};

// CPU seconds used so far by the process's threads, summed by thread name.
QMap<QString, double> cpuByThreadName()
{
    QMap<QString, double> sums;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(stat.readAll());
        const int open = text.indexOf(QLatin1Char('('));
        const int close = text.lastIndexOf(QLatin1Char(')'));
        const QString name = text.mid(open + 1, close - open - 1);
        const QStringList fields = text.mid(close + 2).split(QLatin1Char(' '));
        // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
        sums[name] += (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
    }
    return sums;
}

// CPU seconds used so far by another process; negative when it cannot be read.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromUtf8(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble())
        / double(sysconf(_SC_CLK_TCK));
}

// What a /proc link names ("net:[4026531840]"); empty when unreadable.
QByteArray linkText(const QString &path)
{
    char target[256] = {0};
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, int(length)) : QByteArray();
}

// The adb server of this network namespace; other namespaces may run their own.
qint64 adbServerPid()
{
    const QByteArray ownNamespace = linkText(QStringLiteral("/proc/self/ns/net"));
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (linkText(QStringLiteral("/proc/%1/ns/net").arg(pid)) != ownNamespace
            || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> words = cmdline.readAll().split('\0');
        if (words.value(0).endsWith("adb") && words.contains("fork-server"))
            return pid.toLongLong();
    }
    return 0;
}

double cpuSeconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class CountingObserver : public lmc::DeviceObserver
{
public:
    explicit CountingObserver(int intervalMs = kCardIntervalMs)
        : intervalMs(intervalMs)
    { }
    bool acceptsFrames() const override { return true; }
    int frameIntervalMs() const override { return intervalMs; }
    void frameArrived(int, int, uint8_t *dataY, uint8_t *, uint8_t *, int, int, int) override
    {
        ++frames;
        // A view reads the picture; touch it so the delivery is not free.
        checksum += dataY ? dataY[0] : 0;
    }
    const int intervalMs;
    int frames = 0;
    unsigned checksum = 0;
};

// Reads the send time from every picture and keeps the delay until it arrived here.
class LatencyObserver : public lmc::DeviceObserver
{
public:
    bool acceptsFrames() const override { return true; }
    int frameIntervalMs() const override { return kWindowIntervalMs; }
    void frameArrived(int width, int height, uint8_t *dataY, uint8_t *, uint8_t *, int linesizeY,
                      int, int) override
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        ++frames;
        fakephone::FramePatternCode code;
        if (!fakephone::FramePattern::read(dataY, linesizeY, width, height, &code)
            || code.loopFrames != 0) {
            ++unreadable;
            return;
        }
        if (measuring && latenciesMs.size() < kMaxLatencySamples)
            latenciesMs.push_back(now - code.sendTimeMs);
    }
    bool measuring = false;
    int frames = 0;
    std::vector<qint64> latenciesMs;
    int unreadable = 0;
};

// Waits until every observer has had a picture: a phone's first launch waits for its shared
// loop to be encoded.
template<typename Observer>
bool waitForFirstFrames(const std::vector<std::unique_ptr<Observer>> &observers, QTextStream &out)
{
    QElapsedTimer waited;
    waited.start();
    const bool all = QTest::qWaitFor(
        [&] {
            return std::all_of(observers.begin(), observers.end(),
                               [](const std::unique_ptr<Observer> &o) { return o->frames > 0; });
        },
        kFirstFrameTimeoutMs);
    if (all)
        out << "first frame on every card " << waited.elapsed() << " ms after connecting\n";
    else
        out << "not every card had a frame after " << kFirstFrameTimeoutMs << " ms\n";
    out.flush();
    return all;
}

// The value below which the given share of the sorted samples lies.
qint64 percentile(const std::vector<qint64> &sorted, double share)
{
    if (sorted.empty())
        return -1;
    const size_t index = std::min(sorted.size() - 1, size_t(share * double(sorted.size())));
    return sorted[index];
}

// Decodes the captured packets on the calling thread and returns the CPU seconds per decoded
// frame. Unpaced, the sample is decoded kDecodeRepeats times as fast as possible. Paced, one
// frame is decoded every 1/streamFps s for durationMs, as a session's decoder meets them, so
// that it runs under the same load as the sessions.
double bareDecodeSecondsPerFrame(const QList<StreamClient::Packet> &packets, bool paced,
                                 int durationMs, int *framesOut)
{
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    context->thread_count = 1;
    if (avcodec_open2(context, codec, nullptr) < 0)
        return -1;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int frames = 0;
    QElapsedTimer wall;
    wall.start();
    const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (int repeat = 0; paced ? wall.elapsed() < durationMs : repeat < kDecodeRepeats; ++repeat) {
        QByteArray config;
        for (const StreamClient::Packet &captured : packets) {
            if (captured.config) {
                config = captured.data;
                continue;
            }
            if (paced) {
                const qint64 dueMs = qint64(frames) * 1000 / streamFps;
                if (dueMs >= durationMs)
                    break;
                if (dueMs > wall.elapsed())
                    std::this_thread::sleep_for(std::chrono::milliseconds(dueMs - wall.elapsed()));
            }
            const QByteArray data = config + captured.data;
            config.clear();
            av_new_packet(packet, data.size());
            memcpy(packet->data, data.constData(), size_t(data.size()));
            if (avcodec_send_packet(context, packet) == 0) {
                while (avcodec_receive_frame(context, frame) == 0)
                    ++frames;
            }
            av_packet_unref(packet);
        }
        avcodec_flush_buffers(context);
    }
    const double used = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    *framesOut = frames;
    return frames > 0 ? used / frames : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    // The sessions' own chatter would drown the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });

    bool latency = false;
    int phones = 0;
    const auto usage = [&] {
        out << "usage: bench_sessions [--latency] [--max-fps 1-" << kMaxStreamFps << "] [PHONES 1-"
            << kMaxPhones << "]\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool ok = false;
        if (arg == QLatin1String("--latency")) {
            latency = true;
        } else if (arg == QLatin1String("--max-fps")) {
            streamFps = i + 1 < argc ? QString::fromLocal8Bit(argv[++i]).toInt(&ok) : 0;
            if (!ok || streamFps < 1 || streamFps > kMaxStreamFps)
                return usage();
        } else if ((phones = arg.toInt(&ok)), !ok || phones < 1 || phones > kMaxPhones) {
            return usage();
        }
    }
    if (phones == 0)
        phones = latency ? kDefaultLatencyPhones : kDefaultPhones;
    // Every phone costs descriptors here, in the adb server and in the phones' process, which
    // all inherit this limit.
    raiseDescriptorLimit();

    // One phone more than measured streams the bare-decode sample.
    FakePhoneFleet fleet;
    QStringList specs;
    const int fleetSize = latency ? phones : phones + 1;
    // One look for all: the phones' process then encodes a single loop while the sessions
    // connect, instead of one per look.
    for (int i = 0; i < fleetSize; ++i)
        specs << QStringLiteral("screen=%1x%2,look=0%3")
                     .arg(kVideo.width())
                     .arg(kVideo.height())
                     .arg(latency ? QStringLiteral(",stream=live") : QString());
    FakePhoneFleet::Options fleetOptions;
    fleetOptions.readyTimeoutMs = kConnectTimeoutMs;
    if (!fleet.start(specs, fleetOptions)) {
        out << "fake phones did not start: " << fleet.errorString()
            << "\n(run it as tests/support/netns-run.sh build/bin/bench_sessions N)\n";
        return 2;
    }
    out << "phones: " << phones << ", video " << kVideo.width() << "x" << kVideo.height() << " at "
        << streamFps << " fps, "
        << (latency ? "encoded live by each phone" : "shared pre-encoded loops") << "\n";
    out.flush();

    // The bare-decode sample: the same stream, read without the session machinery.
    QList<StreamClient::Packet> captured;
    if (!latency) {
        StreamClient client(&fleet, phones);
        if (!client.pushServer()
            || !client.startReverse(
                0x7e57,
                {QStringLiteral("video_bit_rate=%1").arg(lmc::SessionOptions::kDefaultBitRate),
                 QStringLiteral("max_size=%1").arg(kVideo.height()),
                 QStringLiteral("max_fps=%1").arg(streamFps)})
            || !client.acceptSockets()) {
            out << "capture failed: " << client.error() << "\n";
            return 1;
        }
        StreamClient::Header header;
        if (!client.readHeader(&header)) {
            out << "capture header failed: " << client.error() << "\n";
            return 1;
        }
        while (captured.size() < kCaptureFrames) {
            StreamClient::Packet packet;
            if (!client.readPacket(&packet)) {
                out << "capture failed: " << client.error() << "\n";
                return 1;
            }
            captured.append(packet);
        }
        int bareFrames = 0;
        const double quietPerFrame = bareDecodeSecondsPerFrame(captured, false, 0, &bareFrames);
        out << "bare decode on a quiet machine: " << bareFrames << " frames, "
            << QString::number(quietPerFrame * 1e3, 'f', 3) << " ms CPU per frame, "
            << QString::number(quietPerFrame * streamFps * 1e3, 'f', 1)
            << " ms CPU per second of stream\n";
        out.flush();
    }

    QTemporaryDir scratch;
    const QString serverFile = scratch.filePath(QStringLiteral("scrcpy-server"));
    FakePhoneFleet::writeStandInServer(serverFile);

    lmc::DeviceManage manager;
    int reported = 0, failed = 0;
    bool releasing = false;
    // Each phone's card observer is registered as soon as its session connects, the way the
    // wall binds a card, so that the first pictures flow while the others still start.
    std::vector<std::unique_ptr<CountingObserver>> observers;
    std::vector<QPointer<lmc::IDevice>> sessions;
    QHash<QString, int> phoneIndex;
    if (!latency) {
        for (int i = 0; i < phones; ++i) {
            observers.emplace_back(new CountingObserver);
            sessions.emplace_back();
            phoneIndex.insert(fleet.serial(i), i);
        }
    }
    StartPhases phases;
    phases.install();
    QObject::connect(
        &manager, &lmc::IDeviceManage::deviceConnected, [&](bool success, const QString &serial) {
            if (releasing)
                return;
            ++reported;
            if (!success) {
                ++failed;
                fprintf(stderr, "connect failed: %s\n", qPrintable(serial));
                return;
            }
            const int index = phoneIndex.value(serial, -1);
            if (index < 0)
                return;
            sessions[size_t(index)] = manager.device(serial);
            if (sessions[size_t(index)])
                sessions[size_t(index)]->registerObserver(observers[size_t(index)].get());
        });
    QElapsedTimer clock;
    clock.start();
    // The phones start as the program starts them: through the cast start queue, whose ticks
    // keep the GUI thread's stall short while the sessions come up.
    StallMeter startStall;
    startStall.start();
    CastStartQueue starts(
        [&](const QString &serial) {
            lmc::SessionOptions params;
            params.serial = serial;
            params.serverLocalPath = serverFile;
            params.maxSize = quint16(kVideo.height());
            params.maxFps = quint32(streamFps);
            manager.connectDevice(params);
        },
        nullptr);
    for (int i = 0; i < phones; ++i) {
        phases.queued(fleet.serial(i));
        starts.enqueue(fleet.serial(i));
    }
    if (!QTest::qWaitFor([&] { return reported >= phones; }, kConnectTimeoutMs) || failed > 0) {
        out << "only " << (reported - failed) << " of " << phones << " phones connected\n";
        return 1;
    }
    const qint64 startStallMs = startStall.maxStallMs();
    startStall.stop();
    out << "connected " << phones << " phones in " << clock.elapsed() << " ms\n";
    out << "start_stall_max_ms: " << startStallMs << " (goal " << kStartStallGoalMs
        << ", through the cast start queue)\n";

    const auto shutDown = [&] {
        clock.restart();
        manager.beginShutdown(lmc::DeviceManage::kDefaultShutdownTimeoutMs);
        const bool finished = QTest::qWaitFor([&] { return manager.isShutdownFinished(); }, 60000);
        out << "shutdown " << (finished ? "finished" : "did not finish") << " in "
            << clock.elapsed() << " ms\n";
        return finished;
    };

    if (latency) {
        std::vector<std::unique_ptr<LatencyObserver>> observers;
        std::vector<QPointer<lmc::IDevice>> sessions;
        for (int i = 0; i < phones; ++i) {
            observers.emplace_back(new LatencyObserver);
            sessions.emplace_back(manager.device(fleet.serial(i)));
            if (sessions.back())
                sessions.back()->registerObserver(observers.back().get());
        }
        StallMeter stall;
        stall.start();
        if (!waitForFirstFrames(observers, out))
            return 1;
        QTest::qWait(kWarmUpMs);
        stall.reset();
        for (auto &observer : observers)
            observer->measuring = true;
        QTest::qWait(kMeasureMs);
        const qint64 stallMs = stall.maxStallMs();
        std::vector<qint64> all;
        int unreadable = 0;
        for (size_t i = 0; i < sessions.size(); ++i) {
            observers[i]->measuring = false;
            all.insert(all.end(), observers[i]->latenciesMs.begin(),
                       observers[i]->latenciesMs.end());
            unreadable += observers[i]->unreadable;
            if (sessions[i])
                sessions[i]->unregisterObserver(observers[i].get());
        }
        std::sort(all.begin(), all.end());
        out << "latency from the phone's send time to the observer over " << all.size()
            << " frames (" << unreadable << " unreadable): p50 " << percentile(all, 0.5)
            << " ms, p95 " << percentile(all, 0.95) << " ms, max "
            << (all.empty() ? -1 : all.back()) << " ms\n";
        const bool finished = shutDown();
        out << "latency_p50_ms: " << percentile(all, 0.5) << "\n";
        out << "gui_stall_max_ms: " << stallMs << "\n";
        out << "latency_p95_ms: " << percentile(all, 0.95) << "\n";
        out.flush();
        return finished && !all.empty() ? 0 : 1;
    }

    StallMeter stall;
    stall.start();
    if (!waitForFirstFrames(observers, out))
        return 1;
    phases.report(out);
    phases.uninstall();
    QTest::qWait(kWarmUpMs);
    for (auto &observer : observers)
        observer->frames = 0;
    stall.reset();
    const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const QMap<QString, double> threadsStart = cpuByThreadName();
    const qint64 adbPid = adbServerPid();
    const double peerStart = processCpuSeconds(fleet.processId());
    const double adbStart = processCpuSeconds(adbPid);
    clock.restart();
    // Beside the sessions, one more decoder decodes the sample at the phones' pace, so that
    // decoding alone is measured under the same load.
    double barePerFrame = -1;
    double bareCpu = 0;
    int pacedFrames = 0;
    std::thread bare([&] {
        const double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        barePerFrame = bareDecodeSecondsPerFrame(captured, true, kMeasureMs, &pacedFrames);
        bareCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
    });
    QTest::qWait(kMeasureMs);
    bare.join();
    const double cpuUsed = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart - bareCpu;
    const QMap<QString, double> threadsEnd = cpuByThreadName();
    const double peerUsed = processCpuSeconds(fleet.processId()) - peerStart;
    const double adbUsed = processCpuSeconds(adbPid) - adbStart;
    const double barePerSecond = barePerFrame * streamFps;
    const double seconds = double(clock.elapsed()) / 1000.0;
    const qint64 stallMs = stall.maxStallMs();

    double minFps = 1e9, maxFps = 0, sumFps = 0;
    for (auto &observer : observers) {
        const double fps = observer->frames / seconds;
        minFps = std::min(minFps, fps);
        maxFps = std::max(maxFps, fps);
        sumFps += fps;
    }
    const double cpuPerPhone = cpuUsed / seconds / phones;
    out << "measured " << QString::number(seconds, 'f', 2) << " s: card fps min "
        << QString::number(minFps, 'f', 2) << ", mean " << QString::number(sumFps / phones, 'f', 2)
        << ", max " << QString::number(maxFps, 'f', 2) << "\n";
    out << "bare decode beside the sessions: " << pacedFrames << " frames, "
        << QString::number(barePerFrame * 1e3, 'f', 3) << " ms CPU per frame\n";
    out << "process CPU " << QString::number(cpuUsed, 'f', 2) << " s, per phone "
        << QString::number(cpuPerPhone * 1e3, 'f', 1) << " ms per second (bare decode "
        << QString::number(barePerSecond * 1e3, 'f', 1) << " ms per second)\n";
    for (auto it = threadsEnd.cbegin(); it != threadsEnd.cend(); ++it) {
        const double used = it.value() - threadsStart.value(it.key());
        if (used >= 0.01)
            out << "  threads \"" << it.key() << "\": " << QString::number(used, 'f', 2)
                << " s CPU\n";
    }
    // The phones serve one more phone than measured; it is idle by now.
    out << "fake phones' process CPU " << QString::number(peerUsed, 'f', 2) << " s, per phone "
        << QString::number(peerUsed / seconds / phones * 1e3, 'f', 1)
        << " ms per second; adb server " << QString::number(adbUsed, 'f', 2) << " s, per phone "
        << QString::number(adbUsed / seconds / phones * 1e3, 'f', 1) << " ms per second\n";
    out.flush();

    // The first phone opened in the device window, while the wall's cards stay.
    double windowFps = 0;
    if (sessions.front()) {
        CountingObserver window(kWindowIntervalMs);
        sessions.front()->registerObserver(&window);
        QTest::qWait(kWarmUpMs);
        window.frames = 0;
        clock.restart();
        QTest::qWait(kWindowMeasureMs);
        windowFps = window.frames * 1000.0 / double(clock.elapsed());
        if (sessions.front())
            sessions.front()->unregisterObserver(&window);
    }

    for (size_t i = 0; i < sessions.size(); ++i) {
        if (sessions[i])
            sessions[i]->unregisterObserver(observers[i].get());
    }

    // The spare phone (done with the sample) gets one more session, whose tunnel command is
    // held; the server's failure report then releases it, while its worker still waits.
    qint64 releaseStallMs = -1;
    {
        fleet.setFault(phones, FakePhoneFault::ReverseDelayMs,
                       QString::number(kSlowTunnelSeconds * 1000));
        const auto held = [&] {
            const QList<QJsonObject> events = fleet.events(phones);
            return std::any_of(events.begin(), events.end(), [](const QJsonObject &event) {
                return event.value(QStringLiteral("event")).toString()
                    == QLatin1String("reverse delayed");
            });
        };
        releasing = true;
        lmc::SessionOptions params;
        params.serial = fleet.serial(phones);
        params.serverLocalPath = serverFile;
        manager.connectDevice(params);
        QPointer<lmc::IDevice> released = manager.device(params.serial);
        if (released && QTest::qWaitFor(held, kConnectTimeoutMs)) {
            StallMeter releaseStall;
            releaseStall.start();
            emit released->deviceConnected(false, params.serial, QString(), QSize());
            const bool deleted =
                QTest::qWaitFor([&] { return released.isNull(); }, kReleaseWatchMs);
            QTest::qWait(kReleaseWatchMs);
            releaseStallMs = releaseStall.maxStallMs();
            if (!deleted)
                out << "the released session was not deleted within " << kReleaseWatchMs << " ms\n";
        }
        // Its server thread is left to the reaper; let it end before the shutdown is timed.
        if (!QTest::qWaitFor([] { return lmc::ThreadReaper::instance().pendingCount() == 0; },
                             kConnectTimeoutMs))
            out << "the released session's server thread did not end\n";
    }
    if (releaseStallMs < 0)
        out << "the released session's tunnel command was never held\n";

    const bool finished = shutDown();

    // What the phones really sent: under load they may fall behind their 30 fps, and the
    // sessions then decode fewer frames than the bare decoder did.
    double sentFps = 0;
    double minSentFps = 0;
    int measuredPhones = 0;
    const bool allStopped = QTest::qWaitFor(
        [&] {
            for (int i = 0; i < phones; ++i) {
                const QList<QJsonObject> events = fleet.events(i);
                if (events.isEmpty()
                    || events.last().value(QStringLiteral("event")).toString()
                        != QLatin1String("stopped"))
                    return false;
            }
            return true;
        },
        5000);
    if (!allStopped)
        out << "not every phone reported its server's end; the rate is taken from the others\n";
    for (int i = 0; i < phones; ++i) {
        const QList<QJsonObject> events = fleet.events(i);
        if (events.isEmpty()
            || events.last().value(QStringLiteral("event")).toString() != QLatin1String("stopped"))
            continue;
        double firstMs = -1;
        for (const QJsonObject &event : events) {
            if (event.value(QStringLiteral("event")).toString() == QLatin1String("first picture"))
                firstMs = event.value(QStringLiteral("timeMs")).toDouble();
        }
        const double lifeMs = events.last().value(QStringLiteral("timeMs")).toDouble() - firstMs;
        const double frames = events.last().value(QStringLiteral("frames")).toDouble() - 1;
        if (firstMs > 0 && lifeMs > 0 && frames > 0) {
            const double fps = frames * 1000.0 / lifeMs;
            minSentFps = measuredPhones == 0 ? fps : std::min(minSentFps, fps);
            sentFps += fps;
            ++measuredPhones;
        }
    }
    sentFps = measuredPhones > 0 ? sentFps / measuredPhones : streamFps;
    const double cpuPerFrame = cpuPerPhone / sentFps;
    const double ratio = barePerFrame > 0 ? cpuPerFrame / barePerFrame : 0;
    out << "phones sent " << QString::number(sentFps, 'f', 2) << " fps on average (slowest "
        << QString::number(minSentFps, 'f', 2) << "); session CPU "
        << QString::number(cpuPerFrame * 1e3, 'f', 3) << " ms per frame against "
        << QString::number(barePerFrame * 1e3, 'f', 3) << " ms for decoding alone\n";

    out << "min_card_fps: " << QString::number(minFps, 'f', 2) << "\n";
    out << "window_fps: " << QString::number(windowFps, 'f', 2) << " (" << kWindowIntervalMs
        << " ms, phone sending " << streamFps << " fps)\n";
    out << "gui_stall_max_ms: " << stallMs << "\n";
    out << "release_stall_max_ms: " << releaseStallMs << " (goal " << kReleaseStallGoalMs
        << ", worker held " << kSlowTunnelSeconds << " s on its tunnel)\n";
    out << "cpu_per_phone/bare_decode ratio: " << QString::number(ratio, 'f', 2) << "\n";
    out.flush();
    return finished && releaseStallMs >= 0 ? 0 : 1;
}
