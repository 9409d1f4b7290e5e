#include "core/adb/adbclient.h"

#include "core/adb/adblog.h"
#include "core/adb/adbreply.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QtDebug>
#include <QtEndian>

namespace lmc {

namespace {

using AdbReply::hexLengthBytes;
using AdbReply::syncHeaderBytes;
constexpr int hexBase = 16;
// The most a four-digit hexadecimal length can announce.
constexpr int maxHostRequestBytes = 0xFFFF;
constexpr int apkNameRange = 65535;
constexpr int apkFileMode = 0644;

void putSyncHeader(char *out, const char id[4], quint32 number)
{
    memcpy(out, id, 4);
    qToLittleEndian<quint32>(number, out + 4);
}

QByteArray syncHeader(const char id[4], quint32 number)
{
    QByteArray header(syncHeaderBytes, Qt::Uninitialized);
    putSyncHeader(header.data(), id, number);
    return header;
}

} // namespace

QByteArray adbHostRequest(const QString &payload)
{
    const QByteArray bytes = payload.toUtf8();
    if (bytes.isEmpty() || bytes.size() > maxHostRequestBytes)
        return {};
    return QByteArray::number(bytes.size(), hexBase).rightJustified(hexLengthBytes, '0') + bytes;
}

AdbClient::AdbClient(const QString &serial, int port, QObject *parent)
    : QObject(parent)
    , serialNumber(serial)
    , serverPort(port)
{ }

AdbClient::~AdbClient()
{
    closeConnection();
}

QString AdbClient::progressText(qint64 sentBytes, qint64 totalBytes)
{
    double percent = 0.0;
    if (totalBytes != 0)
        percent = qBound(0.0, double(sentBytes) / double(totalBytes) * 100.0, 100.0);
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

void AdbClient::closeConnection()
{
    if (!socket)
        return;
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(connectTimeoutMs);
    delete socket;
    socket = nullptr;
}

bool AdbClient::writeAll(const char *data, int length)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return false;
    int written = 0;
    while (written < length) {
        const qint64 n = socket->write(data + written, length - written);
        if (n <= 0)
            break;
        written += int(n);
        socket->waitForBytesWritten(writeTimeoutMs);
    }
    // The socket buffers what the kernel does not take yet; keep that bounded so a slow phone
    // never makes us hold the file in memory.
    while (socket->bytesToWrite() > maxBufferedWriteBytes) {
        if (!socket->waitForBytesWritten(writeTimeoutMs))
            return false;
    }
    return written == length;
}

bool AdbClient::sendRequest(const QString &request)
{
    const QByteArray framed = adbHostRequest(request);
    return !framed.isEmpty() && writeAll(framed);
}

bool AdbClient::switchTransport()
{
    const QString request = serialNumber.isEmpty()
        ? QStringLiteral("host:transport-any")
        : QStringLiteral("host:transport:") + serialNumber;
    if (!sendRequest(request))
        return false;
    return AdbReply::readStatus(socket, &lastErrorText);
}

bool AdbClient::connectService(const QString &request)
{
    qCDebug(lcAdb) << "adb_connect:" << request;
    const QByteArray bytes = request.toUtf8();
    if (bytes.isEmpty() || bytes.size() > maxRequestBytes)
        return false;

    closeConnection();
    socket = new QTcpSocket;
    socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(serverPort), QIODevice::ReadWrite,
                          QAbstractSocket::AnyIPProtocol);
    if (!socket->waitForConnected(connectTimeoutMs)) {
        socket->abort();
        delete socket;
        socket = nullptr;
        lastErrorText = QStringLiteral("cannot connect to adb host");
        return false;
    }

    if (!request.startsWith(QLatin1String("host")) && !switchTransport()) {
        closeConnection();
        return false;
    }
    if (sendRequest(request) && AdbReply::readStatus(socket, &lastErrorText))
        return true;
    closeConnection();
    return false;
}

QByteArray AdbClient::adbCommand(const QString &request, int timeoutMs)
{
    QByteArray answer;
    if (connectService(request)) {
        answer += socket->readAll();
        while (answer.size() < maxCommandReplyBytes && socket->waitForReadyRead(timeoutMs))
            answer += socket->read(maxCommandReplyBytes - answer.size());
        answer += socket->read(qMax(0, maxCommandReplyBytes - answer.size()));
    }
    qCDebug(lcAdb) << "adb_cmd got: " << answer;
    return answer;
}

bool AdbClient::findTempDir()
{
    // The folders are created without widening their rights: the pushed server file and the
    // APKs being installed lie there, and no app on the phone may swap them.
    adbCommand(QStringLiteral("shell:mkdir /data/local;mkdir /data/local/tmp"), -1);

    QString folder;
    if (adbCommand(QStringLiteral("shell:echo > /data/local/tmp/.adb_client_tag; echo TAG_RET=$?"),
                   -1)
            .contains("TAG_RET=0")) {
        folder = QStringLiteral("/data/local/tmp");
    } else if (adbCommand(
                   QStringLiteral("shell:echo > /data/local/.adb_client_tag; echo TAG_RET=$?"), -1)
                   .contains("TAG_RET=0")) {
        folder = QStringLiteral("/data/local");
    } else {
        qCDebug(lcAdb, "cannot find valid tmp dir!\n");
        return false;
    }
    tempFolder = folder;
    qCDebug(lcAdb, "found tmpdir '%s'\n", qPrintable(tempFolder));
    return true;
}

namespace {

enum class TunnelKind { None, Forward, RemoveForward, Reverse, RemoveReverse };

const QString kRemoveSwitch = QStringLiteral("--remove");

TunnelKind tunnelKind(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return TunnelKind::None;
    const QString &command = arguments.at(0);
    const bool forward = command == QLatin1String("forward");
    if (!forward && command != QLatin1String("reverse"))
        return TunnelKind::None;
    // An empty end or a further switch (--list, --no-rebind, ...) is the adb program's job.
    for (const QString &argument : arguments.mid(1)) {
        if (argument.isEmpty() || argument.contains(QLatin1Char(';')))
            return TunnelKind::None;
    }
    if (arguments.at(1) == kRemoveSwitch) {
        if (arguments.at(2).startsWith(QLatin1Char('-')))
            return TunnelKind::None;
        return forward ? TunnelKind::RemoveForward : TunnelKind::RemoveReverse;
    }
    if (arguments.at(1).startsWith(QLatin1Char('-'))
        || arguments.at(2).startsWith(QLatin1Char('-')))
        return TunnelKind::None;
    return forward ? TunnelKind::Forward : TunnelKind::Reverse;
}

} // namespace

bool AdbClient::isTunnelCommand(const QStringList &arguments)
{
    return tunnelKind(arguments) != TunnelKind::None;
}

bool AdbClient::runTunnelCommand(const QStringList &arguments)
{
    // Forward rules live in the ADB server and are asked of it for the phone; reverse rules
    // live on the phone and go over its transport.
    const QString host = serialNumber.isEmpty()
        ? QStringLiteral("host:")
        : QStringLiteral("host-serial:%1:").arg(serialNumber);
    switch (tunnelKind(arguments)) {
    case TunnelKind::Forward:
        return statusRequest(host
                             + QStringLiteral("forward:%1;%2").arg(arguments[1], arguments[2]));
    case TunnelKind::RemoveForward:
        return statusRequest(host + QStringLiteral("killforward:") + arguments[2]);
    case TunnelKind::Reverse:
        return statusRequest(
            QStringLiteral("reverse:forward:%1;%2").arg(arguments[1], arguments[2]));
    case TunnelKind::RemoveReverse:
        return statusRequest(QStringLiteral("reverse:killforward:") + arguments[2]);
    case TunnelKind::None:
        break;
    }
    lastErrorText = QStringLiteral("not a tunnel command");
    return false;
}

bool AdbClient::statusRequest(const QString &request)
{
    const bool ok = connectService(request) && AdbReply::readStatus(socket, &lastErrorText);
    closeConnection();
    return ok;
}

void AdbClient::sendQuit()
{
    if (socket && socket->state() == QAbstractSocket::ConnectedState)
        writeAll(syncHeader("QUIT", 0));
}

bool AdbClient::pushFile(const QString &localFile, const QString &remotePath, int mode,
                         const CancelCheck &cancelled)
{
    if (cancelled && cancelled()) {
        lastErrorText = QStringLiteral("cancelled");
        return false;
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcAdb, "cannot read local file!\n");
        return false;
    }
    if (!connectService(QStringLiteral("sync:")))
        return false;

    const bool ok = sendFile(file, remotePath, mode, cancelled);
    if (!ok)
        qCDebug(lcAdb) << "_adb_error: " << lastErrorText;
    sendQuit();
    qCDebug(lcAdb) << "push done";
    return ok;
}

bool AdbClient::sendFile(QFile &file, const QString &remotePath, int mode,
                         const CancelCheck &cancelled)
{
    const QByteArray target = remotePath.toUtf8() + ',' + QByteArray::number(mode);
    if (!writeAll(syncHeader("SEND", quint32(target.size()))) || !writeAll(target))
        return false;

    const qint64 totalBytes = file.size();
    qint64 sentBytes = 0;
    QByteArray block(syncHeaderBytes + maxDataBytes, Qt::Uninitialized);
    qint64 n = file.read(block.data() + syncHeaderBytes, maxDataBytes);
    while (n > 0) {
        if (cancelled && cancelled()) {
            lastErrorText = QStringLiteral("cancelled");
            return false;
        }
        if (socket->state() != QAbstractSocket::ConnectedState)
            return false;
        putSyncHeader(block.data(), "DATA", quint32(n));
        if (!writeAll(block.constData(), syncHeaderBytes + int(n)))
            return false;
        sentBytes += n;
        Q_EMIT newStatus({{QStringLiteral("type"), QStringLiteral("push")},
                          {QStringLiteral("serial"), serialNumber},
                          {QStringLiteral("value"), progressText(sentBytes, totalBytes)}});
        n = file.read(block.data() + syncHeaderBytes, maxDataBytes);
    }
    if (n < 0) {
        // A file that cannot be read to its end must not arrive cut short as a success.
        qCDebug(lcAdb, "cannot read local file!\n");
        return false;
    }
    file.close();

    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch());
    if (!writeAll(syncHeader("DONE", now)))
        return false;
    return AdbReply::readDoneReply(socket, doneReplyTimeoutMs, &lastErrorText);
}

void AdbClient::removeRemoteFile(const QString &remotePath)
{
    adbCommand(QStringLiteral("shell:rm %1").arg(remotePath), -1);
}

void AdbClient::emitInstallStatus(const QString &statusKey)
{
    Q_EMIT newStatus({{QStringLiteral("type"), QStringLiteral("install")},
                      {QStringLiteral("serial"), serialNumber},
                      {QStringLiteral("statusKey"), statusKey},
                      {QStringLiteral("value"), statusKey}});
}

bool AdbClient::installApk(const QString &apkFile, const QString &pmOptions,
                           const CancelCheck &cancelled)
{
    if (cancelled && cancelled()) {
        lastErrorText = QStringLiteral("cancelled");
        return false;
    }
    if (tempFolder.isEmpty() && !findTempDir())
        return false;

    const QString remote = QStringLiteral("%1/%2.apk")
                               .arg(tempFolder)
                               .arg(QRandomGenerator::global()->bounded(apkNameRange));
    if (!pushFile(apkFile, remote, apkFileMode, cancelled)) {
        qCDebug(lcAdb) << "cannot push apk file to " << remote;
        return false;
    }
    if (cancelled && cancelled()) {
        lastErrorText = QStringLiteral("cancelled");
        // The file is on the phone already; a cancelled install leaves nothing behind.
        removeRemoteFile(remote);
        return false;
    }

    emitInstallStatus(QStringLiteral("installing"));
    const QByteArray chmodAnswer = adbCommand(QStringLiteral("shell:chmod 644 %1").arg(remote), -1);
    qCDebug(lcAdb) << chmodAnswer;
    const QString answer = QString::fromUtf8(
        adbCommand(QStringLiteral("shell:pm install %1 %2").arg(pmOptions, remote), -1));

    const bool ok = answer.contains(QLatin1String("Success"));
    if (!ok) {
        const QLatin1String opening("Failure [");
        const int start = answer.indexOf(opening);
        const int end = start < 0 ? -1 : answer.indexOf(QLatin1Char(']'), start + opening.size());
        lastErrorText = end < 0 ? QStringLiteral("unknown error")
                                : answer.mid(start + opening.size(), end - start - opening.size());
        qCDebug(lcAdb) << "_adb_error: " << lastErrorText;
    }
    removeRemoteFile(remote);
    emitInstallStatus(ok ? QStringLiteral("installed") : QStringLiteral("installFailed"));
    return ok;
}

} // namespace lmc
