#include "core/adb/adbreply.h"

#include "core/adb/adblog.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QIODevice>
#include <QtDebug>
#include <QtEndian>

#include <cstring>

namespace lmc::AdbReply {

namespace {

constexpr int hexBase = 16;

// Whether more bytes may still come: a socket while it is connected; any other device never,
// since what it holds is all there is.
bool mayGetMore(QIODevice *device)
{
    const auto *socket = qobject_cast<QAbstractSocket *>(device);
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

} // namespace

bool readExactly(QIODevice *device, char *buffer, int length, int timeoutMs, int *bytesRead)
{
    int got = 0;
    if (bytesRead)
        *bytesRead = 0;
    // Data that arrived before the server closed the connection is still ours to read.
    if (!device || (!mayGetMore(device) && device->bytesAvailable() == 0))
        return false;
    int emptyAttempts = 0;
    while (got < length) {
        if (device->bytesAvailable() == 0 && mayGetMore(device))
            device->waitForReadyRead(timeoutMs);
        const qint64 n = device->read(buffer + got, length - got);
        if (n <= 0) {
            if (!mayGetMore(device))
                break;
            if (++emptyAttempts > maxEmptyReadAttempts)
                break;
            continue;
        }
        got += int(n);
    }
    if (bytesRead)
        *bytesRead = got;
    if (emptyAttempts > 1)
        qCDebug(lcAdb, "tried %d times @ timeout %d\n", emptyAttempts, timeoutMs);
    if (got == length)
        return true;
    qCDebug(lcAdb, "read %d / %d\n", got, length);
    return false;
}

bool readStatus(QIODevice *device, QString *failText)
{
    char word[statusWordBytes];
    if (!readExactly(device, word, statusWordBytes, statusReadTimeoutMs))
        return false;
    if (std::memcmp(word, "OKAY", statusWordBytes) == 0)
        return true;
    if (std::memcmp(word, "FAIL", statusWordBytes) != 0)
        return false;

    char hex[hexLengthBytes + 1] = {};
    if (!readExactly(device, hex, hexLengthBytes, statusReadTimeoutMs))
        return false;
    bool ok = false;
    const int length = QByteArray(hex).toInt(&ok, hexBase);
    if (!ok || length < 0)
        return false;
    QByteArray message(length, Qt::Uninitialized);
    int got = 0;
    readExactly(device, message.data(), length, statusReadTimeoutMs, &got);
    message.truncate(got);
    const QString text = QString::fromUtf8(message);
    qCDebug(lcAdb) << "adb_err: " << text;
    if (failText)
        *failText = text;
    return false;
}

bool readDoneReply(QIODevice *device, int timeoutMs, QString *error)
{
    // The phone answers once the file is committed, which takes a while for a large file. A
    // connection that ends before the answer, or no answer within the budget, is a failure:
    // the file may not be complete on the phone.
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!device)
        return fail(QStringLiteral("no reply to DONE"));
    char reply[syncHeaderBytes];
    int got = 0;
    QDeadlineTimer deadline(timeoutMs);
    while (got < syncHeaderBytes) {
        if (device->bytesAvailable() == 0) {
            if (!mayGetMore(device) || deadline.hasExpired())
                break;
            device->waitForReadyRead(
                int(qMin<qint64>(statusReadTimeoutMs, qMax<qint64>(1, deadline.remainingTime()))));
            continue;
        }
        const qint64 n = device->read(reply + got, syncHeaderBytes - got);
        if (n > 0)
            got += int(n);
    }
    if (got < syncHeaderBytes)
        return fail(QStringLiteral("no reply to DONE"));

    if (std::memcmp(reply, "OKAY", statusWordBytes) == 0)
        return true;
    if (std::memcmp(reply, "FAIL", statusWordBytes) == 0) {
        const quint32 length = qFromLittleEndian<quint32>(reply + statusWordBytes);
        const int wanted = int(qMin<quint32>(length, maxFailMessageBytes));
        QByteArray message(wanted, Qt::Uninitialized);
        int messageBytes = 0;
        readExactly(device, message.data(), wanted, statusReadTimeoutMs, &messageBytes);
        message.truncate(messageBytes);
        return fail(QString::fromUtf8(message));
    }
    return fail(QStringLiteral("unknown error"));
}

} // namespace lmc::AdbReply
