#include "core/server/serverlaunch.h"

#include "core/adb/adbclient.h"
#include "core/server/serverlog.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QtDebug>

namespace lmc {

namespace {
constexpr int kScidDigits = 8;
constexpr int kHexBase = 16;

QString scidText(int scid)
{
    return QStringLiteral("%1").arg(uint(scid), kScidDigits, kHexBase, QLatin1Char('0'));
}
} // namespace

const QByteArray AdbShellLauncher::kAcknowledgement = QByteArrayLiteral("OKAYOKAY");

QString deviceSocketName(int scid)
{
    if (scid < 0)
        return QStringLiteral("scrcpy");
    return QStringLiteral("scrcpy_") + scidText(scid);
}

QStringList serverArguments(const ServerLaunchOptions &options, bool tunnelForward)
{
    QStringList args;
    args << QStringLiteral("CLASSPATH=") + options.serverPath << QStringLiteral("app_process")
         << QStringLiteral("/") << QStringLiteral("com.genymobile.scrcpy.Server")
         << options.serverVersion
         << QStringLiteral("video_bit_rate=") + QString::number(options.bitRate);
    if (!options.logLevel.isEmpty())
        args << QStringLiteral("log_level=") + options.logLevel;
    if (options.maxSize != 0)
        args << QStringLiteral("max_size=") + QString::number(options.maxSize);
    if (options.maxFps != 0)
        args << QStringLiteral("max_fps=") + QString::number(options.maxFps);
    if (options.lockVideoOrientation != -1)
        args << QStringLiteral("lock_video_orientation=")
                + QString::number(options.lockVideoOrientation);
    if (tunnelForward)
        args << QStringLiteral("tunnel_forward=true");
    if (!options.crop.isEmpty())
        args << QStringLiteral("crop=") + options.crop;
    if (!options.control)
        args << QStringLiteral("control=false");
    if (options.stayAwake)
        args << QStringLiteral("stay_awake=true");
    if (!options.codecOptions.isEmpty())
        args << QStringLiteral("video_codec_options=") + options.codecOptions;
    if (!options.codecName.isEmpty())
        args << QStringLiteral("video_encoder=") + options.codecName;
    args << QStringLiteral("audio=false");
    if (options.scid != -1)
        args << QStringLiteral("scid=") + scidText(options.scid);
    return args;
}

QString serverShellCommand(const QStringList &arguments)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_=,./:+@%-]+$"));
    QStringList words;
    words.reserve(arguments.size());
    for (const QString &argument : arguments) {
        if (plain.match(argument).hasMatch()) {
            words << argument;
            continue;
        }
        QString quoted = argument;
        quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
        words << QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    return words.join(QLatin1Char(' '));
}

AdbShellLauncher::AdbShellLauncher(quint16 adbPort)
    : port(adbPort)
{ }

AdbShellLauncher::~AdbShellLauncher() = default;

bool AdbShellLauncher::stopAsked(const std::atomic<bool> *stop) const
{
    return (stop && stop->load()) || QThread::currentThread()->isInterruptionRequested();
}

bool AdbShellLauncher::sendRequest(const QString &payload)
{
    const QByteArray request = adbHostRequest(payload);
    if (request.isEmpty()) {
        qCDebug(lcServer, "Failed to write command");
        return false;
    }
    socket->write(request);
    QElapsedTimer clock;
    clock.start();
    while (socket->bytesToWrite() > 0) {
        const qint64 leftMs = kWriteTimeoutMs - clock.elapsed();
        if (leftMs <= 0 || !socket->waitForBytesWritten(int(leftMs))) {
            qCDebug(lcServer, "Failed to write command");
            return false;
        }
    }
    return true;
}

AdbShellLauncher::Outcome AdbShellLauncher::launch(const QString &serial,
                                                   const QString &shellCommand,
                                                   const std::atomic<bool> *stop)
{
    output.clear();
    socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket->waitForConnected(kConnectTimeoutMs)) {
        qCDebug(lcServer, "Failed to connect to ADB server");
        socket.reset();
        return Outcome::AdbUnreachable;
    }

    // The ADB server drops a shell request that arrives together with the transport request,
    // so its answer is awaited (not read) before the shell request goes out.
    if (!sendRequest(QStringLiteral("host:transport:") + serial))
        return Outcome::AdbUnreachable;
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    while (!answered) {
        if (stopAsked(stop))
            return Outcome::Stopped;
        const qint64 leftMs = kTransportReplyTimeoutMs - clock.elapsed();
        if (leftMs <= 0 || socket->state() != QAbstractSocket::ConnectedState)
            break;
        answered = socket->bytesAvailable() > 0
            || socket->waitForReadyRead(int(qMin<qint64>(kReplyStepMs, leftMs)));
    }
    if (!answered)
        qCDebug(lcServer, "No response from ADB server");
    if (stopAsked(stop))
        return Outcome::Stopped;
    // A failed write is not final: the reply wait below ends at once on a closed connection.
    sendRequest(QStringLiteral("shell:") + shellCommand);

    // Both acknowledgements usually arrive in one read, often followed by the server's first
    // output; they may also come in pieces. Anything else is logged and the wait goes on.
    AcknowledgementScanner scanner;
    int silentSteps = 0;
    clock.restart();
    for (;;) {
        if (stopAsked(stop))
            return Outcome::Stopped;
        if (clock.elapsed() >= kReplyLimitMs)
            return Outcome::NotAcknowledged;
        const QByteArray chunk = socket->readAll();
        if (chunk.isEmpty()) {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return Outcome::NotAcknowledged;
            if (socket->waitForReadyRead(kReplyStepMs)
                || socket->state() != QAbstractSocket::ConnectedState)
                continue;
            qCDebug(lcServer, "No new data from ADB server, waiting...");
            if (++silentSteps >= kSilentStepsAllowed)
                return Outcome::NotAcknowledged;
            continue;
        }
        silentSteps = 0;
        switch (scanner.feed(chunk)) {
        case AcknowledgementScanner::Result::Acknowledged:
            output = scanner.output();
            return Outcome::Launched;
        case AcknowledgementScanner::Result::Incomplete:
            break;
        case AcknowledgementScanner::Result::Unexpected:
            qCDebug(lcServer) << "ADB Response:" << scanner.dropped();
            break;
        }
    }
}

AcknowledgementScanner::Result AcknowledgementScanner::feed(const QByteArray &chunk)
{
    const QByteArray &expected = AdbShellLauncher::kAcknowledgement;
    pending += chunk;
    if (pending.startsWith(expected)) {
        rest = pending.mid(expected.size());
        pending.clear();
        return Result::Acknowledged;
    }
    if (expected.startsWith(pending))
        return Result::Incomplete;
    lastDropped = pending;
    pending.clear();
    return Result::Unexpected;
}

QTcpSocket *AdbShellLauncher::takeSocket()
{
    return socket.release();
}

} // namespace lmc
