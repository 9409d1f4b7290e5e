// The first probe pass of a scan at its defaults (96 sockets, 400 ms) over 1,920 endpoints
// whose listeners accept and never answer: every probe lasts its whole time-out, so the ideal
// is 20 rounds of 400 ms. The listeners run on a thread of their own.
//
// Listens on every loopback address, so it needs a network namespace of its own:
//   tests/support/netns-run.sh build/bin/bench_probe
#include "discovery/scanplan.h"
#include "discovery/tcpprobeexecutor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <vector>

namespace {

constexpr int kPorts = 20;
constexpr int kAddresses = 96;
constexpr quint32 kFirstAddress = 0x7F000101; // 127.0.1.1
constexpr int kListenBacklog = 1024;

// Accepts every connection and keeps it open without a word until the peer goes.
class SilentListeners : public QObject
{
public:
    bool open(QVector<quint16> *ports)
    {
        for (int i = 0; i < kPorts; ++i) {
            auto *server = new QTcpServer(this);
            server->setMaxPendingConnections(kListenBacklog);
            if (!server->listen(QHostAddress::AnyIPv4, 0))
                return false;
            ports->append(server->serverPort());
            connect(server, &QTcpServer::newConnection, server, [server] {
                while (QTcpSocket *socket = server->nextPendingConnection())
                    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            });
        }
        return true;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (qEnvironmentVariableIsEmpty("VANTU_TEST_SCRATCH")) {
        out << "run it in a namespace of its own: tests/support/netns-run.sh "
               "build/bin/bench_probe\n";
        return 2;
    }

    QThread listenerThread;
    listenerThread.start();
    auto *listeners = new SilentListeners;
    listeners->moveToThread(&listenerThread);
    QVector<quint16> ports;
    bool listening = false;
    QMetaObject::invokeMethod(
        listeners, [&] { listening = listeners->open(&ports); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        out << "cannot listen\n";
        return 1;
    }

    const WifiScanOptions options;
    QVector<WifiEndpoint> endpoints;
    for (int a = 0; a < kAddresses; ++a) {
        for (const quint16 port : qAsConst(ports))
            endpoints.append({kFirstAddress + quint32(a), port});
    }
    TcpProbeExecutor probe;
    QHash<int, int> outcomes;
    int highest = 0;
    QObject::connect(&probe, &TcpProbeExecutor::endpointFinished,
                     [&](WifiEndpoint, TcpProbeOutcome outcome) { ++outcomes[int(outcome)]; });
    QObject::connect(&probe, &TcpProbeExecutor::activeCountChanged,
                     [&](int count) { highest = qMax(highest, count); });
    QElapsedTimer clock;
    QObject::connect(&probe, &TcpProbeExecutor::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    clock.start();
    probe.start(endpoints, options.probeConcurrency, options.probeTimeoutMs);
    app.exec();
    const qint64 measuredMs = clock.elapsed();

    QMetaObject::invokeMethod(
        listeners, [listeners] { delete listeners; }, Qt::BlockingQueuedConnection);
    listenerThread.quit();
    listenerThread.wait();

    const int rounds = (endpoints.size() + options.probeConcurrency - 1) / options.probeConcurrency;
    const qint64 idealMs = qint64(rounds) * options.probeTimeoutMs;
    out << "endpoints: " << endpoints.size() << ", " << options.probeConcurrency
        << " sockets at once (highest seen " << highest << "), " << options.probeTimeoutMs
        << " ms each\n";
    out << "outcomes: timeout " << outcomes.value(int(TcpProbeOutcome::Timeout)) << ", other "
        << endpoints.size() - outcomes.value(int(TcpProbeOutcome::Timeout)) << "\n";
    out << "ideal " << idealMs << " ms (" << rounds << " rounds), measured " << measuredMs
        << " ms\n";
    out << "probe_ratio " << QString::number(double(idealMs) / double(measuredMs), 'f', 3) << "\n";
    return 0;
}
