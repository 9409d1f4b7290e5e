#include "tests/fakephone/device/adbmessage.h"

#include <QtEndian>

namespace fakephone {

QByteArray encodeAdbMessage(const AdbMessage &message)
{
    quint32 checksum = 0;
    for (const char byte : message.data) {
        checksum += static_cast<quint8>(byte);
    }
    const quint32 fields[6] = {message.command, message.arg0,
                               message.arg1,    static_cast<quint32>(message.data.size()),
                               checksum,        message.command ^ 0xffffffffu};
    QByteArray out(kMessageHeaderBytes, Qt::Uninitialized);
    for (int i = 0; i < 6; ++i) {
        qToLittleEndian(fields[i], out.data() + 4 * i);
    }
    out.append(message.data);
    return out;
}

QString adbCommandName(quint32 command)
{
    QByteArray name(4, Qt::Uninitialized);
    qToLittleEndian(command, name.data());
    for (const char c : name) {
        if (c < 'A' || c > 'Z') {
            return QStringLiteral("0x%1").arg(command, 8, 16, QLatin1Char('0'));
        }
    }
    return QString::fromLatin1(name);
}

bool AdbMessageReader::feed(const QByteArray &bytes, QVector<AdbMessage> *messages, QString *error)
{
    m_buffer.append(bytes);
    int offset = 0;
    while (m_buffer.size() - offset >= kMessageHeaderBytes) {
        const char *header = m_buffer.constData() + offset;
        const quint32 command = qFromLittleEndian<quint32>(header);
        const quint32 length = qFromLittleEndian<quint32>(header + 12);
        const quint32 magic = qFromLittleEndian<quint32>(header + 20);
        if (magic != (command ^ 0xffffffffu)) {
            *error = QStringLiteral("bad magic in message %1").arg(adbCommandName(command));
            return false;
        }
        if (length > kHostMaxPayloadBytes) {
            *error = QStringLiteral("payload of %1 bytes is too large").arg(length);
            return false;
        }
        if (static_cast<quint32>(m_buffer.size() - offset - kMessageHeaderBytes) < length) {
            break;
        }
        AdbMessage message;
        message.command = command;
        message.arg0 = qFromLittleEndian<quint32>(header + 4);
        message.arg1 = qFromLittleEndian<quint32>(header + 8);
        // The data checksum is not checked: hosts of protocol 0x01000001 and later send 0.
        message.data = m_buffer.mid(offset + kMessageHeaderBytes, static_cast<int>(length));
        messages->append(message);
        offset += kMessageHeaderBytes + static_cast<int>(length);
    }
    m_buffer.remove(0, offset);
    return true;
}

} // namespace fakephone
