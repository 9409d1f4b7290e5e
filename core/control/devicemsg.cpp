#include "core/control/devicemsg.h"

#include "core/control/byteorder.h"

#include <QBuffer>
#include <QDebug>

namespace lmc {

DeviceMsg::DeviceMsg(QObject *parent)
    : QObject(parent)
{ }

qint32 DeviceMsg::deserialize(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderBytes)
        return 0;

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    char type = 0;
    buffer.getChar(&type);
    m_type = quint8(type);
    if (m_type != Clipboard) {
        qWarning("Unsupported device msg type: %d", int(qint8(type)));
        return -1;
    }

    const quint32 length = readBigEndian32(&buffer);
    if (length > quint32(kMaxMessageBytes - kHeaderBytes)) {
        qWarning("Device msg too long: %u bytes", length);
        return -1;
    }
    if (length > quint32(bytes.size() - kHeaderBytes))
        return 0;

    m_text = bytes.mid(kHeaderBytes, int(length));
    return qint32(kHeaderBytes + length);
}

void DeviceMsg::getClipboardText(QString &text) const
{
    text = QString::fromUtf8(m_text.constData(),
                             int(qstrnlen(m_text.constData(), uint(m_text.size()))));
}

} // namespace lmc
