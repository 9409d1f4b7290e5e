// The program's whole exit road on an X server: fake phones on a real adb server, the stand-in
// account service, and a click on the title bar's close button. Three phones cast and a fourth
// holds its session's stop (it leaves the server file's DONE unanswered until the test lets it
// go). The window titles are read from the debug line the window logs at each title change.
#include "tests/app/startup/programrun.h"
#include "tests/fakebackend/helper/fakebackend.h"
#include "tests/fakephone/fleet/fakephonefleet.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QString email = QStringLiteral("owner@example.com");
const QString password = QStringLiteral("password-123");
const QRegularExpression signInTitle(QStringLiteral("^Vellora - 邮箱登录$"));
const QRegularExpression declarationTitle(QStringLiteral("^vantu$"));
const QRegularExpression mainWindowTitle(QStringLiteral("^Vantu$"));
const QString titlePrefix = QStringLiteral("Window title: ");
const QString stoppingTitle = QStringLiteral("正在停止设备并释放资源……");
const QRegularExpression deviceCountTitle(QStringLiteral("^正在退出：剩余 (\\d+) 台设备待清理$"));
const QString heldTitle = QStringLiteral("退出等待超时：1 台设备仍在清理，未强制结束");
constexpr int castingPhones = 3;
constexpr int heldPhone = 3;
// The close button is the title row's last widget, in the window's top right corner.
constexpr int closeButtonInsetPx = 12;

struct Line
{
    qint64 atMs;
    QString text;
};

// The program's output line by line, each with the time it was first seen.
class OutputLines
{
public:
    explicit OutputLines(ProgramRun &run)
        : m_run(run)
    {
        m_clock.start();
    }

    void poll()
    {
        const QString all = m_run.output();
        int end;
        while ((end = all.indexOf('\n', m_consumed)) >= 0) {
            m_lines.append({m_clock.elapsed(), all.mid(m_consumed, end - m_consumed)});
            m_consumed = end + 1;
        }
    }
    qint64 nowMs() const { return m_clock.elapsed(); }
    // Waits (polling) until the predicate holds or the time is up.
    bool waitFor(const std::function<bool()> &predicate, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            poll();
            if (predicate()) {
                return true;
            }
            QTest::qWait(50);
        }
        poll();
        return predicate();
    }
    QList<Line> titles(qint64 fromMs) const
    {
        QList<Line> found;
        for (const Line &line : m_lines) {
            const int at = line.text.indexOf(titlePrefix);
            if (line.atMs >= fromMs && at >= 0) {
                found.append({line.atMs, line.text.mid(at + titlePrefix.size()).trimmed()});
            }
        }
        return found;
    }
    const QList<Line> &lines() const { return m_lines; }

private:
    ProgramRun &m_run;
    QElapsedTimer m_clock;
    QList<Line> m_lines;
    int m_consumed = 0;
};

bool hasEvent(const QList<QJsonObject> &events, const QString &name)
{
    return std::any_of(events.begin(), events.end(), [&](const QJsonObject &event) {
        return event.value("event").toString() == name;
    });
}

// The text of a symbolic link ("net:[NUMBER]" for a namespace), empty when unreadable.
QByteArray linkText(const QString &path)
{
    char buffer[128];
    const ssize_t size =
        ::readlink(QFile::encodeName(path).constData(), buffer, sizeof(buffer) - 1);
    return size > 0 ? QByteArray(buffer, int(size)) : QByteArray();
}

// adb processes other than the adb server, in this network namespace.
QStringList adbChildren()
{
    QStringList found;
    const QByteArray ownNamespace = linkText(QStringLiteral("/proc/self/ns/net"));
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        QFile file(dir + "/cmdline");
        if (linkText(dir + "/ns/net") != ownNamespace || !file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QList<QByteArray> args = file.readAll().split('\0');
        if (!args.isEmpty() && QFileInfo(QString::fromUtf8(args.first())).fileName() == "adb"
            && !args.contains("fork-server")) {
            found.append(QString::fromUtf8(file.fileName().toUtf8() + ": " + args.join(' ')));
        }
    }
    return found;
}

} // namespace

class TestMainwinExit : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    FakePhoneFleet m_fleet;
    QTemporaryDir m_root;
    QString m_program;

    // The program in a folder of its own, with the stand-in server file and adb beside it,
    // where it looks for both.
    bool placeProgram()
    {
        const QString folder = m_root.filePath("bin");
        const QString adb = QStandardPaths::findExecutable("adb");
        m_program = folder + "/vantu";
        return QDir().mkpath(folder) && !adb.isEmpty()
            && (::link(VANTU_PROGRAM, QFile::encodeName(m_program).constData()) == 0
                || QFile::copy(VANTU_PROGRAM, m_program))
            && FakePhoneFleet::writeStandInServer(folder + "/scrcpy-server")
            && QFile::link(adb, folder + "/adb");
    }

    QStringList paths() const
    {
        QStringList result;
        for (const QJsonObject &entry : m_backend.log()) {
            result << entry.value("method").toString() + ' ' + entry.value("path").toString();
        }
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        FakePhoneFleet::Options options;
        options.initialFaults =
            QStringList {QStringLiteral("%1:%2=1").arg(heldPhone).arg(FakePhoneFault::NoDoneReply)};
        const QString small = QStringLiteral("screen=540x1200");
        QVERIFY2(m_fleet.start({small, small, small, small}, options),
                 qPrintable(m_fleet.errorString()));
        QVERIFY(placeProgram());
    }

    void closeButtonEndsTheProgramAfterEveryPhoneLetGo()
    {
        const QString home = m_root.filePath("home");
        QVERIFY(QDir().mkpath(home));
        ProgramRun run(home, m_backend.baseUrl(), m_program);
        OutputLines output(run);

        // First start: sign up, accept the declaration.
        QVERIFY(!run.waitForWindow(signInTitle).isEmpty());
        ProgramRun::type(email);
        ProgramRun::keys({"Tab"});
        ProgramRun::type(password);
        ProgramRun::keys({"Return"});
        QTRY_COMPARE_WITH_TIMEOUT(m_backend.requests("/auth/register").size(), 1, 10000);
        QTest::qWait(500);
        ProgramRun::keys({"Tab", "space"});
        QVERIFY(!run.waitForWindow(declarationTitle).isEmpty());
        ProgramRun::keys({"Tab", "Tab", "Return"});
        const QString window = run.waitForWindow(mainWindowTitle);
        QVERIFY(!window.isEmpty());

        // Every phone listed: the Select All key ticks them, and automatic casting starts them.
        const QSize size = ProgramRun::windowSize(window);
        QVERIFY(size.width() > 400);
        const auto streaming = [&] {
            for (int i = 0; i < castingPhones; ++i) {
                if (!hasEvent(m_fleet.events(i), "first picture")) {
                    return false;
                }
            }
            const QList<QJsonObject> pushes = m_fleet.pushes(heldPhone);
            return !pushes.isEmpty() && !pushes.last().value("replied").toBool(true);
        };
        // Until the roster has listed the phones, the key finds nothing to tick. A click on the
        // wall first takes the focus from the search box.
        bool started = false;
        for (int attempt = 0; attempt < 10 && !started; ++attempt) {
            ProgramRun::click(window, QPoint(size.width() * 3 / 4, size.height() * 2 / 3));
            ProgramRun::keys({"ctrl+a"});
            started = output.waitFor(streaming, 3000);
        }
        QVERIFY2(started || output.waitFor(streaming, 20000), qPrintable(run.output().right(3000)));
        QVERIFY(!m_backend.requests("/client/heartbeat").isEmpty());

        // The click.
        const qint64 clickMs = output.nowMs();
        ProgramRun::click(window, QPoint(size.width() - closeButtonInsetPx, closeButtonInsetPx));
        const auto titled = [&](const QString &title) {
            const QList<Line> titles = output.titles(clickMs);
            return std::any_of(titles.begin(), titles.end(),
                               [&](const Line &line) { return line.text == title; });
        };
        QVERIFY2(output.waitFor([&] { return titled(heldTitle); }, 10000),
                 qPrintable(run.output().right(3000)));
        QList<Line> titles = output.titles(clickMs);
        QVERIFY(!titles.isEmpty());
        QCOMPARE(titles.first().text, stoppingTitle);
        QVERIFY(titles.first().atMs - clickMs < 2000);
        const auto held = std::find_if(titles.begin(), titles.end(),
                                       [](const Line &line) { return line.text == heldTitle; });
        QVERIFY2(held->atMs - clickMs >= 3500 && held->atMs - clickMs < 7000,
                 qPrintable(QString::number(held->atMs - clickMs)));
        const QString serial = m_fleet.serial(heldPhone);
        QVERIFY(output.waitFor(
            [&] {
                return std::any_of(
                    output.lines().begin(), output.lines().end(), [&](const Line &line) {
                        return line.text.contains("Device shutdown deadline exceeded:")
                            && line.text.contains(serial + ":");
                    });
            },
            2000));
        // The casting phones' servers are gone already; nothing is forced on the held one.
        for (int i = 0; i < castingPhones; ++i) {
            QVERIFY2(hasEvent(m_fleet.events(i), "stopped"), qPrintable(m_fleet.serial(i)));
        }
        QTest::qWait(1500);
        QVERIFY(run.isRunning());

        // The phone lets go: the program ends by itself.
        QVERIFY(m_fleet.setFault(heldPhone, FakePhoneFault::NoDoneReply, "0"));
        QCOMPARE(run.waitForExit(20000), 0);
        output.poll();
        titles = output.titles(clickMs);

        // Titles in order: stopping, the device counts, then the time-out title, which stays
        // until the program has ended.
        int heldAt = -1;
        for (int i = 1; i < titles.size(); ++i) {
            const QString &text = titles.at(i).text;
            if (text == heldTitle) {
                heldAt = i;
                break;
            }
            QVERIFY2(deviceCountTitle.match(text).hasMatch(), qPrintable(text));
        }
        QVERIFY(heldAt > 0);
        QCOMPARE(titles.last().text, heldTitle);
        QCOMPARE(titles.size(), heldAt + 1);
        QVERIFY(hasEvent(m_fleet.events(heldPhone), "done reply released"));

        // No adb child is left, and the offline report follows the last heartbeat.
        QVERIFY2(adbChildren().isEmpty(), qPrintable(adbChildren().join('\n')));
        const QStringList calls = paths();
        QCOMPARE(calls.last(), QStringLiteral("POST /client/offline"));
        QVERIFY(calls.lastIndexOf("POST /client/heartbeat") < calls.size() - 1);
        QVERIFY2(m_backend.violations().isEmpty(), qPrintable(m_backend.violations().join('\n')));
    }
};

QTEST_MAIN(TestMainwinExit)
#include "tst_mainwinexit.moc"
