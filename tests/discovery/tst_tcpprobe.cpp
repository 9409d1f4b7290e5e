// The ADB handshake probe against scripted listeners on 127.0.0.x of the test's namespace.
#include "discovery/tcpprobeexecutor.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Six little-endian words and a payload.
QByteArray message(quint32 command, quint32 first, quint32 second, const QByteArray &payload,
                   int lengthDelta = 0, quint32 magicXor = 0, qint64 check = -1)
{
    QByteArray header(24, '\0');
    quint32 sum = 0;
    for (const char c : payload)
        sum += quint8(c);
    const quint32 words[6] = {command,
                              first,
                              second,
                              quint32(payload.size() + lengthDelta),
                              check < 0 ? sum : quint32(check),
                              (command ^ 0xFFFFFFFFu) ^ magicXor};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian(words[i], header.data() + i * 4);
    return header + payload;
}

constexpr quint32 kCnxn = 0x4E584E43;
constexpr quint32 kAuth = 0x48545541;
constexpr quint32 kStls = 0x534C5453;
constexpr quint32 kVersion = 0x01000000;

// A listener that answers every connection by its script: first bytes at once, the rest
// after a pause, then it closes or stays silent.
class ScriptedListener : public QObject
{
public:
    struct Script
    {
        QByteArray first;
        QByteArray later;
        int laterMs = 0;
        bool closeAfter = false;
    };

    ScriptedListener(const QString &address, const Script &script)
        : script(script)
    {
        server.listen(QHostAddress(address), 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                ++open;
                maxOpen = qMax(maxOpen, open);
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    --open;
                    socket->deleteLater();
                });
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { received += socket->readAll(); });
                socket->write(this->script.first);
                QPointer<QTcpSocket> guard(socket);
                const auto rest = [this, guard] {
                    if (!guard)
                        return;
                    guard->write(this->script.later);
                    if (this->script.closeAfter)
                        guard->disconnectFromHost();
                };
                if (this->script.laterMs > 0)
                    QTimer::singleShot(this->script.laterMs, this, rest);
                else
                    rest();
            }
        });
    }

    WifiEndpoint endpoint() const
    {
        return {server.serverAddress().toIPv4Address(), server.serverPort()};
    }

    QTcpServer server;
    Script script;
    QByteArray received;
    int connections = 0;
    int open = 0;
    int maxOpen = 0;
};

// Every signal of the executor, in order.
struct Recorder
{
    explicit Recorder(TcpProbeExecutor *probe)
    {
        QObject::connect(
            probe, &TcpProbeExecutor::endpointFinished,
            [this](WifiEndpoint endpoint, TcpProbeOutcome outcome) {
                events << QStringLiteral("end %1 %2").arg(endpoint.toString()).arg(int(outcome));
                outcomes.append(outcome);
            });
        QObject::connect(probe, &TcpProbeExecutor::activeCountChanged, [this](int count) {
            events << QStringLiteral("active %1").arg(count);
            maxActive = qMax(maxActive, count);
        });
        QObject::connect(probe, &TcpProbeExecutor::finished, [this] {
            events << QStringLiteral("finished");
            ++finished;
        });
    }
    QStringList events;
    QList<TcpProbeOutcome> outcomes;
    int maxActive = 0;
    int finished = 0;
};

} // namespace

class TestTcpProbe : public QObject
{
    Q_OBJECT

private slots:
    void connectMessageIsExact()
    {
        const QByteArray expected = QByteArray::fromHex("434e584e000000010010000007000000320200"
                                                        "00bcb1a7b1686f73743a3a00");
        QCOMPARE(TcpProbeExecutor::connectMessage(), expected);
        QCOMPARE(expected.size(), 31);

        ScriptedListener listener(QStringLiteral("127.0.0.1"), {});
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        probe.start({listener.endpoint()}, 1, 1000);
        QTRY_COMPARE(listener.received.size(), 31);
        QCOMPARE(listener.received, expected);
        QTRY_COMPARE(recorder.finished, 1);
        QCOMPARE(recorder.outcomes, QList<TcpProbeOutcome> {TcpProbeOutcome::Timeout});
    }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("later");
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<TcpProbeOutcome>("outcome");
        const QByteArray device = message(kCnxn, kVersion, 4096, "device::ro.product.model=X");
        QTest::newRow("CNXN device") << device << QByteArray() << false << TcpProbeOutcome::Open;
        QTest::newRow("partial then complete")
            << device.left(24) << device.mid(24) << false << TcpProbeOutcome::Open;
        QTest::newRow("partial never finished")
            << device.left(30) << QByteArray() << false << TcpProbeOutcome::Timeout;
        QTest::newRow("close without answer")
            << QByteArray() << QByteArray() << true << TcpProbeOutcome::Error;
        QTest::newRow("silence") << QByteArray() << QByteArray() << false
                                 << TcpProbeOutcome::Timeout;
        QTest::newRow("STLS") << message(kStls, kVersion, 0, {}) << QByteArray() << false
                              << TcpProbeOutcome::Open;
        QTest::newRow("AUTH token") << message(kAuth, 1, 0, QByteArray(20, 'x')) << QByteArray()
                                    << false << TcpProbeOutcome::Open;
        QTest::newRow("AUTH signature") << message(kAuth, 2, 0, QByteArray(20, 'x')) << QByteArray()
                                        << false << TcpProbeOutcome::NotAdb;
        QTest::newRow("CNXN host") << message(kCnxn, kVersion, 4096, "host::") << QByteArray()
                                   << false << TcpProbeOutcome::NotAdb;
        QTest::newRow("data check 0 accepted")
            << message(kCnxn, kVersion, 4096, "device::", 0, 0, 0) << QByteArray() << false
            << TcpProbeOutcome::Open;
        QTest::newRow("bad magic") << message(kCnxn, kVersion, 4096, "device::", 0, 1)
                                   << QByteArray() << false << TcpProbeOutcome::NotAdb;
        QTest::newRow("length 4097") << message(kCnxn, kVersion, 4096, "device::", 4097 - 8)
                                     << QByteArray() << false << TcpProbeOutcome::NotAdb;
        QTest::newRow("bad checksum") << message(kCnxn, kVersion, 4096, "device::", 0, 0, 12345)
                                      << QByteArray() << false << TcpProbeOutcome::NotAdb;
        QTest::newRow("old protocol version") << message(kCnxn, 0x00FFFFFF, 4096, "device::")
                                              << QByteArray() << false << TcpProbeOutcome::NotAdb;
        QTest::newRow("HTTP text") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << QByteArray()
                                   << true << TcpProbeOutcome::NotAdb;
    }

    void outcomes()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, later);
        QFETCH(bool, closeAfter);
        QFETCH(TcpProbeOutcome, outcome);
        ScriptedListener listener(QStringLiteral("127.0.0.2"), {first, later, 150, closeAfter});
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        probe.start({listener.endpoint()}, 4, 600);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.finished, 1, 3000);
        QCOMPARE(recorder.outcomes, QList<TcpProbeOutcome> {outcome});
        QCOMPARE(recorder.events.last(), QStringLiteral("finished"));
        QCOMPARE(probe.activeCount(), 0);
    }

    void nothingListening()
    {
        quint16 port = 0;
        {
            QTcpServer closed;
            closed.listen(QHostAddress(QStringLiteral("127.0.0.3")), 0);
            port = closed.serverPort();
        }
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        probe.start({{0x7F000003u, port}}, 1, 2000);
        QTRY_COMPARE(recorder.finished, 1);
        QCOMPARE(recorder.outcomes, QList<TcpProbeOutcome> {TcpProbeOutcome::Refused});
    }

    void emptyListFinishesInsideStart()
    {
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        probe.start({}, 96, 400);
        QCOMPARE(recorder.events, QStringList {QStringLiteral("finished")});
        QVERIFY(!probe.isRunning());
    }

    void duplicatesProbedOnce()
    {
        ScriptedListener a(QStringLiteral("127.0.0.4"),
                           {message(kStls, kVersion, 0, {}), {}, 0, false});
        ScriptedListener b(QStringLiteral("127.0.0.5"),
                           {message(kStls, kVersion, 0, {}), {}, 0, false});
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        probe.start({a.endpoint(), a.endpoint(), b.endpoint(), a.endpoint()}, 0, -5);
        QCOMPARE(recorder.maxActive, 1); // maxConcurrent 0 counts as 1
        QTRY_COMPARE(recorder.finished, 1);
        QCOMPARE(recorder.outcomes.size(), 2);
        QCOMPARE(a.connections + b.connections, 2);
    }

    void cancelReportsOpenFirst()
    {
        // Eight endpoints on silent listeners: three get opened, five wait.
        QVector<WifiEndpoint> endpoints;
        std::vector<std::unique_ptr<ScriptedListener>> listeners;
        for (int i = 0; i < 8; ++i) {
            listeners.emplace_back(new ScriptedListener(QStringLiteral("127.0.0.6"), {}));
            endpoints.append(listeners.back()->endpoint());
        }
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        probe.start(endpoints, 3, 10000);
        QTRY_COMPARE(
            listeners[0]->connections + listeners[1]->connections + listeners[2]->connections, 3);
        recorder.events.clear();
        probe.cancel();
        QStringList expected;
        for (const WifiEndpoint &endpoint : endpoints)
            expected << QStringLiteral("end %1 %2").arg(endpoint.toString()).arg(5);
        expected.insert(3, QStringLiteral("active 0"));
        expected << QStringLiteral("finished");
        QCOMPARE(recorder.events, expected);
        QVERIFY(!probe.isRunning());
        probe.cancel(); // nothing runs: nothing happens
        QCOMPARE(recorder.events.size(), expected.size());
    }

    void startWhileRunningCancelsFirst()
    {
        ScriptedListener silent(QStringLiteral("127.0.0.7"), {});
        ScriptedListener answering(QStringLiteral("127.0.0.8"),
                                   {message(kStls, kVersion, 0, {}), {}, 0, false});
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        probe.start({silent.endpoint()}, 1, 10000);
        probe.start({answering.endpoint()}, 1, 2000);
        QCOMPARE(recorder.events.mid(0, 3),
                 (QStringList {QStringLiteral("active 1"),
                               QStringLiteral("end %1 5").arg(silent.endpoint().toString()),
                               QStringLiteral("active 0")}));
        QCOMPARE(recorder.events.at(3), QStringLiteral("finished"));
        QTRY_COMPARE(recorder.finished, 2);
        QCOMPARE(recorder.outcomes.last(), TcpProbeOutcome::Open);
    }

    void neverAboveTheCap()
    {
        std::vector<std::unique_ptr<ScriptedListener>> listeners;
        QVector<WifiEndpoint> endpoints;
        for (int i = 0; i < 24; ++i) {
            ScriptedListener::Script script;
            script.later = message(kCnxn, kVersion, 4096, "device::");
            script.laterMs = 20 + (i * 37) % 90;
            listeners.emplace_back(
                new ScriptedListener(QStringLiteral("127.0.0.%1").arg(10 + i % 3), script));
            endpoints.append(listeners.back()->endpoint());
        }
        TcpProbeExecutor probe;
        Recorder recorder(&probe);
        int highest = 0;
        connect(&probe, &TcpProbeExecutor::activeCountChanged, this,
                [&] { highest = qMax(highest, probe.activeCount()); });
        probe.start(endpoints, 4, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.finished, 1, 10000);
        QCOMPARE(recorder.outcomes.size(), 24);
        QVERIFY(recorder.outcomes.count(TcpProbeOutcome::Open) == 24);
        QCOMPARE(recorder.maxActive, 4);
        QVERIFY(highest <= 4);
    }
};

QTEST_GUILESS_MAIN(TestTcpProbe)
#include "tst_tcpprobe.moc"
