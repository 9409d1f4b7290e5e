#include "discovery/wifiendpoint.h"

#include <QStringList>

namespace {

constexpr int kAddressParts = 4;
constexpr int kMaxPartDigits = 3;
constexpr quint32 kMaxPart = 255;

} // namespace

QString WifiEndpoint::addressText(quint32 ipv4)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ipv4 >> 24)
        .arg((ipv4 >> 16) & 0xff)
        .arg((ipv4 >> 8) & 0xff)
        .arg(ipv4 & 0xff);
}

QString WifiEndpoint::toString() const
{
    return QStringLiteral("%1:%2").arg(addressText(ipv4)).arg(port);
}

bool WifiEndpoint::parseAddress(const QString &text, quint32 *ipv4)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != kAddressParts) {
        return false;
    }
    quint32 value = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > kMaxPartDigits
            || (part.size() > 1 && part.at(0) == QLatin1Char('0'))) {
            return false;
        }
        quint32 number = 0;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return false;
            }
            number = number * 10 + quint32(c.unicode() - '0');
        }
        if (number > kMaxPart) {
            return false;
        }
        value = (value << 8) | number;
    }
    *ipv4 = value;
    return true;
}
