#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace lmc {

// One message from the phone, cut out of the control socket's bytes. The only known type is
// the device clipboard: type byte 0, text length (u32, big-endian), UTF-8 text.
class DeviceMsg : public QObject
{
    Q_OBJECT
public:
    enum MsgType { Unparsed = -1, Clipboard = 0 };

    // Bytes in front of the clipboard text.
    static constexpr int kHeaderBytes = 5;
    // The device server sends messages of at most this many bytes; a longer length field
    // means the stream is broken.
    static constexpr int kMaxMessageBytes = 1 << 18;

    explicit DeviceMsg(QObject *parent = nullptr);

    // Parses one message from the start of bytes. Returns the number of bytes it occupies,
    // 0 when the bytes do not hold a whole message yet, and -1 for a message that cannot be
    // taken: an unknown type or a length beyond the message limit.
    qint32 deserialize(const QByteArray &bytes);

    int type() const { return m_type; }
    // The clipboard text decoded as UTF-8, up to its first NUL byte.
    void getClipboardText(QString &text) const;

private:
    int m_type = Unparsed;
    QByteArray m_text;
};

} // namespace lmc
