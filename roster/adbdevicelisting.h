#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The state word of an `adb devices -l` line.
enum AdbDeviceState : int {
    AdbStateUnknown = 0, // any other word; the line is dropped
    AdbStateDevice = 1,
    AdbStateOffline = 2,
    AdbStateUnauthorized = 3,
    AdbStateRecovery = 4,
    AdbStateSideload = 5,
    AdbStateBootloader = 6,
    AdbStateNoPermissions = 7,
};

// How a phone is reached, judged from its serial and attributes.
enum DeviceTransport : int {
    TransportUnknown = 0,
    TransportUsb = 1,
    TransportNetwork = 2, // wireless adb, shown as "OTG"
    TransportEmulator = 3,
};

// One parsed line of an `adb devices -l` listing. The default entry is invalid and empty.
struct AdbDeviceEntry
{
    bool valid = false;
    QString serial;
    int state = AdbStateUnknown;
    int connectionKind = TransportUnknown;
    QString transportId;
    QString model;
    QString product;
    QString device;
    QString usb;
    QHash<QString, QString> attributes; // every key:value token of the line
};

// The valid entries of the lines, in input order.
QVector<AdbDeviceEntry> parseAdbDeviceList(const QStringList &lines);
// One line; the header, blank lines and lines without a known state word give an invalid entry.
AdbDeviceEntry parseAdbDeviceLine(const QString &line);
// The state of a state word (trimmed, any letter case); AdbStateUnknown when not a state word.
int parseAdbDeviceState(const QString &word);
// Emulator for "emulator-..." serials, network for IPv4 endpoints and bracketed addresses, USB
// for every other non-empty serial (mDNS service names included), unknown for an empty one.
int classifyAdbConnection(const QString &serial, const QHash<QString, QString> &attributes);
// "a.b.c.d:port" with octets 0..255 and a port 1..65535.
bool isIpv4Endpoint(const QString &text);
