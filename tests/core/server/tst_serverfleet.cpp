// Many starts at once through Debian's real adb server: the process-wide start permits.

#include "serverrun.h"

#include "core/server/server.h"
#include "tests/fakephone/fleet/fakephonefleet.h"
#include "tests/support/timingtest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using lmc::Server;
using lmc::ServerLaunchOptions;

namespace {

constexpr int kPhones = 25;
constexpr int kAdbTimeoutMs = 10000;

// The largest number of intervals [begin, end] open at one moment.
int mostAtOnce(QVector<QPair<qint64, qint64>> intervals)
{
    QVector<QPair<qint64, int>> edges;
    for (const auto &interval : intervals) {
        edges.append({interval.first, +1});
        edges.append({interval.second, -1});
    }
    // At the same moment an end comes before a begin.
    std::sort(edges.begin(), edges.end());
    int open = 0;
    int most = 0;
    for (const auto &edge : edges) {
        open += edge.second;
        most = qMax(most, open);
    }
    return most;
}

} // namespace

class TestServerFleet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void twentyFiveAtOnce();
    void permitsWaitForFailedStarts();

private:
    ServerLaunchOptions options(int phone, int scid) const;
    qint64 lastLaunchMs(int phone) const;

    FakePhoneFleet fleet;
    QTemporaryDir dir;
    QString serverFile;
};

void TestServerFleet::initTestCase()
{
    QVERIFY(dir.isValid());
    serverFile = dir.filePath(QStringLiteral("scrcpy-server"));
    QVERIFY(FakePhoneFleet::writeStandInServer(serverFile));
    QVERIFY2(fleet.start(kPhones), qPrintable(fleet.errorString()));
}

void TestServerFleet::cleanupTestCase()
{
    fleet.stop();
}

ServerLaunchOptions TestServerFleet::options(int phone, int scid) const
{
    lmc::SessionOptions session;
    session.serial = fleet.serial(phone);
    session.serverLocalPath = serverFile;
    session.scid = scid;
    return ServerLaunchOptions::fromSessionOptions(session);
}

qint64 TestServerFleet::lastLaunchMs(int phone) const
{
    const QList<QJsonObject> launches = fleet.launches(phone);
    return launches.isEmpty() ? -1 : qint64(launches.last().value("timeMs").toDouble());
}

// Each phone holds its start a while before its header comes, so that without the permits all
// 25 launches would be in flight together.
void TestServerFleet::twentyFiveAtOnce()
{
    for (int phone = 0; phone < kPhones; ++phone)
        QVERIFY(fleet.setFault(phone, FakePhoneFault::HeaderDelayMs, "1000"));
    std::vector<std::unique_ptr<ServerRun>> runs;
    for (int phone = 0; phone < kPhones; ++phone) {
        runs.push_back(std::make_unique<ServerRun>());
        QVERIFY(runs.back()->start(options(phone, 100 + phone)));
    }
    const auto allStarted = [&runs] {
        return std::all_of(runs.begin(), runs.end(),
                           [](const auto &run) { return run->started.size() == 1; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allStarted(), 90000);

    QVector<QPair<qint64, qint64>> inFlight;
    for (int phone = 0; phone < kPhones; ++phone) {
        QVERIFY2(runs[size_t(phone)]->succeeded(), qPrintable(fleet.serial(phone)));
        const qint64 launchedMs = lastLaunchMs(phone);
        QVERIFY(launchedMs > 0);
        inFlight.append({launchedMs, runs[size_t(phone)]->resultMs});
    }
    const int most = mostAtOnce(inFlight);
    QVERIFY2(most <= Server::kMaxConcurrentStarts, qPrintable(QString::number(most)));
    // Some starts really had to wait for a permit: they launched after another had finished.
    const qint64 firstDoneMs =
        std::min_element(inFlight.begin(), inFlight.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->second;
    QVERIFY(std::any_of(inFlight.begin(), inFlight.end(),
                        [firstDoneMs](const auto &i) { return i.first >= firstDoneMs; }));

    for (auto &run : runs)
        QVERIFY(run->finish());
    QCOMPARE(Server::freeStartPermits(), Server::kMaxConcurrentStarts);
    for (int phone = 0; phone < kPhones; ++phone)
        QVERIFY(fleet.setFault(phone, FakePhoneFault::HeaderDelayMs, "0"));
}

// Twenty phones that never connect back hold every permit until their accept time-out; a 21st
// start waits for that, and a start stopped while it waits ends at once without a result.
void TestServerFleet::permitsWaitForFailedStarts()
{
    VANTU_TIMING_TEST();
    const int holders = Server::kMaxConcurrentStarts;
    for (int phone = 0; phone < holders; ++phone)
        QVERIFY(fleet.setFault(phone, FakePhoneFault::NeverConnect, "1"));
    std::vector<std::unique_ptr<ServerRun>> runs;
    for (int phone = 0; phone < holders; ++phone) {
        runs.push_back(std::make_unique<ServerRun>());
        QVERIFY(runs.back()->start(options(phone, 200 + phone)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(Server::freeStartPermits(), 0, 30000);

    const int waiting = holders;
    const int stopped = holders + 1;
    const int launchesOfStopped = fleet.launches(stopped).size();
    ServerRun waiter;
    QVERIFY(waiter.start(options(waiting, 300)));
    ServerRun quitter;
    QVERIFY(quitter.start(options(stopped, 301)));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(quitter.finish(2000));
    QVERIFY(clock.elapsed() < 2000);

    QTRY_VERIFY_WITH_TIMEOUT(waiter.started.size() == 1, Server::kAcceptTimeoutMs + 30000);
    QVERIFY(waiter.succeeded());
    qint64 firstFailureMs = std::numeric_limits<qint64>::max();
    for (auto &run : runs) {
        QTRY_COMPARE_WITH_TIMEOUT(run->started.size(), 1, 10000);
        QVERIFY(!run->succeeded());
        firstFailureMs = qMin(firstFailureMs, run->resultMs);
    }
    QVERIFY(lastLaunchMs(waiting) >= firstFailureMs);
    QCOMPARE(quitter.started.size(), 0);
    QCOMPARE(fleet.launches(stopped).size(), launchesOfStopped);

    for (auto &run : runs)
        QVERIFY(run->finish());
    QVERIFY(waiter.finish());
    QCOMPARE(Server::freeStartPermits(), Server::kMaxConcurrentStarts);
    // The failed starts left no reverse rule behind.
    for (int phone = 0; phone < holders; ++phone) {
        const auto rules = [this, phone] {
            return FakePhoneFleet::runAdb({"-s", fleet.serial(phone), "reverse", "--list"},
                                          kAdbTimeoutMs)
                .out.trimmed();
        };
        QTRY_VERIFY_WITH_TIMEOUT(rules().isEmpty(), kAdbTimeoutMs);
    }
}

QTEST_GUILESS_MAIN(TestServerFleet)
#include "tst_serverfleet.moc"
