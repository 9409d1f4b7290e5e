#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// One IPv4 address and TCP port the wireless scan looks at. Its text "%1:%2" is also the adb
// serial of a network phone.
struct WifiEndpoint
{
    quint32 ipv4 = 0; // host order: the first dotted part is the most significant byte
    quint16 port = 0;

    QString toString() const;
    // The dotted-decimal text of an address.
    static QString addressText(quint32 ipv4);

    // Reads an IPv4 address strictly: four decimal parts 0..255 separated by dots, without
    // leading zeros, signs or white space inside; white space around the text is ignored.
    // Shorter forms ("192.168.1", "10"), octal ("010.0.0.1") and hex texts are refused, since
    // a typo would otherwise move or widen a scan.
    static bool parseAddress(const QString &text, quint32 *ipv4);

    bool operator==(const WifiEndpoint &other) const
    {
        return ipv4 == other.ipv4 && port == other.port;
    }
    bool operator!=(const WifiEndpoint &other) const { return !(*this == other); }
    bool operator<(const WifiEndpoint &other) const
    {
        return ipv4 != other.ipv4 ? ipv4 < other.ipv4 : port < other.port;
    }
};

// The 48-bit key address × 65536 + port.
inline uint qHash(const WifiEndpoint &endpoint, uint seed = 0)
{
    return ::qHash((quint64(endpoint.ipv4) << 16) | endpoint.port, seed);
}

Q_DECLARE_METATYPE(WifiEndpoint)
