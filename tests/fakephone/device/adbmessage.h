#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace fakephone {

// The 24-byte header of the device transport, all fields little-endian:
// command, arg0, arg1, data length, data checksum (byte sum), magic (command ^ 0xffffffff).
constexpr quint32 kCommandCnxn = 0x4e584e43;
constexpr quint32 kCommandAuth = 0x48545541;
constexpr quint32 kCommandOpen = 0x4e45504f;
constexpr quint32 kCommandOkay = 0x59414b4f;
constexpr quint32 kCommandClse = 0x45534c43;
constexpr quint32 kCommandWrte = 0x45545257;
// AUTH message types and the size of a token.
constexpr quint32 kAuthToken = 1;
constexpr quint32 kAuthSignature = 2;
constexpr int kAuthTokenBytes = 20;

constexpr int kMessageHeaderBytes = 24;
constexpr quint32 kProtocolVersion = 0x01000001;
// What the phone announces as its largest payload.
constexpr quint32 kPhoneMaxPayloadBytes = 256 * 1024;
// The largest payload accepted from the host; adb never sends more than 1 MiB.
constexpr quint32 kHostMaxPayloadBytes = 1024 * 1024;

struct AdbMessage
{
    quint32 command = 0;
    quint32 arg0 = 0;
    quint32 arg1 = 0;
    QByteArray data;
};

QByteArray encodeAdbMessage(const AdbMessage &message);
QString adbCommandName(quint32 command);

// Cuts messages out of the bytes of one transport connection.
class AdbMessageReader
{
public:
    // Appends bytes; returns false (with an error text) when the stream is broken, after which
    // the connection must be dropped.
    bool feed(const QByteArray &bytes, QVector<AdbMessage> *messages, QString *error);

private:
    QByteArray m_buffer;
};

} // namespace fakephone
