// The program's own mass start, measured from outside the way a user sees it: N fake phones on a
// real adb server, the real program signed up against the local stand-in account service and
// showing its workbench with every phone in the sidebar, sized as a maximized 1920x1080 window,
// automatic casting on (a fresh HOME's default). One more phone is cast first (its tick box
// clicked), so that the fake phones have encoded their shared picture loop, which they do once,
// at the first start; then one real pointer click (XTEST, through xdotool) on the sidebar's
// Select All button starts the other N.
//
// A recorder of its own grabs the window's area of the screen 10 times a second and hashes each
// picture. From the click until the last phone has sent its first picture and --after-ms beyond,
// it prints the repaints (pictures that differ from the one before), the first repaint after the
// click, and the gaps between repaints: the largest (and when it ended), the 95th percentile and
// how many exceed 300 ms. A gap is known to the grab interval: "300 ms" is two unchanged
// pictures. Beside them: when the phones sent their first pictures (from their own logs), the
// program's "vantu.wall.caststart" lines (the GUI thread's largest lateness from the first
// queued phone until none is connecting any more; the first pictures come after) and the load
// average. It ends with 0 when every phone sent its pictures, whatever the gaps.
//
// The X server is Xvfb, so the program draws with Mesa's software renderer on the CPU: a
// machine with a GPU spends less per card. Timing figures need a quiet machine.
//
// It needs an X server and fake phones inside a network namespace of its own; one command runs
// it (100 phones by default, up to 400):
//
// clang-format off
//   tests/support/netns-run.sh xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/bench_massstart 200
// clang-format on
//
// Options: --after-ms MS (recording after the last phone's first picture, default 3000),
// --click X,Y (the Select All button in window coordinates, by default where the workbench
// places it), --hold-ms MS (print the program's pid and wait that long before the click, to
// attach a profiler: perf record -t PID), --program FILE (another build of the program, to set
// two builds side by side), --shot FILE (save the window's picture at the workbench
// and end, to look at the layout).
#include "tests/app/startup/programrun.h"
#include "tests/fakebackend/helper/fakebackend.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr int kDefaultPhones = 100;
constexpr int kMaxPhones = 400;
constexpr int kGrabIntervalMs = 100;
constexpr int kGapGoalMs = 300;
constexpr int kDefaultAfterMs = 3000;
constexpr int kBaselineMs = 1000;
constexpr int kRosterTimeoutMs = 120000;
constexpr int kFirstPicturesTimeoutMs = 180000;
constexpr int kFleetReadyTimeoutMs = 180000;
constexpr int kCastStartLineWaitMs = 10000;
constexpr int kPollMs = 200;
const QSize kVideo(720, 1280);
const QSize kWindowSize(1920, 1080);
// Where the workbench places the sidebar's Select All button, from the window's top left.
const QPoint kDefaultSelectAll(40, 333);
// The tick box of the sidebar's first row.
const QPoint kFirstRowTick(27, 379);
constexpr int kWarmUpTimeoutMs = 60000;
constexpr int kWarmUpSettleMs = 2000;

const QString email = QStringLiteral("owner@example.com");
const QString password = QStringLiteral("password-123");
const QRegularExpression signInTitle(QStringLiteral("^Vellora - 邮箱登录$"));
const QRegularExpression declarationTitle(QStringLiteral("^vantu$"));
const QRegularExpression mainWindowTitle(QStringLiteral("^Vantu$"));
// The roster's debug line for a phone it lists as online.
const QString rosterOnlineLine = QStringLiteral("设备在线，等待投屏请求");
const QRegularExpression castStartLine(
    QStringLiteral("cast start of (\\d+) phones over (\\d+) ms: largest GUI lateness (\\d+) ms"));

// The first three fields of /proc/loadavg: timing figures are read beside the machine's load.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

qint64 epochMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void raiseDescriptorLimit()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Grabs an area of the X screen on a thread of its own, every kGrabIntervalMs, and keeps the
// time and a hash of each picture.
class ScreenRecorder
{
public:
    struct Sample
    {
        qint64 atMs = 0;
        quint64 hash = 0;
    };

    ~ScreenRecorder() { stop(); }

    bool start(const QRect &area)
    {
        if (!open(area))
            return false;
        m_running = true;
        m_thread = std::thread([this] { run(); });
        return true;
    }
    void stop()
    {
        if (m_thread.joinable()) {
            m_running = false;
            m_thread.join();
        }
        if (m_connection) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }
    bool open(const QRect &area)
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (!m_connection || xcb_connection_has_error(m_connection))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_area = area;
        return true;
    }
    std::vector<Sample> samples() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_samples;
    }
    // One picture of the area now, for --shot.
    QImage grab() const
    {
        std::vector<uint8_t> bytes;
        if (!grabBytes(bytes))
            return QImage();
        QImage image(bytes.data(), m_area.width(), m_area.height(), m_area.width() * 4,
                     QImage::Format_RGB32);
        return image.copy();
    }

private:
    bool grabBytes(std::vector<uint8_t> &bytes) const
    {
        const xcb_get_image_cookie_t cookie = xcb_get_image(
            m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(m_area.x()),
            int16_t(m_area.y()), uint16_t(m_area.width()), uint16_t(m_area.height()), ~0u);
        xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
        if (!reply)
            return false;
        const uint8_t *data = xcb_get_image_data(reply);
        const int length = xcb_get_image_data_length(reply);
        bytes.assign(data, data + length);
        free(reply);
        return length >= m_area.width() * m_area.height() * 4;
    }
    void run()
    {
        std::vector<uint8_t> bytes;
        auto next = std::chrono::steady_clock::now();
        while (m_running) {
            const qint64 at = epochMs();
            if (grabBytes(bytes)) {
                // FNV-1a over 64-bit words.
                quint64 hash = 1469598103934665603ull;
                const size_t words = bytes.size() / sizeof(quint64);
                const quint64 *word = reinterpret_cast<const quint64 *>(bytes.data());
                for (size_t i = 0; i < words; ++i)
                    hash = (hash ^ word[i]) * 1099511628211ull;
                std::lock_guard<std::mutex> lock(m_mutex);
                m_samples.push_back({at, hash});
            }
            next += std::chrono::milliseconds(kGrabIntervalMs);
            std::this_thread::sleep_until(next);
        }
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    QRect m_area;
    std::atomic<bool> m_running {false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Sample> m_samples;
};

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(ProgramRun::waitMs);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The window's area on the screen ("getwindowgeometry --shell" answers X, Y, WIDTH, HEIGHT).
QRect windowArea(const QString &windowId)
{
    QRect area;
    for (const QString &line : xdotool({"getwindowgeometry", "--shell", windowId}).split('\n')) {
        const int eq = line.indexOf('=');
        const QString key = line.left(eq);
        const int value = line.mid(eq + 1).toInt();
        if (key == "X")
            area.moveLeft(value);
        else if (key == "Y")
            area.moveTop(value);
        else if (key == "WIDTH")
            area.setWidth(value);
        else if (key == "HEIGHT")
            area.setHeight(value);
    }
    return area;
}

qint64 percentile(std::vector<qint64> sorted, double share)
{
    if (sorted.empty())
        return -1;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
}

// The program in a folder of its own, with the stand-in server file and adb beside it, where it
// looks for both.
bool placeProgram(const QString &built, const QString &folder, QString &program)
{
    const QString adb = QStandardPaths::findExecutable("adb");
    program = folder + "/vantu";
    return QDir().mkpath(folder) && !adb.isEmpty()
        && (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData())
                == 0
            || QFile::copy(built, program))
        && FakePhoneFleet::writeStandInServer(folder + "/scrcpy-server")
        && QFile::link(adb, folder + "/adb");
}

bool waitFor(const std::function<bool()> &predicate, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (predicate())
            return true;
        QTest::qWait(kPollMs);
    }
    return predicate();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    int phones = kDefaultPhones;
    int afterMs = kDefaultAfterMs;
    QPoint selectAll = kDefaultSelectAll;
    QString shot;
    int holdMs = 0;
    QString programFile = QStringLiteral(VANTU_PROGRAM);
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const QString value = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (arg == "--after-ms") {
            afterMs = value.toInt();
            ++i;
        } else if (arg == "--click") {
            const QStringList xy = value.split(',');
            if (xy.size() == 2)
                selectAll = QPoint(xy.at(0).toInt(), xy.at(1).toInt());
            ++i;
        } else if (arg == "--hold-ms") {
            holdMs = value.toInt();
            ++i;
        } else if (arg == "--program") {
            programFile = value;
            ++i;
        } else if (arg == "--shot") {
            shot = value;
            ++i;
        } else {
            phones = arg.toInt();
        }
    }
    if (phones < 1 || phones > kMaxPhones || afterMs < 0) {
        out << "usage: bench_massstart [PHONES 1-" << kMaxPhones
            << "] [--after-ms MS] [--click X,Y] [--hold-ms MS] [--program FILE] [--shot FILE]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        out << "no X server: run it under xvfb-run inside tests/support/netns-run.sh\n";
        return 2;
    }
    raiseDescriptorLimit();

    QTemporaryDir root;
    FakeBackend backend;
    if (!root.isValid() || !backend.start()) {
        out << "the stand-in account service did not start: " << backend.errorString() << "\n";
        return 2;
    }
    FakePhoneFleet fleet;
    QStringList specs;
    // One phone more: cast first, it lets the phones encode their shared picture loop, which
    // they do once, at the first start.
    const int fleetSize = phones + 1;
    for (int i = 0; i < fleetSize; ++i)
        specs << QStringLiteral("screen=%1x%2,look=0").arg(kVideo.width()).arg(kVideo.height());
    FakePhoneFleet::Options fleetOptions;
    fleetOptions.readyTimeoutMs = kFleetReadyTimeoutMs;
    if (!fleet.start(specs, fleetOptions)) {
        out << "fake phones did not start: " << fleet.errorString()
            << "\n(run it inside tests/support/netns-run.sh)\n";
        return 2;
    }
    QString program;
    if (!placeProgram(programFile, root.filePath("bin"), program)) {
        out << "cannot place the program beside adb and the server file\n";
        return 2;
    }
    out << "phones: " << phones << " (and one cast first), video " << kVideo.width() << "x"
        << kVideo.height() << "; load average " << loadAverage() << "\n";
    out.flush();

    const QString home = root.filePath("home");
    QDir().mkpath(home);
    qputenv("QT_LOGGING_RULES",
            "vantu.app.debug=true;vantu.roster.debug=true;vantu.wall.caststart.info=true");
    ProgramRun run(home, backend.baseUrl(), program);

    // First start: sign up, accept the declaration.
    if (run.waitForWindow(signInTitle).isEmpty()) {
        out << "no sign-in window\n" << run.output().right(3000) << "\n";
        return 1;
    }
    ProgramRun::type(email);
    ProgramRun::keys({"Tab"});
    ProgramRun::type(password);
    ProgramRun::keys({"Return"});
    if (!waitFor([&] { return !backend.requests("/auth/register").isEmpty(); }, 10000)) {
        out << "the sign-up never reached the account service\n";
        return 1;
    }
    QTest::qWait(500);
    ProgramRun::keys({"Tab", "space"});
    if (run.waitForWindow(declarationTitle).isEmpty()) {
        out << "no declaration window\n";
        return 1;
    }
    ProgramRun::keys({"Tab", "Tab", "Return"});
    const QString window = run.waitForWindow(mainWindowTitle);
    if (window.isEmpty()) {
        out << "no workbench\n" << run.output().right(3000) << "\n";
        return 1;
    }
    QElapsedTimer listing;
    listing.start();
    if (!waitFor([&] { return run.output().count(rosterOnlineLine) >= fleetSize; },
                 kRosterTimeoutMs)) {
        out << "the sidebar listed " << run.output().count(rosterOnlineLine) << " of " << fleetSize
            << " phones\n";
        return 1;
    }
    // As a maximized window on a 1920x1080 desktop (Xvfb has no window manager to maximize it).
    xdotool({"windowmove", window, "0", "0"});
    xdotool({"windowsize", window, QString::number(kWindowSize.width()),
             QString::number(kWindowSize.height())});
    // Let the sidebar settle.
    QTest::qWait(2000);
    const QRect area = windowArea(window);
    out << "workbench " << area.width() << "x" << area.height() << " at " << area.x() << ","
        << area.y() << "; all phones listed " << listing.elapsed() << " ms after it opened\n";
    out.flush();

    if (!shot.isEmpty()) {
        ScreenRecorder once;
        if (!once.open(area) || !once.grab().save(shot)) {
            out << "cannot save " << shot << "\n";
            return 1;
        }
        out << "saved " << shot << "\n";
        return 0;
    }

    // The warm-up cast: the first row's tick box, with automatic casting on.
    const auto hasFirstPicture = [&](int phone) {
        const QList<QJsonObject> events = fleet.events(phone);
        return std::any_of(events.begin(), events.end(), [](const QJsonObject &event) {
            return event.value("event").toString() == "first picture";
        });
    };
    int warmPhone = -1;
    ProgramRun::click(window, kFirstRowTick);
    waitFor(
        [&] {
            for (int i = 0; i < fleetSize && warmPhone < 0; ++i) {
                if (hasFirstPicture(i))
                    warmPhone = i;
            }
            return warmPhone >= 0;
        },
        kWarmUpTimeoutMs);
    if (warmPhone < 0) {
        out << "the warm-up cast of the first row never sent a picture\n";
        return 1;
    }
    QTest::qWait(kWarmUpSettleMs);
    // The phones the click starts.
    QList<int> measured;
    for (int i = 0; i < fleetSize; ++i) {
        if (i != warmPhone)
            measured.append(i);
    }

    ScreenRecorder recorder;
    if (!recorder.start(area)) {
        out << "cannot grab the screen\n";
        return 1;
    }
    if (holdMs > 0) {
        out << "program pid " << run.pid() << "; the click follows in " << holdMs << " ms\n";
        out.flush();
        QTest::qWait(holdMs);
    }
    QTest::qWait(kBaselineMs);
    const qint64 clickMs = epochMs();
    ProgramRun::click(window, selectAll);

    // Every phone's first picture, from its own event log.
    std::vector<qint64> firstPicture(size_t(phones), 0);
    const auto allSending = [&] {
        bool all = true;
        for (int i = 0; i < phones; ++i) {
            if (firstPicture[size_t(i)] != 0)
                continue;
            for (const QJsonObject &event : fleet.events(measured.at(i))) {
                if (event.value("event").toString() == "first picture") {
                    firstPicture[size_t(i)] = qint64(event.value("timeMs").toDouble());
                    break;
                }
            }
            all = all && firstPicture[size_t(i)] != 0;
        }
        return all;
    };
    const bool everyPhone = waitFor(allSending, kFirstPicturesTimeoutMs);
    const qint64 lastFirst = *std::max_element(firstPicture.begin(), firstPicture.end());
    const int sending = int(
        std::count_if(firstPicture.begin(), firstPicture.end(), [](qint64 at) { return at != 0; }));
    QTest::qWait(afterMs);
    const qint64 endMs = epochMs();
    recorder.stop();
    waitFor([&] { return castStartLine.match(run.output()).hasMatch(); }, kCastStartLineWaitMs);

    // Changes of the picture from the click on; the first gap runs from the click.
    const std::vector<ScreenRecorder::Sample> samples = recorder.samples();
    std::vector<qint64> changes;
    qint64 largestGrabIntervalMs = 0;
    quint64 previous = 0;
    qint64 previousAt = 0;
    for (const ScreenRecorder::Sample &sample : samples) {
        if (previousAt != 0)
            largestGrabIntervalMs = std::max(largestGrabIntervalMs, sample.atMs - previousAt);
        if (sample.atMs > clickMs && sample.atMs <= endMs && sample.hash != previous)
            changes.push_back(sample.atMs);
        previous = sample.hash;
        previousAt = sample.atMs;
    }
    std::vector<qint64> gaps;
    qint64 from = clickMs;
    for (qint64 at : changes) {
        gaps.push_back(at - from);
        from = at;
    }
    gaps.push_back(endMs - from);
    const qint64 largest = *std::max_element(gaps.begin(), gaps.end());
    const auto largestAt = std::max_element(gaps.begin(), gaps.end()) - gaps.begin();
    qint64 largestEndsAtMs = endMs - clickMs;
    if (size_t(largestAt) < changes.size())
        largestEndsAtMs = changes[size_t(largestAt)] - clickMs;
    const int over =
        int(std::count_if(gaps.begin(), gaps.end(), [](qint64 gap) { return gap > kGapGoalMs; }));

    std::vector<qint64> sent;
    for (qint64 at : firstPicture) {
        if (at != 0)
            sent.push_back(at - clickMs);
    }
    out << "phones sending: " << sending << " of " << phones << (everyPhone ? "" : " (time-out)");
    if (sending > 0)
        out << "; their first pictures sent from " << percentile(sent, 0) << " ms after the click,"
            << " half by " << percentile(sent, 0.5) << " ms, the last at " << lastFirst - clickMs
            << " ms";
    out << "\n";
    out << "recorded " << samples.size() << " pictures (largest interval between grabs "
        << largestGrabIntervalMs << " ms); from the click for " << endMs - clickMs
        << " ms: " << changes.size() << " repaints\n";
    out << "first repaint after the click: " << (changes.empty() ? -1 : changes.front() - clickMs)
        << " ms\n";
    out << "gaps between repaints: largest " << largest << " ms (ending " << largestEndsAtMs
        << " ms after the click), p95 " << percentile(gaps, 0.95) << " ms, " << over
        << " longer than " << kGapGoalMs << " ms\n";
    for (size_t i = 0; i < gaps.size(); ++i) {
        if (gaps[i] > kGapGoalMs) {
            const qint64 end = i < changes.size() ? changes[i] - clickMs : endMs - clickMs;
            out << "  gap of " << gaps[i] << " ms from " << end - gaps[i] << " to " << end
                << " ms after the click\n";
        }
    }
    const QString log = run.output();
    auto matches = castStartLine.globalMatch(log);
    bool anyLine = false;
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        out << "program: cast start of " << m.captured(1) << " phones over " << m.captured(2)
            << " ms, largest GUI lateness " << m.captured(3) << " ms\n";
        anyLine = true;
    }
    if (!anyLine)
        out << "program: no cast start line\n";
    out << "load average: " << loadAverage() << "\n";
    out << "goal (no gap over " << kGapGoalMs
        << " ms): " << (over == 0 && everyPhone ? "met" : "missed") << "\n";
    out.flush();
    return everyPhone ? 0 : 1;
}
