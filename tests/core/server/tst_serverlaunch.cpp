// The device server's launch: socket name, argument list, shell command and request framing,
// and the launch through a stand-in ADB server that answers as scripted.

#include "core/adb/adbclient.h"
#include "core/server/serverlaunch.h"
#include "tests/support/timingtest.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>
#include <thread>

using lmc::AdbShellLauncher;
using lmc::ServerLaunchOptions;

namespace {

// One step of the stand-in ADB server.
struct Step
{
    enum Kind {
        ReadRequest, // read one framed request and record it
        Send, // send bytes
        SendRepeatedly, // send bytes every delayMs until the client hangs up
        Pause, // the server's own pace: wait delayMs
        RaiseStop, // raise the launcher's stop flag
        Close, // hang up
    };
    Kind kind;
    QByteArray bytes = {};
    int delayMs = 0;
};

Step readRequest()
{
    return {Step::ReadRequest};
}
Step send(const QByteArray &bytes)
{
    return {Step::Send, bytes};
}

// Plays the ADB server for one connection on an ephemeral loopback port, on a thread of its
// own with blocking sockets. After the script it keeps the connection open until the client
// hangs up.
class ScriptedAdbServer
{
public:
    ScriptedAdbServer(QVector<Step> script, std::atomic<bool> *stop)
        : script(std::move(script))
        , stop(stop)
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        worker = std::thread([this, &listening] { serve(listening); });
        serverPort = port.get();
    }
    ~ScriptedAdbServer() { worker.join(); }

    quint16 port() const { return serverPort; }
    QStringList requests() const
    {
        QMutexLocker lock(&mutex);
        return requestList;
    }
    QByteArray rawRequests() const
    {
        QMutexLocker lock(&mutex);
        return raw;
    }
    // Milliseconds from the connection to the arrival of each request.
    QVector<qint64> requestTimesMs() const
    {
        QMutexLocker lock(&mutex);
        return times;
    }

private:
    static constexpr int kWaitMs = 15000;

    bool readBytes(QTcpSocket &socket, int n, QByteArray *out)
    {
        out->clear();
        while (out->size() < n) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kWaitMs))
                return false;
            *out += socket.read(n - out->size());
        }
        return true;
    }

    void write(QTcpSocket &socket, const QByteArray &bytes)
    {
        socket.write(bytes);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kWaitMs)) { }
    }

    void serve(std::promise<quint16> &listening)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        listening.set_value(server.serverPort());
        if (!server.waitForNewConnection(kWaitMs))
            return;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QElapsedTimer clock;
        clock.start();
        for (const Step &step : script) {
            switch (step.kind) {
            case Step::ReadRequest: {
                QByteArray length;
                QByteArray request;
                if (!readBytes(*socket, 4, &length)
                    || !readBytes(*socket, length.toInt(nullptr, 16), &request))
                    return;
                QMutexLocker lock(&mutex);
                raw += length + request;
                requestList << QString::fromUtf8(request);
                times << clock.elapsed();
                break;
            }
            case Step::Send:
                write(*socket, step.bytes);
                break;
            case Step::SendRepeatedly:
                while (socket->state() == QAbstractSocket::ConnectedState) {
                    write(*socket, step.bytes);
                    if (socket->waitForDisconnected(step.delayMs))
                        break;
                }
                return;
            case Step::Pause:
                QThread::msleep(ulong(step.delayMs));
                break;
            case Step::RaiseStop:
                stop->store(true);
                break;
            case Step::Close:
                socket->disconnectFromHost();
                return;
            }
        }
        // Hold the connection, reading whatever comes, until the client hangs up.
        while (socket->state() == QAbstractSocket::ConnectedState) {
            if (!socket->waitForReadyRead(kWaitMs)
                && socket->error() == QAbstractSocket::SocketTimeoutError)
                return;
            socket->readAll();
        }
    }

    QVector<Step> script;
    std::atomic<bool> *stop;
    std::thread worker;
    quint16 serverPort = 0;
    mutable QMutex mutex;
    QStringList requestList;
    QByteArray raw;
    QVector<qint64> times;
};

const QString kSerial = QStringLiteral("emulator-5554");
const QString kCommand = QStringLiteral("CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / "
                                        "com.genymobile.scrcpy.Server 2.4 audio=false");

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)
Q_DECLARE_METATYPE(ServerLaunchOptions)
Q_DECLARE_METATYPE(AdbShellLauncher::Outcome)

class TestServerLaunch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The lines checked here are off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("vantu.core.server.debug=true"));
    }

    void socketName_data();
    void socketName();
    void arguments_data();
    void arguments();
    void shellCommandQuotesUnsafeValues();
    void hostRequestFraming();
    void launch_data();
    void launch();
    void launchWithoutAdbServer();
};

void TestServerLaunch::socketName_data()
{
    QTest::addColumn<int>("scid");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "scrcpy_00000001";
    QTest::newRow("255") << 255 << "scrcpy_000000ff";
    QTest::newRow("9999") << 9999 << "scrcpy_0000270f";
    QTest::newRow("largest") << 0x7fffffff << "scrcpy_7fffffff";
    QTest::newRow("none") << -1 << "scrcpy";
}

void TestServerLaunch::socketName()
{
    QFETCH(int, scid);
    QTEST(lmc::deviceSocketName(scid), "name");
}

void TestServerLaunch::arguments_data()
{
    QTest::addColumn<ServerLaunchOptions>("options");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("command");

    ServerLaunchOptions session = ServerLaunchOptions::fromSessionOptions(lmc::SessionOptions());
    session.scid = 1;
    QTest::newRow("session defaults, scid 1")
        << session << false
        << "CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / com.genymobile.scrcpy.Server "
           "2.4 video_bit_rate=2000000 log_level=debug max_size=720 audio=false scid=00000001";

    ServerLaunchOptions bare;
    bare.logLevel.clear();
    bare.maxSize = 0;
    QTest::newRow("only the mandatory arguments")
        << bare << false
        << "CLASSPATH=/data/local/tmp/scrcpy-server.jar app_process / com.genymobile.scrcpy.Server "
           "2.4 video_bit_rate=8000000 audio=false";

    ServerLaunchOptions full;
    full.serverPath = QStringLiteral("/data/local/tmp/s.jar");
    full.serverVersion = QStringLiteral("2.4");
    full.bitRate = 4000000;
    full.logLevel = QStringLiteral("info");
    full.maxSize = 1080;
    full.maxFps = 60;
    full.lockVideoOrientation = 0;
    full.crop = QStringLiteral("1224:1440:0:0");
    full.control = false;
    full.stayAwake = true;
    full.codecOptions = QStringLiteral("profile=1,level=4096");
    full.codecName = QStringLiteral("OMX.qcom.video.encoder.avc");
    full.scid = 0x00abcdef;
    QTest::newRow("every option, forward tunnel")
        << full << true
        << "CLASSPATH=/data/local/tmp/s.jar app_process / com.genymobile.scrcpy.Server 2.4 "
           "video_bit_rate=4000000 log_level=info max_size=1080 max_fps=60 "
           "lock_video_orientation=0 tunnel_forward=true crop=1224:1440:0:0 control=false "
           "stay_awake=true video_codec_options=profile=1,level=4096 "
           "video_encoder=OMX.qcom.video.encoder.avc audio=false scid=00abcdef";
}

void TestServerLaunch::arguments()
{
    QFETCH(ServerLaunchOptions, options);
    QFETCH(bool, forward);
    QFETCH(QString, command);
    const QStringList args = lmc::serverArguments(options, forward);
    QCOMPARE(args.join(QLatin1Char(' ')), command);
    // Plain values go out unchanged.
    QCOMPARE(lmc::serverShellCommand(args), command);
}

void TestServerLaunch::shellCommandQuotesUnsafeValues()
{
    const QStringList args {QStringLiteral("video_bit_rate=1"),
                            QStringLiteral("video_codec_options=a;reboot"),
                            QStringLiteral("video_encoder=it's $(id)")};
    QCOMPARE(lmc::serverShellCommand(args),
             QStringLiteral(
                 "video_bit_rate=1 'video_codec_options=a;reboot' 'video_encoder=it'\\''s $(id)'"));
}

void TestServerLaunch::hostRequestFraming()
{
    QCOMPARE(lmc::adbHostRequest(QStringLiteral("host:transport:") + kSerial),
             QByteArray("001chost:transport:emulator-5554"));
    QCOMPARE(lmc::adbHostRequest(QStringLiteral("shell:é")), QByteArray("0008shell:\xc3\xa9"));
    QVERIFY(lmc::adbHostRequest(QString()).isEmpty());
    QCOMPARE(lmc::adbHostRequest(QString(0xFFFF, QLatin1Char('a'))).left(4), QByteArray("ffff"));
    QVERIFY(lmc::adbHostRequest(QString(0x10000, QLatin1Char('a'))).isEmpty());
}

void TestServerLaunch::launch_data()
{
    QTest::addColumn<QVector<Step>>("script");
    QTest::addColumn<AdbShellLauncher::Outcome>("outcome");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    // Requests the client must have sent.
    QTest::addColumn<int>("requests");

    using O = AdbShellLauncher::Outcome;
    const Step okay = send("OKAY");
    QTest::newRow("acknowledged") << QVector<Step> {readRequest(), okay, readRequest(), okay}
                                  << O::Launched << QByteArray() << 0 << 2000 << 2;
    QTest::newRow("server output appended to the acknowledgement")
        << QVector<Step> {readRequest(), okay, readRequest(),
                          send("OKAY[server] INFO: Device: [x] y (Android 14)\n")}
        << O::Launched << QByteArray("[server] INFO: Device: [x] y (Android 14)\n") << 0 << 2000
        << 2;
    QTest::newRow("acknowledgement in pieces")
        << QVector<Step> {readRequest(), send("OK"),  {Step::Pause, {}, 100}, send("AY"),
                          readRequest(), send("OKA"), {Step::Pause, {}, 100}, send("Y")}
        << O::Launched << QByteArray() << 0 << 2500 << 2;
    QTest::newRow("transport refused")
        << QVector<Step> {readRequest(), send("FAIL0010device not found"), {Step::Close}}
        << O::NotAcknowledged << QByteArray() << 0 << 2000 << 1;
    QTest::newRow("FAIL after the transport")
        << QVector<Step> {readRequest(), okay, readRequest(), send("FAIL0006closed")}
        << O::NotAcknowledged << QByteArray() << 3000 << 4500 << 2;
    QTest::newRow("late transport answer")
        << QVector<Step> {readRequest(), {Step::Pause, {}, 3300}, okay, readRequest(), okay}
        << O::Launched << QByteArray() << 3000 << 5000 << 2;
    QTest::newRow("silence after the transport")
        << QVector<Step> {readRequest(), okay, readRequest()} << O::NotAcknowledged << QByteArray()
        << 3000 << 4500 << 2;
    QTest::newRow("a chatty peer is given up after 10 s")
        << QVector<Step> {readRequest(),
                          okay,
                          readRequest(),
                          {Step::SendRepeatedly, "chatter\n", 200}}
        << O::NotAcknowledged << QByteArray() << 10000 << 11500 << 2;
    QTest::newRow("stop during the transport wait")
        << QVector<Step> {readRequest(), {Step::RaiseStop}} << O::Stopped << QByteArray() << 0
        << 1500 << 1;
    QTest::newRow("stop during the acknowledgement wait")
        << QVector<Step> {readRequest(), okay, readRequest(), {Step::RaiseStop}} << O::Stopped
        << QByteArray() << 0 << 1500 << 2;
}

void TestServerLaunch::launch()
{
    VANTU_TIMING_TEST();
    QFETCH(QVector<Step>, script);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QFETCH(int, requests);

    std::atomic<bool> stop {false};
    QByteArray output;
    QStringList seen;
    QVector<qint64> times;
    QByteArray raw;
    {
        ScriptedAdbServer adb(script, &stop);
        AdbShellLauncher launcher(adb.port());
        QElapsedTimer clock;
        clock.start();
        const AdbShellLauncher::Outcome outcome = launcher.launch(kSerial, kCommand, &stop);
        const qint64 elapsedMs = clock.elapsed();
        QTEST(outcome, "outcome");
        QVERIFY2(elapsedMs >= minMs && elapsedMs < maxMs, qPrintable(QString::number(elapsedMs)));
        output = launcher.serverOutput();
        // The launcher hands its open connection over; hanging up ends the stand-in.
        std::unique_ptr<QTcpSocket> socket(launcher.takeSocket());
        if (socket)
            socket->abort();
        seen = adb.requests();
        times = adb.requestTimesMs();
        raw = adb.rawRequests();
    }
    QTEST(output, "output");
    QCOMPARE(seen.size(), requests);
    QCOMPARE(seen.at(0), QStringLiteral("host:transport:") + kSerial);
    QVERIFY(raw.startsWith("001chost:transport:emulator-5554"));
    if (requests > 1) {
        QCOMPARE(seen.at(1), QStringLiteral("shell:") + kCommand);
        // The shell request never travels with the transport request.
        if (QByteArray(QTest::currentDataTag()) == "late transport answer")
            QVERIFY2(times.at(1) >= AdbShellLauncher::kTransportReplyTimeoutMs - 100,
                     qPrintable(QString::number(times.at(1))));
    }
}

void TestServerLaunch::launchWithoutAdbServer()
{
    quint16 freePort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    AdbShellLauncher launcher(freePort);
    QTest::ignoreMessage(QtDebugMsg, "Failed to connect to ADB server");
    QCOMPARE(launcher.launch(kSerial, kCommand, nullptr),
             AdbShellLauncher::Outcome::AdbUnreachable);
    QCOMPARE(launcher.takeSocket(), nullptr);
}

QTEST_GUILESS_MAIN(TestServerLaunch)
#include "tst_serverlaunch.moc"
