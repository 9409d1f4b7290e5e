#include "tests/fakephone/device/controlmessages.h"

#include <QString>
#include <QtEndian>

namespace fakephone {

namespace {

constexpr int kHexLimitBytes = 4096;

// Fixed sizes of the messages that carry no text, by type; -1 for those with a text.
constexpr int kFixedSize[] = {14, -1, 32, 21, 2, 1, 1, 1, 2, -1, 2, 1};
const char *const kTypeNames[] = {"keycode",
                                  "text",
                                  "touch",
                                  "scroll",
                                  "back_or_screen_on",
                                  "expand_notification_panel",
                                  "expand_settings_panel",
                                  "collapse_panels",
                                  "get_clipboard",
                                  "set_clipboard",
                                  "set_screen_power_mode",
                                  "rotate_device"};
constexpr int kTypeCount = sizeof kFixedSize / sizeof kFixedSize[0];

quint8 u8(const QByteArray &b, int at)
{
    return static_cast<quint8>(b.at(at));
}
quint16 u16(const QByteArray &b, int at)
{
    return qFromBigEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray &b, int at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}
quint64 u64(const QByteArray &b, int at)
{
    return qFromBigEndian<quint64>(b.constData() + at);
}

// The text as sent, NUL bytes included.
QString utf8Text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(kHexLimitBytes).toHex());
}

} // namespace

ControlMessages::Status ControlMessages::parse(const QByteArray &bytes, int *size,
                                               QJsonObject *message)
{
    if (bytes.isEmpty()) {
        return Status::NeedMore;
    }
    const int type = u8(bytes, 0);
    if (type >= kTypeCount) {
        *message = QJsonObject {{QStringLiteral("type"), QStringLiteral("unknown")},
                                {QStringLiteral("typeByte"), type},
                                {QStringLiteral("hex"), hexOf(bytes)}};
        return Status::Invalid;
    }
    int total = kFixedSize[type];
    int textOffset = 0;
    if (total < 0) {
        textOffset = type == 1 ? 5 : 14;
        if (bytes.size() < textOffset) {
            return Status::NeedMore;
        }
        const quint32 length = u32(bytes, textOffset - 4);
        if (length > static_cast<quint32>(kMaxMessageBytes - textOffset)) {
            *message = QJsonObject {{QStringLiteral("type"), QString::fromLatin1(kTypeNames[type])},
                                    {QStringLiteral("error"), QStringLiteral("text too long")},
                                    {QStringLiteral("length"), static_cast<qint64>(length)},
                                    {QStringLiteral("hex"), hexOf(bytes.left(textOffset))}};
            return Status::Invalid;
        }
        total = textOffset + static_cast<int>(length);
    }
    if (bytes.size() < total) {
        return Status::NeedMore;
    }
    const QByteArray raw = bytes.left(total);
    QJsonObject out {{QStringLiteral("type"), QString::fromLatin1(kTypeNames[type])}};
    switch (type) {
    case 0:
        out.insert(QStringLiteral("action"), u8(raw, 1));
        out.insert(QStringLiteral("keycode"), static_cast<qint32>(u32(raw, 2)));
        out.insert(QStringLiteral("repeat"), static_cast<qint32>(u32(raw, 6)));
        out.insert(QStringLiteral("metaState"), static_cast<qint32>(u32(raw, 10)));
        break;
    case 1:
        out.insert(QStringLiteral("text"), utf8Text(raw.mid(textOffset)));
        break;
    case 2: {
        const quint16 pressure = u16(raw, 22);
        out.insert(QStringLiteral("action"), u8(raw, 1));
        out.insert(QStringLiteral("pointerId"), static_cast<qint64>(u64(raw, 2)));
        out.insert(QStringLiteral("x"), static_cast<qint32>(u32(raw, 10)));
        out.insert(QStringLiteral("y"), static_cast<qint32>(u32(raw, 14)));
        out.insert(QStringLiteral("width"), u16(raw, 18));
        out.insert(QStringLiteral("height"), u16(raw, 20));
        out.insert(QStringLiteral("pressureRaw"), pressure);
        out.insert(QStringLiteral("pressure"), pressure == 0xffff ? 1.0 : pressure / 65536.0);
        out.insert(QStringLiteral("actionButton"), static_cast<qint32>(u32(raw, 24)));
        out.insert(QStringLiteral("buttons"), static_cast<qint32>(u32(raw, 28)));
        break;
    }
    case 3: {
        const auto hscroll = static_cast<qint16>(u16(raw, 13));
        const auto vscroll = static_cast<qint16>(u16(raw, 15));
        out.insert(QStringLiteral("x"), static_cast<qint32>(u32(raw, 1)));
        out.insert(QStringLiteral("y"), static_cast<qint32>(u32(raw, 5)));
        out.insert(QStringLiteral("width"), u16(raw, 9));
        out.insert(QStringLiteral("height"), u16(raw, 11));
        out.insert(QStringLiteral("hscrollRaw"), hscroll);
        out.insert(QStringLiteral("vscrollRaw"), vscroll);
        out.insert(QStringLiteral("hscroll"), hscroll / 32768.0);
        out.insert(QStringLiteral("vscroll"), vscroll / 32768.0);
        out.insert(QStringLiteral("buttons"), static_cast<qint32>(u32(raw, 17)));
        break;
    }
    case 4:
        out.insert(QStringLiteral("action"), u8(raw, 1));
        break;
    case 8:
        out.insert(QStringLiteral("copyKey"), u8(raw, 1));
        break;
    case 9:
        out.insert(QStringLiteral("sequence"), static_cast<qint64>(u64(raw, 1)));
        out.insert(QStringLiteral("paste"), u8(raw, 9) != 0);
        out.insert(QStringLiteral("pasteRaw"), u8(raw, 9));
        out.insert(QStringLiteral("text"), utf8Text(raw.mid(textOffset)));
        break;
    case 10:
        out.insert(QStringLiteral("mode"), u8(raw, 1));
        break;
    default:
        break;
    }
    out.insert(QStringLiteral("size"), total);
    out.insert(QStringLiteral("hex"), hexOf(raw));
    *size = total;
    *message = out;
    return Status::Message;
}

QByteArray ControlMessages::clipboardMessage(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out(5, Qt::Uninitialized);
    out[0] = 0;
    qToBigEndian<quint32>(static_cast<quint32>(utf8.size()), out.data() + 1);
    return out + utf8;
}

QByteArray ControlMessages::clipboardAckMessage(quint64 sequence)
{
    QByteArray out(9, Qt::Uninitialized);
    out[0] = 1;
    qToBigEndian<quint64>(sequence, out.data() + 1);
    return out;
}

QByteArray ControlMessages::unknownDeviceMessage()
{
    return QByteArray::fromHex("7f000000030a0b0c");
}

} // namespace fakephone
