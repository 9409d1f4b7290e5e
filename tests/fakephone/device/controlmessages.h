#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace fakephone {

// The control messages the PC sends on the control socket (type byte first, big-endian
// fields, no length prefix) and the device messages the phone answers with.
class ControlMessages
{
public:
    // A control message, its text included, never exceeds this size.
    static constexpr int kMaxMessageBytes = 1 << 18;

    enum class Status { Message, NeedMore, Invalid };

    // Parses the message at the front of the bytes. Message: *size bytes make one message,
    // described in *message ("type", the decoded fields, "hex" of the raw bytes). Invalid: an
    // unknown type or an impossible length; *message says why and the stream cannot go on.
    static Status parse(const QByteArray &bytes, int *size, QJsonObject *message);

    // The device clipboard message: type 0, u32 length, UTF-8 text.
    static QByteArray clipboardMessage(const QString &text);
    // The acknowledgement of a set-clipboard request with a sequence: type 1, u64 sequence.
    static QByteArray clipboardAckMessage(quint64 sequence);
    // A device message of a type no reader knows.
    static QByteArray unknownDeviceMessage();
};

} // namespace fakephone
