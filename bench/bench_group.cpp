// Measures what group control adds per target to one move of the main-control phone. A fake
// session manager holds a main session and 100 targets; each runs the core's real input
// conversion and controller and writes its control messages to a loopback socket of its own,
// whose far end counts the bytes. A burst of left-button moves on the main session is timed
// until every socket has all its bytes, once with the 100 targets and once with none; the
// difference divided by (moves x targets) is the cost per target and move.
//
//     build/bin/bench_group
//
// The last line is "group_move_us_per_target: X" (goal: X < 20). A wrong byte count on any
// socket ends the run with exit code 1.

#include "core/control/controller.h"
#include "core/control/controlmsg.h"
#include "groupfakes.h"
#include "wall/groupcontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kTargets = 100;
constexpr int kMoves = 2000;
constexpr int kRounds = 3;
constexpr int kDeliveryTimeoutMs = 60000;
constexpr int kConnectTimeoutMs = 5000;
const QSize kMainFrame(720, 1280);
const QSize kTargetFrame(1080, 1920);

// A session whose pointer input goes through the real controller into its socket, and which
// repeats it on its observers as a session does.
class SocketSession : public GroupFakeDevice
{
    Q_OBJECT
public:
    SocketSession(const QString &serial, QTcpSocket *socket)
        : GroupFakeDevice(serial)
        , controller([socket](const QByteArray &bytes) { return socket->write(bytes); }, QString())
    { }

    void registerObserver(lmc::DeviceObserver *observer) override
    {
        FakeDevice::registerObserver(observer);
        if (observer)
            watchers.insert(observer);
    }
    void unregisterObserver(lmc::DeviceObserver *observer) override
    {
        watchers.erase(observer);
        FakeDevice::unregisterObserver(observer);
    }
    void mouseEvent(const QMouseEvent *event, const QSize &frame, const QSize &show) override
    {
        controller.mouseEvent(event, frame, show);
        const std::set<lmc::DeviceObserver *> copy = watchers;
        for (lmc::DeviceObserver *observer : copy)
            observer->mouseEvent(event, frame, show);
    }

private:
    lmc::Controller controller;
    std::set<lmc::DeviceObserver *> watchers;
};

// One loopback connection: the session writes into near, far counts what arrives.
struct Pipe
{
    std::unique_ptr<QTcpSocket> near;
    std::unique_ptr<QTcpSocket> far;
    qint64 received = 0;
};

qint64 touchMoveBytes()
{
    lmc::ControlMsg message(lmc::ControlMsg::InjectTouch);
    message.setInjectTouchData(0, lmc::ControlMsg::TouchMove, 0, 0, QRect(QPoint(1, 1), kMainFrame),
                               0.0f);
    return message.serialize().size();
}

class GroupBench
{
public:
    bool setUp(QString *error)
    {
        if (!server.listen(QHostAddress::LocalHost)) {
            *error = server.errorString();
            return false;
        }
        for (int i = 0; i <= kTargets; ++i) {
            auto pipe = std::make_unique<Pipe>();
            pipe->near = std::make_unique<QTcpSocket>();
            pipe->near->connectToHost(QHostAddress::LocalHost, server.serverPort());
            if (!pipe->near->waitForConnected(kConnectTimeoutMs)
                || !QTest::qWaitFor([this] { return server.hasPendingConnections(); },
                                    kConnectTimeoutMs)) {
                *error = QStringLiteral("loopback connection %1 failed").arg(i);
                return false;
            }
            pipe->far.reset(server.nextPendingConnection());
            pipe->far->setParent(nullptr);
            Pipe *raw = pipe.get();
            QObject::connect(pipe->far.get(), &QTcpSocket::readyRead,
                             [raw] { raw->received += raw->far->readAll().size(); });
            const QString serial = i == 0 ? QStringLiteral("MAIN") : QStringLiteral("T%1").arg(i);
            SocketSession *session = manager.adopt(new SocketSession(serial, pipe->near.get()));
            session->currentFrameSize = i == 0 ? kMainFrame : kTargetFrame;
            if (i > 0)
                targets.append(serial);
            pipes.push_back(std::move(pipe));
        }
        main = manager.fake(QStringLiteral("MAIN"));
        main->mainControl = true;
        group = std::make_unique<GroupController>(&manager);
        group->setMainControlDevice(QStringLiteral("MAIN"));
        return group->observedSession() == main;
    }

    void tearDown()
    {
        group.reset();
        // The sessions' controllers write into the near sockets: sessions go first.
        for (const QString &serial : targets)
            manager.remove(serial);
        manager.remove(QStringLiteral("MAIN"));
    }

    // Microseconds for the burst until every socket in use has its bytes; -1 on a wrong count.
    double runBurst(bool withTargets, QString *error)
    {
        group->setTargetSerials(withTargets ? targets : QStringList());
        const size_t used = withTargets ? pipes.size() : 1;
        std::vector<qint64> start(pipes.size());
        for (size_t i = 0; i < pipes.size(); ++i)
            start[i] = pipes[i]->received;
        const qint64 expected = kMoves * touchMoveBytes();

        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < kMoves; ++n) {
            const QPointF at(100 + n % 300, 200 + n % 500);
            QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            main->mouseEvent(&move, kMainFrame, kMainFrame);
        }
        const auto allArrived = [&] {
            for (size_t i = 0; i < used; ++i) {
                if (pipes[i]->received - start[i] < expected)
                    return false;
            }
            return true;
        };
        while (!allArrived() && clock.elapsed() < kDeliveryTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double elapsedUs = double(clock.nsecsElapsed()) / 1000.0;
        // Nothing more may come than was sent.
        QTest::qWait(50);
        // Sockets outside the run must have received nothing.
        for (size_t i = 0; i < pipes.size(); ++i) {
            const qint64 got = pipes[i]->received - start[i];
            const qint64 wanted = i < used ? expected : 0;
            if (got != wanted) {
                *error = QStringLiteral("socket %1 received %2 bytes, expected %3")
                             .arg(i)
                             .arg(got)
                             .arg(wanted);
                return -1.0;
            }
        }
        return elapsedUs;
    }

private:
    QTcpServer server;
    GroupFakeManage manager;
    std::vector<std::unique_ptr<Pipe>> pipes;
    QStringList targets;
    GroupFakeDevice *main = nullptr;
    std::unique_ptr<GroupController> group;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GroupBench bench;
    QString error;
    if (!bench.setUp(&error)) {
        std::fprintf(stderr, "bench_group: %s\n", qPrintable(error));
        return 1;
    }
    double best[2] = {-1.0, -1.0};
    for (int round = 0; round < kRounds; ++round) {
        for (int withTargets = 1; withTargets >= 0; --withTargets) {
            const double us = bench.runBurst(withTargets == 1, &error);
            if (us < 0) {
                std::fprintf(stderr, "bench_group: %s\n", qPrintable(error));
                bench.tearDown();
                return 1;
            }
            if (best[withTargets] < 0 || us < best[withTargets])
                best[withTargets] = us;
        }
    }
    bench.tearDown();
    const double perTarget = (best[1] - best[0]) / (double(kMoves) * kTargets);
    std::printf("moves: %d targets: %d\n", kMoves, kTargets);
    std::printf("burst_with_targets_ms: %.1f\n", best[1] / 1000.0);
    std::printf("burst_without_targets_ms: %.1f\n", best[0] / 1000.0);
    std::printf("group_move_us_per_target: %.2f\n", perTarget);
    return 0;
}

#include "bench_group.moc"
