#include "core/control/controlmsg.h"

#include "core/control/byteorder.h"
#include "core/control/controllog.h"
#include "core/control/inputlog.h"

#include <QBuffer>
#include <QDebug>

namespace lmc {

namespace {

constexpr quint16 kMaxFixedPoint16 = 0xFFFF;
constexpr qint32 kMaxSignedFixedPoint16 = 0x7FFF;

// Unsigned 16-bit fixed point of a value in 0 .. 1: 1.0 is 0xFFFF.
quint16 pressureToFixedPoint(float pressure)
{
    const double scaled = double(pressure) * 65536.0;
    if (scaled >= kMaxFixedPoint16)
        return kMaxFixedPoint16;
    if (scaled <= 0.0)
        return 0;
    return quint16(scaled);
}

// Signed 16-bit fixed point of a value in -1 .. 1: 1 is 0x7FFF, -1 is 0x8000.
quint16 scrollToFixedPoint(int amount)
{
    qint32 scaled = amount * 32768;
    if (scaled > kMaxSignedFixedPoint16)
        scaled = kMaxSignedFixedPoint16;
    return quint16(qint16(scaled));
}

// The first bytes of utf8, at most maxBytes of them, ending on a character boundary.
QByteArray cutUtf8(const QByteArray &utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    int end = maxBytes;
    // A continuation byte (10xxxxxx) at the cut means a character would be split.
    while (end > 0 && (quint8(utf8.at(end)) & 0xC0) == 0x80)
        --end;
    return utf8.left(end);
}

// The point (left, top) and the frame size (width, height) of a touch or scroll position.
void writePosition(QBuffer &buffer, const QRect &position)
{
    writeBigEndian32(&buffer, quint32(position.left()));
    writeBigEndian32(&buffer, quint32(position.top()));
    writeBigEndian16(&buffer, quint16(position.width()));
    writeBigEndian16(&buffer, quint16(position.height()));
}

void writeText(QBuffer &buffer, const QByteArray &text)
{
    writeBigEndian32(&buffer, quint32(text.size()));
    buffer.write(text);
}

} // namespace

ControlMsg::ControlMsg(int msgType)
    : LumacastEvent(LumacastEvent::Control)
    , m_msgType(msgType)
{ }

void ControlMsg::setInjectKeycodeData(int action, int keycode, int repeat, int metaState)
{
    m_action = action;
    m_keycode = keycode;
    m_repeat = repeat;
    m_metaState = metaState;
}

void ControlMsg::setInjectTextData(const QString &text)
{
    m_text = text.toUtf8();
}

void ControlMsg::setInjectTouchData(quint64 pointerId, int action, int actionButton, int buttons,
                                    const QRect &position, float pressure)
{
    m_pointerId = pointerId;
    m_action = action;
    m_actionButton = actionButton;
    m_buttons = buttons;
    m_position = position;
    m_pressure = pressure;
}

void ControlMsg::setInjectScrollData(const QRect &position, int hScroll, int vScroll, int buttons)
{
    m_position = position;
    m_hScroll = qBound(-1, hScroll, 1);
    m_vScroll = qBound(-1, vScroll, 1);
    m_buttons = buttons;
}

void ControlMsg::setBackOrScreenOnData(bool down)
{
    m_action = down ? 0 : 1;
}

void ControlMsg::setGetClipboardData(int copyKey)
{
    m_copyKey = copyKey;
}

void ControlMsg::setSetClipboardData(QString &text, bool paste)
{
    const QByteArray utf8 = text.toUtf8();
    m_text = cutUtf8(utf8, kMaxClipboardTextBytes);
    if (m_text.size() != utf8.size())
        text = QString::fromUtf8(m_text);
    m_paste = paste;
    m_sequence = 0;
}

void ControlMsg::setSetScreenPowerModeData(int mode)
{
    m_screenPowerMode = mode;
}

QByteArray ControlMsg::serialize() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    buffer.putChar(char(m_msgType & 0xFF));

    switch (m_msgType) {
    case InjectKeycode:
        buffer.putChar(char(m_action));
        writeBigEndian32(&buffer, quint32(m_keycode));
        writeBigEndian32(&buffer, quint32(m_repeat));
        writeBigEndian32(&buffer, quint32(m_metaState));
        qCDebug(lcInputKeys) << "inject keycode:" << m_keycode << m_metaState;
        break;
    case InjectText:
        writeText(buffer, m_text);
        break;
    case InjectTouch:
        buffer.putChar(char(m_action));
        writeBigEndian64(&buffer, m_pointerId);
        writePosition(buffer, m_position);
        writeBigEndian16(&buffer, pressureToFixedPoint(m_pressure));
        writeBigEndian32(&buffer, quint32(m_actionButton));
        writeBigEndian32(&buffer, quint32(m_buttons));
        break;
    case InjectScroll:
        writePosition(buffer, m_position);
        writeBigEndian16(&buffer, scrollToFixedPoint(m_hScroll));
        writeBigEndian16(&buffer, scrollToFixedPoint(m_vScroll));
        writeBigEndian32(&buffer, quint32(m_buttons));
        break;
    case BackOrScreenOn:
        buffer.putChar(char(m_action));
        break;
    case GetClipboard:
        buffer.putChar(char(m_copyKey));
        break;
    case SetClipboard:
        writeBigEndian64(&buffer, m_sequence);
        buffer.putChar(m_paste ? 1 : 0);
        writeText(buffer, m_text);
        break;
    case SetScreenPowerMode:
        buffer.putChar(char(m_screenPowerMode));
        break;
    case ExpandNotificationPanel:
    case ReservedType6:
    case CollapsePanels:
    case ReservedType11:
        break;
    default:
        // Out of range: only the type byte goes out.
        qCDebug(lcControl) << "Unknown event type:" << m_msgType;
        break;
    }
    buffer.close();
    return bytes;
}

} // namespace lmc
